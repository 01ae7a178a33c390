// The painters of every drawn picture, grouped by family. Each paints onto a
// canvas already sized to its picture.
#pragma once

#include "tools/pictures/canvas.h"

namespace pic {

// craft.cpp: the player's ship and icon, enemy craft, bosses
// The fighter in its 60x70 cell (nose up, axis x 30); title and ending reuse it.
void drawPlayerShip(cairo_t* cr);
// One nozzle flame hanging down from (cx, top).
void drawEngineFlame(cairo_t* cr, double cx, double top, double len);
void paintPlayerShip(Canvas& c);    // MYME1
void paintShipFlame(Canvas& c);     // MYME1F1
void paintIcon(Canvas& c);          // MAIN window icon
void paintEnemyDart(Canvas& c);     // SZAK1
void paintEnemyGunship(Canvas& c);  // SZAK2
void paintEnemySwing(Canvas& c);    // SZAK3
void paintEnemyCrab(Canvas& c);     // SZAK5
void paintEnemySaucer(Canvas& c);   // SZAK6
void paintCruiser(Canvas& c);       // SZAK7
void paintFrigate(Canvas& c);       // SZAK9
void paintBattleship(Canvas& c);    // SZAK10
void paintBossOne(Canvas& c);       // BOSS11
void paintBossOneShadow(Canvas& c); // BOS111
void paintBossTwo(Canvas& c, int damage);  // BOSS71, _1, _2, _3
void paintEmitterPod(Canvas& c);    // RPANEL3R

// shots.cpp: player shots, enemy bullets, items
void paintRay(Canvas& c);           // RAY1, RAY2
void paintFrontShot(Canvas& c, double tilt);  // SFLH6/7/8
void paintSpreadUp(Canvas& c);      // SFLHV1
void paintSpreadDown(Canvas& c);    // SFLHV2
void paintWideShot(Canvas& c);      // FLW1_3
void paintSideShot(Canvas& c, double tilt);   // FLW2_1, FLW3_2
void paintMuzzleFlash(Canvas& c, int style);  // FLHST12, FLHST2, FLHST22
void paintMissile(Canvas& c);       // FBOM1
void paintPowerUp(Canvas& c);       // SPOWER1
void paintCoin(Canvas& c);          // COIN1
void paintDebris(Canvas& c);        // HAHEN2
void paintSpinSheet(Canvas& c, int cells, int cellSize, Rgb body, Rgb rim);  // VAL16241, VAL20241
void paintPulseSheet(Canvas& c);    // VAL1
void paintPellet(Canvas& c, Rgb body, Rgb rim, double radius);  // one centred bullet
void paintArcSheet(Canvas& c, int cells, Rgb body, Rgb rim);    // VAL402, VAL404
void paintDropSheet(Canvas& c);     // VAL405

// effects.cpp: explosions, sparks, the laser
void paintBurstSheet(Canvas& c);    // ZBAK2B
void paintSmokeSheet(Canvas& c);    // ZBAK3B
void paintFragmentSheet(Canvas& c); // ZBAK6B
void paintSparkSheet(Canvas& c);    // ZBAK1B
void paintBigBlast(Canvas& c);      // BBAK1B
void paintShipBlast(Canvas& c);     // GFBAK1
void paintCoinBurst(Canvas& c);     // COINBK1
void paintLaser(Canvas& c, int frame);  // MYRCL51G..MYRCL66G, frame 1..16

// scenery.cpp: backgrounds, title, ending, panels, digits
void paintMainStrip(Canvas& c);     // BBACK8S
void paintStageOneBack(Canvas& c);  // BBACK3S
void paintStageOneFront(Canvas& c); // BBACK1S
void paintStageTwoBack(Canvas& c);  // BBACK4S
void paintStageTwoFront(Canvas& c); // BBACK2S
void paintStartBase(Canvas& c);     // Kiti01
void paintTitle(Canvas& c);         // TITLEC
void paintEndingOne(Canvas& c);     // PXCG1
void paintEndingTwo(Canvas& c);     // PXCG2
void paintCongratulation(Canvas& c);  // MYGOODN
void paintRankingPlate(Canvas& c);  // RANKING1
void paintContinuePanel(Canvas& c); // CONTINU1
void paintBigDigits(Canvas& c);     // SUJI09_2
void paintPanelAtlas(Canvas& c);    // MYMY
void paintPlaceholder(Canvas& c);   // loaded, never drawn

}  // namespace pic
