// The player's fighter, the enemy craft and the two bosses. The player is
// light silver and blue; every enemy is dark gunmetal with red trim and
// glowing red-orange eyes, and faces down the screen.

#include <algorithm>
#include <cmath>

#include "tools/pictures/art.h"

namespace pic {
namespace {

// Two palettes share these constants: the player and the emitter pod use kLine, kHull* and kBlue*,
// while every enemy uses kEnemy*, kTrim* and the kEye pair for its glowing points.
const Rgb kLine = rgb8(26, 30, 58);  // outlines: dark blue, never black
const Rgb kHullHi = rgb8(240, 244, 252), kHullLo = rgb8(140, 156, 188);
const Rgb kBlueHi = rgb8(110, 170, 255), kBlueLo = rgb8(40, 80, 190);
const Rgb kEnemyHi = rgb8(116, 118, 138), kEnemyLo = rgb8(46, 46, 62);
const Rgb kEnemyLine = rgb8(24, 22, 36);
const Rgb kTrimHi = rgb8(220, 60, 60), kTrimLo = rgb8(120, 20, 34);
const Rgb kEye = rgb8(255, 120, 40), kEyeRim = rgb8(160, 30, 20);

// Builds the ellipse by scaling a unit circle inside save/restore. Cairo keeps the path across the
// restore but drops the scale, so the outline that diagonalFill strokes keeps an even width
// instead of being stretched by rx and ry.
void canopy(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb hi, Rgb lo) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // The gradient box is the ellipse's bounding box, so the hi colour sits at the upper left and
  // the lo colour at the lower right.
  diagonalFill(cr, cx - rx, cy - ry, cx + rx, cy + ry, hi, lo, kLine, 1);
}

// The player's fighter in its own 60x70 cell, nose up, axis x 30. Its core
// glows at (30,38), where the enemy shots' hit boxes meet.
}  // namespace

// Later shapes cover earlier ones, so the order matters. Wings and pods go down first, then the
// fuselage over their inner ends, then details and the core glow on top. All coordinates are in
// the 60x70 cell; callers move and scale it.
void drawPlayerShip(cairo_t* cr) {
  // swept wings
  mirroredPolygon(cr, 30, {30, 26, 40, 30, 55, 46, 58, 56, 46, 57, 36, 54, 30, 54});
  // The gradient runs from y 26 to 58, the wing polygon's own top and bottom, so the whole colour
  // ramp lands on the shape.
  metalFill(cr, 26, 58, kBlueHi, kBlueLo, kLine, 1.4);
  // wing tips
  for (int s : {-1, 1}) {
    // s mirrors each tip about x 30. For s = -1 the x values become 8, 5, 3, 2 and 5; for s = 1
    // they become 52, 55, 57, 58 and 55.
    polygon(cr, {30 + s * 22.0, 44, 30 + s * 25.0, 38, 30 + s * 27.0, 46, 30 + s * 28.0, 56,
                 30 + s * 25.0, 56});
    metalFill(cr, 38, 56, kHullHi, kHullLo, kLine, 1.2);
  }
  // engine pods
  for (int s : {-1, 1}) {
    // Pods are centred at x 24 and 36 (30 ∓ 6), 7 wide and spanning y 44 to 64. Those centres are
    // the nozzle x values that paintShipFlame draws its flames under.
    cairo_rectangle(cr, 30 + s * 6 - 3.5, 44, 7, 20);
    metalFill(cr, 44, 64, rgb8(200, 208, 226), rgb8(96, 104, 132), kLine, 1.2);
  }
  // fuselage
  mirroredPolygon(cr, 30, {30, 2, 33, 10, 35.5, 22, 37, 36, 37, 50, 35, 60, 32, 62, 30, 62});
  metalFill(cr, 2, 62, kHullHi, kHullLo, kLine, 1.4);
  // canards
  for (int s : {-1, 1}) {
    polygon(cr, {30 + s * 5.0, 18, 30 + s * 13.0, 26, 30 + s * 12.0, 29, 30 + s * 6.0, 27});
    metalFill(cr, 18, 29, kBlueHi, kBlueLo, kLine, 1.1);
  }
  // blue stripe down the spine and the canopy
  setRgb(cr, rgb8(60, 110, 230));
  // A 2x10 stripe at x 29 to 31, y 8 to 18, on the fuselage nose above the canopy.
  cairo_rectangle(cr, 29, 8, 2, 10);
  cairo_fill(cr);
  // The canopy spans y 16.5 to 31.5 (24 ± 7.5), so it ends above the core glow at y 38.
  canopy(cr, 30, 24, 3.6, 7.5, rgb8(190, 250, 255), rgb8(30, 90, 170));
  // the core
  glowHalo(cr, 30, 38, 8, rgb8(120, 220, 255), 0.9);
  glowOrb(cr, 30, 38, 3.8, rgb8(80, 200, 255), rgb8(30, 90, 200));
  // nozzles
  for (int s : {-1, 1}) {
    // The nozzles are 5x3 stubs at y 62 to 65, under the pods at x 24 and 36; flames start at y
    // 62.
    cairo_rectangle(cr, 30 + s * 6 - 2.5, 62, 5, 3);
    setRgb(cr, rgb8(60, 64, 90));
    cairo_fill(cr);
  }
}

namespace {

// A curved claw on side s (-1 left, 1 right) of the axis: outer curve out
// to the tip, inner curve back; points are offsets from the axis.
void claw(cairo_t* cr, double axis, int s, const std::vector<double>& p) {
  // The save/restore brackets only the mirror transform; the path built inside survives the
  // restore, so the caller fills it in untransformed space.
  cairo_save(cr);
  cairo_translate(cr, axis, 0);
  // Scaling x by s flips the shape for s = -1. An offset of 12 with axis 40 lands at x 52 for s =
  // 1 and at x 28 for s = -1. p must hold 16 numbers.
  cairo_scale(cr, s, 1);
  cairo_move_to(cr, p[0], p[1]);
  cairo_curve_to(cr, p[2], p[3], p[4], p[5], p[6], p[7]);
  cairo_line_to(cr, p[8], p[9]);
  cairo_curve_to(cr, p[10], p[11], p[12], p[13], p[14], p[15]);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// The halo is twice the eye radius, so a 3.5 eye glows out to 7.
void enemyEye(cairo_t* cr, double cx, double cy, double r) {
  glowHalo(cr, cx, cy, r * 2.0, kEye, 0.8);
  glowOrb(cr, cx, cy, r, kEye, kEyeRim);
}

// A disc body, a barrel running 1.6 radii straight down from the centre (the enemy's facing), then
// a glowing eye on the hub. With r = 9 the barrel is 4.5 wide and 14.4 long, and the eye has
// radius 4.05.
void turret(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  metalFill(cr, cy - r, cy + r, kEnemyHi, kEnemyLo, kEnemyLine, 1.5);
  cairo_rectangle(cr, cx - r * 0.25, cy, r * 0.5, r * 1.6);
  metalFill(cr, cy, cy + r * 1.6, rgb8(90, 92, 110), rgb8(40, 40, 54), kEnemyLine, 1);
  glowOrb(cr, cx, cy, r * 0.45, kEye, kEyeRim);
}

// Engine glow at the back (top) of an enemy: it flies down the screen.
void enemyExhaust(cairo_t* cr, double cx, double cy, double r) {
  // The halo reaches 1.8 times the orb radius and is drawn first, so the orb stays on top.
  glowHalo(cr, cx, cy, r * 1.8, rgb8(255, 110, 60), 0.9);
  glowOrb(cr, cx, cy, r, rgb8(255, 170, 80), rgb8(200, 60, 30));
}

}  // namespace

void paintPlayerShip(Canvas& c) {
  // Shifts the 60x70 ship drawing 180 px right, so its axis lands at x 210 on this canvas.
  cairo_translate(c.cr, 180, 0);
  drawPlayerShip(c.cr);
}

void paintIcon(Canvas& c) {
  // After scaling by 0.48, this translation maps ship point (30,33) to (16,16). For example, 16 −
  // 30 × 0.48 = 1.6 and 1.6 + 30 × 0.48 = 16. The 60x70 ship becomes about 29x34.
  cairo_translate(c.cr, 16 - 30 * 0.48, 16 - 33 * 0.48);
  cairo_scale(c.cr, 0.48, 0.48);
  drawPlayerShip(c.cr);
}

void drawEngineFlame(cairo_t* cr, double cx, double top, double len) {
  // A teardrop 7 px wide at `top` that narrows to a point `len` below. The white core drawn next
  // is 3 px wide and reaches only 0.55 of that length.
  cairo_move_to(cr, cx - 3.5, top);
  cairo_curve_to(cr, cx - 3.5, top + len * 0.5, cx - 1, top + len * 0.8, cx, top + len);
  cairo_curve_to(cr, cx + 1, top + len * 0.8, cx + 3.5, top + len * 0.5, cx + 3.5, top);
  cairo_close_path(cr);
  // Both gradient x values are 0, so the ramp is purely vertical: pale yellow at the top, orange
  // at 45% of the length, dark red at the tip.
  linearFill3(cr, 0, top, 0, top + len, rgb8(255, 242, 153), rgb8(255, 140, 30),
              rgb8(190, 46, 26), 0.45);
  // white-hot core
  cairo_move_to(cr, cx - 1.5, top);
  cairo_curve_to(cr, cx - 1.5, top + len * 0.3, cx, top + len * 0.5, cx, top + len * 0.55);
  cairo_curve_to(cr, cx, top + len * 0.5, cx + 1.5, top + len * 0.3, cx + 1.5, top);
  cairo_close_path(cr);
  setRgb(cr, rgb8(255, 255, 235));
  cairo_fill(cr);
}

// Each frame row holds the lengths for the left and right nozzle.
void paintShipFlame(Canvas& c) {
  // Two nozzles at x 24 and 36 of the ship cell, flickering over 3 cells.
  static const double lengths[3][2] = {{15, 12}, {11, 15}, {17, 16}};
  // Frames sit 60 px apart, and each flame starts at the nozzle y of 62. For example, frame 1's
  // left flame is at x 60 + 30 − 6 = 84 with length 11.
  for (int f = 0; f < 3; ++f)
    for (int s = 0; s < 2; ++s) drawEngineFlame(c.cr, 60 * f + 30 + (s ? 6 : -6), 62, lengths[f][s]);
}

// Axis x 30. The red trim wings go first, then the hull over them, then the exhaust at the top
// (the back), a cross seam, and the eye near the lower nose.
void paintEnemyDart(Canvas& c) {
  cairo_t* cr = c.cr;
  mirroredPolygon(cr, 30, {30, 18, 44, 8, 56, 6, 50, 20, 38, 34, 30, 40});
  metalFill(cr, 6, 40, kTrimHi, kTrimLo, kEnemyLine, 1.4);
  mirroredPolygon(cr, 30, {30, 4, 35, 10, 37, 30, 34, 46, 30, 57});
  metalFill(cr, 4, 57, kEnemyHi, kEnemyLo, kEnemyLine, 1.4);
  enemyExhaust(cr, 30, 7, 3);
  seam(cr, 26, 22, 34, 22, rgb8(30, 30, 44), rgb8(130, 130, 150));
  enemyEye(cr, 30, 36, 3.5);
}

void paintEnemyGunship(Canvas& c) {
  cairo_t* cr = c.cr;
  // For s = -1 and 1 the cannons sit at x 11 and 59. Each is an 8x46 body from y 20 to 66 and a
  // 4x8 barrel to y 74, with a muzzle glow at the barrel tip.
  for (int s : {-1, 1}) {
    // side cannons
    cairo_rectangle(cr, 35 + s * 24 - 4, 20, 8, 46);
    metalFill(cr, 20, 66, kEnemyHi, kEnemyLo, kEnemyLine, 1.3);
    cairo_rectangle(cr, 35 + s * 24 - 2, 66, 4, 8);
    metalFill(cr, 66, 74, rgb8(90, 90, 104), rgb8(40, 40, 52), kEnemyLine, 1);
    glowOrb(cr, 35 + s * 24, 74, 2.2, kEye, kEyeRim);
  }
  mirroredPolygon(cr, 35, {35, 30, 58, 26, 62, 40, 52, 50, 35, 52});
  metalFill(cr, 26, 52, kTrimHi, kTrimLo, kEnemyLine, 1.4);
  mirroredPolygon(cr, 35, {35, 4, 43, 8, 46, 28, 44, 58, 38, 72, 35, 74});
  // Seams every 8 px run down the whole hull, from y 4 to 74.
  metalPanels(cr, 4, 74, kEnemyHi, kEnemyLo, kEnemyLine, 1.5, 8);
  enemyExhaust(cr, 31, 8, 2.6);
  enemyExhaust(cr, 39, 8, 2.6);
  canopy(cr, 35, 56, 4, 7, rgb8(255, 170, 90), rgb8(150, 30, 30));
  enemyEye(cr, 35, 40, 4);
}

// Axis x 40. Wing, then red fins, each with a glow under its tip at x 10 and 70, then hull, a red
// keel patch, exhaust and eye.
void paintEnemySwing(Canvas& c) {
  cairo_t* cr = c.cr;
  mirroredPolygon(cr, 40, {40, 22, 62, 16, 78, 26, 76, 36, 56, 40, 40, 44});
  metalFill(cr, 16, 44, kEnemyHi, kEnemyLo, kEnemyLine, 1.4);
  for (int s : {-1, 1}) {
    polygon(cr, {40 + s * 22.0, 18, 40 + s * 36.0, 27, 40 + s * 34.0, 33, 40 + s * 20.0, 26});
    metalFill(cr, 18, 33, kTrimHi, kTrimLo, kEnemyLine, 1);
    glowOrb(cr, 40 + s * 30, 36, 2.5, kEye, kEyeRim);
  }
  mirroredPolygon(cr, 40, {40, 6, 47, 14, 50, 40, 46, 62, 40, 74});
  metalFill(cr, 6, 74, kEnemyHi, kEnemyLo, kEnemyLine, 1.5);
  mirroredPolygon(cr, 40, {40, 44, 45, 46, 44, 58, 40, 66});
  metalFill(cr, 44, 66, kTrimHi, kTrimLo, kEnemyLine, 1);
  enemyExhaust(cr, 40, 10, 3.5);
  enemyEye(cr, 40, 30, 5);
}

void paintEnemyCrab(Canvas& c) {
  cairo_t* cr = c.cr;
  for (int s : {-1, 1}) {
    // pincers reaching down
    claw(cr, 40, s, {12, 30, 34, 26, 40, 50, 30, 74, 24, 70, 30, 54, 26, 42, 12, 44});
    metalFill(cr, 26, 74, kTrimHi, kTrimLo, kEnemyLine, 1.4);
  }
  cairo_save(cr);
  // The body is an ellipse 22 wide and 26 tall around (40,34), spanning y 8 to 60. That is the
  // range the following panel gradient and its 9 px seams cover.
  cairo_translate(cr, 40, 34);
  cairo_scale(cr, 22, 26);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  metalPanels(cr, 8, 60, kEnemyHi, kEnemyLo, kEnemyLine, 1.6, 9);
  enemyExhaust(cr, 32, 12, 3);
  enemyExhaust(cr, 48, 12, 3);
  enemyEye(cr, 33, 44, 3.2);
  enemyEye(cr, 47, 44, 3.2);
}

void paintEnemySaucer(Canvas& c) {
  cairo_t* cr = c.cr;
  // Three concentric discs of radius 36, 27 and 16 around (40,40), each filled over its own
  // vertical extent.
  cairo_arc(cr, 40, 40, 36, 0, 2 * M_PI);
  metalFill(cr, 4, 76, kEnemyHi, kEnemyLo, kEnemyLine, 1.6);
  cairo_arc(cr, 40, 40, 27, 0, 2 * M_PI);
  // The top and bottom colours are swapped, so the red ring reads lit from below against the hull.
  metalFill(cr, 13, 67, kTrimLo, kTrimHi, kEnemyLine, 1.3);
  for (int k = 0; k < 8; ++k) {
    // The lights sit at radius 31.5, midway between the 27 and 36 rims. The π/8 offset puts them
    // at 22.5°, 67.5° and so on, so none lies on an axis.
    double a = k * M_PI / 4 + M_PI / 8;
    glowOrb(cr, 40 + std::cos(a) * 31.5, 40 + std::sin(a) * 31.5, 2.4, kEye, kEyeRim);
  }
  cairo_arc(cr, 40, 40, 16, 0, 2 * M_PI);
  metalFill(cr, 24, 56, kEnemyHi, kEnemyLo, kEnemyLine, 1.3);
  enemyEye(cr, 40, 40, 7);
}

namespace {

// A long warship hull, nose down, with turret decks; shared by the large
// enemies so they read as one fleet.
void warship(cairo_t* cr, double axis, double top, double bottom, double beam, int turrets,
             bool wings) {
  // Every shape below is placed as a fraction of the hull length, so one routine serves hulls of
  // any size.
  double len = bottom - top;
  if (wings) {
    // The span is capped at axis − 4, keeping wing tips 4 px inside x 0. Cruiser: 46 × 2.3 = 105.8
    // < 116, so the span is 105.8. Battleship: 62 × 2.3 = 142.6, capped to 116.
    double span = std::min(beam * 2.3, axis - 4);
    mirroredPolygon(cr, axis, {axis, top + len * 0.25, axis + span * 0.92, top + len * 0.12,
                               axis + span, top + len * 0.3, axis + beam * 1.2,
                               top + len * 0.55, axis, top + len * 0.6});
    metalFill(cr, top, top + len * 0.6, kTrimHi, kTrimLo, kEnemyLine, 2);
  }
  mirroredPolygon(cr, axis, {axis, top, axis + beam * 0.7, top + 6, axis + beam, top + len * 0.2,
                             axis + beam, top + len * 0.7, axis + beam * 0.5, top + len * 0.92,
                             axis, bottom});
  // Panel seams every 18 px, from the hull top to its bottom.
  metalPanels(cr, top, bottom, kEnemyHi, kEnemyLo, kEnemyLine, 2, 18);
  // red spine
  mirroredPolygon(cr, axis, {axis, top + len * 0.1, axis + 5, top + len * 0.12, axis + 5,
                             top + len * 0.8, axis, top + len * 0.85});
  metalFill(cr, top, bottom, kTrimHi, kTrimLo, kEnemyLine, 1);
  // Three exhausts per side at 0.25, 0.5 and 0.75 beam from the axis; for beam 46 those are 11.5,
  // 23 and 34.5 px, all 5 px below the top.
  for (int s : {-1, 1})
    for (int k = 0; k < 3; ++k)
      enemyExhaust(cr, axis + s * beam * (0.25 + 0.25 * k), top + 5, 4);
  // Turrets are evenly spaced over the middle 60% of the length, all on the +x side of the axis.
  // For the cruiser (top 8, len 284, 3 turrets) they sit at y 93.2, 150 and 206.8, at x 145.3.
  for (int k = 0; k < turrets; ++k) {
    double y = top + len * (0.2 + 0.6 * (k + 0.5) / turrets);
    turret(cr, axis + beam * 0.55, y, 9);
  }
}

// The bridge tower, set to port over the spot the game's hit box covers.
void bridge(cairo_t* cr, double cx, double cy, double w, double h) {
  // Clears any leftover path first, since the next shape is built with move_to and line_to.
  cairo_new_path(cr);
  // An eight-sided tower w wide and h tall around (cx,cy), narrowing to 0.6 w at the top and 0.4 w
  // at the bottom.
  cairo_move_to(cr, cx - w * 0.3, cy - h / 2);
  cairo_line_to(cr, cx + w * 0.3, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy - h * 0.2);
  cairo_line_to(cr, cx + w / 2, cy + h * 0.35);
  cairo_line_to(cr, cx + w * 0.2, cy + h / 2);
  cairo_line_to(cr, cx - w * 0.2, cy + h / 2);
  cairo_line_to(cr, cx - w / 2, cy + h * 0.35);
  cairo_line_to(cr, cx - w / 2, cy - h * 0.2);
  cairo_close_path(cr);
  metalPanels(cr, cy - h / 2, cy + h / 2, rgb8(140, 140, 162), kEnemyLo, kEnemyLine, 2, 12);
  // window band
  cairo_rectangle(cr, cx - w * 0.35, cy - h * 0.32, w * 0.7, 4);
  setRgb(cr, rgb8(255, 170, 70));
  cairo_fill(cr);
  // The eye radius is a fifth of the smaller side. For the cruiser's 52x84 bridge that is 10.4,
  // set 0.08 h below the centre.
  enemyEye(cr, cx, cy + h * 0.08, std::min(w, h) * 0.2);
}

}  // namespace

void paintCruiser(Canvas& c) {
  // The small hit box sits around picture (40-130, 50-160): the command
  // tower and its eye are there.
  warship(c.cr, 120, 8, 292, 46, 3, true);
  // A 52x84 tower at (90,106) covers x 64 to 116 and y 64 to 148, inside the hit-box region named
  // above.
  bridge(c.cr, 90, 106, 52, 84);
}

void paintFrigate(Canvas& c) {
  cairo_t* cr = c.cr;
  // Axis x 120. A broad dark hull, then a red panelled deck over it, then exhausts and turrets in
  // pairs at x 50 and 190 plus one on the axis.
  mirroredPolygon(cr, 120, {120, 20, 150, 24, 234, 150, 226, 190, 160, 200, 136, 280, 120, 296});
  metalFill(cr, 20, 296, kEnemyHi, kEnemyLo, kEnemyLine, 2);
  mirroredPolygon(cr, 120, {120, 60, 140, 64, 210, 160, 200, 176, 140, 170, 120, 190});
  metalPanels(cr, 60, 190, kTrimHi, kTrimLo, kEnemyLine, 1.5, 20);
  for (int s : {-1, 1}) {
    enemyExhaust(cr, 120 + s * 16, 28, 6);
    turret(cr, 120 + s * 70, 150, 11);
  }
  turret(cr, 120, 230, 10);
  // command pod over the small hit box
  cairo_arc(cr, 86, 106, 22, 0, 2 * M_PI);
  // The gradient range 84 to 128 is the pod disc's own vertical extent (106 ± 22).
  metalFill(cr, 84, 128, kEnemyHi, kEnemyLo, kEnemyLine, 2);
  enemyEye(cr, 86, 106, 9);
}

void paintBattleship(Canvas& c) {
  // The same warship at full length 424 with five turrets; the wing span hits the axis − 4 cap, so
  // the tips reach x 4 and 236.
  warship(c.cr, 120, 8, 432, 62, 5, true);
  bridge(c.cr, 88, 176, 60, 110);
}

// ---- bosses ----------------------------------------------------------------

namespace {

// Axis x 210. Layers go outer wings, cannons, red inner wings, central hull, then details on top,
// so each later piece hides the seams of the one beneath.
void drawBossOne(cairo_t* cr) {
  const double ax = 210;
  // outer wings
  mirroredPolygon(cr, ax, {ax, 40, 300, 30, 410, 76, 424, 150, 380, 210, 320, 230, 260, 300, ax,
                           330});
  metalFill(cr, 30, 330, kEnemyHi, kEnemyLo, kEnemyLine, 2.5);
  // heavy cannons slung under the wings
  for (int s : {-1, 1}) {
    // For s = -1 and 1 the cannons sit at x 60 and 360. Each is an 18x80 panelled body plus a
    // 10x22 barrel ending in a glow at y 250.
    double x = ax + s * 150;
    cairo_rectangle(cr, x - 9, 150, 18, 80);
    metalPanels(cr, 150, 230, rgb8(130, 132, 152), kEnemyLo, kEnemyLine, 2, 16);
    cairo_rectangle(cr, x - 5, 230, 10, 22);
    metalFill(cr, 230, 252, rgb8(100, 100, 118), rgb8(40, 40, 54), kEnemyLine, 1.5);
    glowOrb(cr, x, 250, 4, kEye, kEyeRim);
  }
  mirroredPolygon(cr, ax, {ax, 60, 300, 56, 400, 96, 404, 140, 370, 190, 300, 200, ax, 210});
  metalPanels(cr, 56, 210, kTrimHi, kTrimLo, kEnemyLine, 2, 22);
  // central hull
  mirroredPolygon(cr, ax, {ax, 0, 260, 6, 290, 60, 292, 200, 270, 280, 240, 330, ax, 350});
  metalPanels(cr, 0, 350, kEnemyHi, kEnemyLo, kEnemyLine, 2.5, 26);
  // spine ridge and cooling vents down the lower hull
  cairo_rectangle(cr, ax - 3, 20, 6, 90);
  // The ramp runs across the 6 px ridge: dark, bright at 40%, then dark. This gives the strip a
  // rounded, lit crest.
  linearFill3(cr, ax - 3, 0, ax + 3, 0, rgb8(90, 92, 110), rgb8(190, 192, 212), rgb8(70, 70, 90), 0.4);
  for (int k = 0; k < 5; ++k)
    for (int s : {-1, 1}) {
      cairo_rectangle(cr, ax + s * 40 - 12, 232 + 14 * k, 24, 5);
      // Rows alternate: even k is red-orange and odd k is dark. That makes five rows at y 232 to
      // 288 on each side of the axis, 40 px out.
      setRgb(cr, k % 2 ? rgb8(40, 38, 54) : rgb8(170, 60, 40));
      cairo_fill(cr);
    }
  // running lights along the wing edges
  for (int s : {-1, 1})
    for (int k = 0; k < 4; ++k) glowOrb(cr, ax + s * (300 + 28 * k - ax), 36 + 12 * k, 2.5, kEye, kEyeRim);
  // engine bank along the top
  for (int k = -3; k <= 3; ++k) enemyExhaust(cr, ax + k * 22, 12, 6);
  // gun decks at the muzzle points
  for (double x : {85.0, 105.0, 305.0, 325.0}) turret(cr, x, 92, 9);
  // The turret pairs are placed symmetrically about 210; for example, 120 and 300 are each 90 px
  // from the axis.
  for (double x : {120.0, 300.0}) turret(cr, x, 124, 12);
  for (double x : {90.0, 330.0}) turret(cr, x, 110, 8);
  for (double x : {110.0, 310.0}) turret(cr, x, 164, 9);
  for (double x : {75.0, 345.0}) turret(cr, x, 146, 8);
  // the armoured eye and the arc battery below it
  cairo_arc(cr, 205, 136, 30, 0, 2 * M_PI);
  // The armour ring spans y 106 to 166 (136 ± 30); the halo and eye drawn next sit on it.
  metalFill(cr, 106, 166, kEnemyHi, kEnemyLo, kEnemyLine, 2.5);
  glowHalo(cr, 205, 136, 34, rgb8(255, 80, 40), 0.8);
  glowOrb(cr, 205, 136, 16, kEye, kEyeRim);
  polygon(cr, {185, 170, 225, 170, 220, 216, 190, 216});
  metalFill(cr, 170, 216, kTrimHi, kTrimLo, kEnemyLine, 2);
  // Three glows at y 182, 195 and 208, down the 170 to 216 battery plate.
  for (int k = 0; k < 3; ++k) glowOrb(cr, 205, 182 + k * 13, 3.5, kEye, kEyeRim);
  // prow spikes at the bottom
  for (int s : {-1, 1}) {
    // Thin spikes with tips at x 164 and 256 and y 345, reaching almost to the hull's bottom point
    // at y 350.
    polygon(cr, {ax + s * 40.0, 270, ax + s * 54.0, 270, ax + s * 46.0, 345});
    metalFill(cr, 270, 345, kEnemyHi, kEnemyLo, kEnemyLine, 1.5);
  }
}

}  // namespace

void paintBossOne(Canvas& c) { drawBossOne(c.cr); }

void paintBossOneShadow(Canvas& c) {
  // The stage-one boss's shadow sweeping over the field, under a warning band.
  cairo_t* cr = c.cr;
  // The boss is first drawn into its own 440x360 surface. Only its alpha is used, as a mask, so
  // the shadow is a flat dark-blue silhouette with no hull detail.
  cairo_surface_t* boss = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 440, 360);
  cairo_t* bc = cairo_create(boss);
  drawBossOne(bc);
  // The boss context is destroyed before the surface is used as a mask. The surface itself is
  // destroyed only after the mask call.
  cairo_destroy(bc);
  cairo_save(cr);
  // At scale 1.08 this shift moves boss axis 210 to x 240: 240 − 226.8 = 13.2, and 13.2 + 210 ×
  // 1.08 = 240.
  cairo_translate(cr, 240 - 210 * 1.08, 30);
  cairo_scale(cr, 1.08, 1.08);
  setRgb(cr, rgb8(24, 28, 60));
  cairo_mask_surface(cr, boss, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(boss);
  // A red band at y 196 to 256. Hazard stripes run along its top edge (y 196) and along y 250 to
  // 256 at its bottom edge, one slanted block every 24 px.
  cairo_rectangle(cr, 60, 196, 360, 60);
  setRgb(cr, rgb8(150, 20, 24));
  cairo_fill(cr);
  for (double y : {196.0, 250.0})
    for (double x = 60; x < 420; x += 24) {
      polygon(cr, {x, y, x + 12, y, x + 18, y + 6, x + 6, y + 6});
      setRgb(cr, rgb8(255, 200, 40));
      cairo_fill(cr);
    }
  setFace(cr, Face::SansBold, 36);
  // The banner's baseline is y 239, inside the band, and the subtitle sits below the band at y
  // 286.
  banner(cr, "WARNING", 240, 239, rgb8(255, 255, 220), rgb8(255, 190, 40), rgb8(60, 10, 16), 3);
  setFace(cr, Face::SansBold, 12);
  plainText(cr, "A HUGE ENEMY IS APPROACHING", 240, 286, rgb8(255, 120, 100));
}

void paintEmitterPod(Canvas& c) {
  cairo_t* cr = c.cr;
  // Uses the player palette and the same canopy and core glow as the fighter, so it reads as a
  // friendly craft.
  mirroredPolygon(cr, 30, {30, 6, 44, 10, 56, 24, 52, 32, 40, 30, 36, 42, 30, 44});
  metalFill(cr, 6, 44, kHullHi, kHullLo, kLine, 1.4);
  for (int s : {-1, 1}) {
    polygon(cr, {30 + s * 14.0, 12, 30 + s * 26.0, 24, 30 + s * 25.0, 30, 30 + s * 15.0, 22});
    metalFill(cr, 12, 30, kBlueHi, kBlueLo, kLine, 1);
  }
  glowHalo(cr, 30, 40, 10, rgb8(120, 240, 255), 0.9);
  glowOrb(cr, 30, 38, 5, rgb8(100, 230, 255), rgb8(20, 110, 200));
  canopy(cr, 30, 18, 4, 5, rgb8(190, 250, 255), rgb8(30, 90, 170));
}

namespace {

bool solidAt(Canvas& c, double x, double y) {
  // Truncates to a pixel, and anything off the canvas counts as empty.
  int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (ix < 0 || iy < 0 || ix >= c.w || iy >= c.h) return false;
  c.beginPixels();
  // Reads the high byte of the native ARGB32 word, which is alpha. Only fully covered pixels pass,
  // so antialiased edges and glows are rejected as sites.
  return (c.data()[iy * c.stride32() + ix] >> 24) == 255;
}

void jagged(cairo_t* cr, Rng& rng, double x, double y, double r, int n) {
  cairo_new_path(cr);
  for (int k = 0; k < n; ++k) {
    // n vertices at even angles, each at a random 45% to 100% of r, giving a torn star outline.
    // Only the path is built.
    double a = k * 2 * M_PI / n, rr = r * rng.range(0.45, 1.0);
    if (k == 0)
      cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    else
      cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

// Battle damage on the stage-two boss. Marks come from one fixed sequence
// and each level adds to the last, so the four pictures read as one fight.
// Marks stay on the hull (ATOP); only flames and smoke rise past its edge.
void bossDamage(Canvas& c, int level) {
  cairo_t* cr = c.cr;
  struct Site {
    double x, y, r;
    bool fire;
  };
  std::vector<Site> sites;
  Rng pick(0xDA3A6Eu);
  // Both the seed and the painted hull are the same at every level, so this list is identical each
  // time. Points inside the 80x80 square around the heart (240,130), or off solid hull, are
  // redrawn until 24 are accepted.
  while (sites.size() < 24) {
    double x = pick.range(70, 410), y = pick.range(20, 320);
    if (std::abs(x - 240) < 40 && std::abs(y - 130) < 40) continue;  // the heart has its own fate
    if (!solidAt(c, x, y)) continue;
    sites.push_back({x, y, pick.range(8, 16), pick.unit() < 0.5});
  }
  // Each level uses a prefix of the shared list: 0, 5, 12 or 24 sites. level must be 0 to 3, since
  // it indexes this table directly.
  const size_t count[4] = {0, 5, 12, 24};
  Rng rng(0x5C0Bu);
  // ATOP paints only where the hull already has coverage and leaves its alpha unchanged. Scorches
  // and cracks therefore never spill into the transparent background.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  for (size_t i = 0; i < count[level]; ++i) {
    const Site& st = sites[i];
    // The scorch is 2.2 site radii wide, nearly opaque at the middle and fading to clear at the
    // rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(st.x, st.y, 0, st.x, st.y, st.r * 2.2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.11, 0.09, 0.13, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.14, 0.12, 0.16, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.18, 0.22, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, st.x, st.y, st.r * 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // At levels 0 and 1, every fifth site (i = 4 at level 1) stays a plain scorch without a hole;
    // from level 2 on it gets a hole too.
    if (i % 5 == 4 && level < 2) continue;  // a bare scorch
    jagged(cr, rng, st.x, st.y, st.r * 0.8, 9);
    setRgb(cr, rgb8(26, 22, 34));
    cairo_fill_preserve(cr);
    setRgb(cr, rgb8(255, 130, 40));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // torn plate edges
    setRgb(cr, rgb8(170, 170, 190));
    cairo_set_line_width(cr, 1.2);
    // A short light stroke up and left of the hole reads as a bent plate edge.
    cairo_move_to(cr, st.x - st.r, st.y - st.r * 0.9);
    cairo_line_to(cr, st.x - st.r * 0.3, st.y - st.r * 1.1);
    cairo_stroke(cr);
  }
  // cracks
  cairo_set_line_width(cr, 1.5);
  setRgb(cr, rgb8(30, 26, 40));
  // Each crack is a five-step random walk from its site. Steps of −10 to +12 in y lean slightly
  // downward.
  for (size_t i = 0; i < count[level]; ++i) {
    double x = sites[i].x, y = sites[i].y;
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 5; ++k) {
      x += rng.range(-12, 12);
      y += rng.range(-10, 12);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  if (level == 3) {
    // the heart is split open
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_arc(cr, 240, 130, 22, 0, 2 * M_PI);
    setRgb(cr, rgb8(60, 24, 44));
    cairo_fill(cr);
    jagged(cr, rng, 240, 130, 18, 11);
    setRgb(cr, rgb8(255, 120, 200));
    cairo_fill(cr);
    // the starboard wing tip is shot away
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    polygon(cr, {420, 20, 500, 20, 500, 140, 452, 128, 462, 104, 440, 92, 448, 70, 430, 52});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_line_width(cr, 4);
    setRgb(cr, rgb8(255, 150, 50));
    cairo_move_to(cr, 452, 128);
    cairo_line_to(cr, 462, 104);
    cairo_line_to(cr, 440, 92);
    cairo_line_to(cr, 448, 70);
    cairo_line_to(cr, 430, 52);
    cairo_line_to(cr, 420, 24);
    cairo_stroke(cr);
  }
  // Back to OVER so flames and smoke may rise past the hull's edge.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (size_t i = 0; i < count[level]; ++i) {
    const Site& st = sites[i];
    if (!st.fire || (i % 5 == 4 && level < 2)) continue;
    if (level >= 2) smokePuff(cr, rng, st.x + 3, st.y - st.r * 1.4, st.r * 0.9, 0.5);
    // Fireballs grow with level: 0.75, 0.9 and 1.05 site radii for levels 1, 2 and 3. Smoke rises
    // above them from level 2 on.
    fireball(cr, rng, st.x, st.y - st.r * 0.4, st.r * (0.6 + 0.15 * level), 0.95, 6);
  }
  if (level == 3) {
    // Extra fires at the split heart and along the shot-away wing tip.
    fireball(cr, rng, 240, 122, 30, 1.0, 12);
    fireball(cr, rng, 446, 96, 18, 0.9, 8);
    fireball(cr, rng, 436, 60, 14, 0.85, 6);
  }
}

}  // namespace

// The stage-two boss: a dark mantis-winged carrier, axis x 240; damage adds
// scorches, burning holes and torn plates, each level keeping the last.
void paintBossTwo(Canvas& c, int damage) {
  cairo_t* cr = c.cr;
  const double ax = 240;
  // blade wings
  mirroredPolygon(cr, ax, {ax, 30, 300, 24, 470, 40, 496, 90, 440, 120, 400, 190, 330, 220, ax,
                           230});
  // The outer blade wings use a gradient from y 24 to 230, their own vertical extent; a magenta
  // inner wing goes over them.
  metalFill(cr, 24, 230, kEnemyHi, kEnemyLo, kEnemyLine, 2.5);
  mirroredPolygon(cr, ax, {ax, 50, 300, 46, 450, 56, 470, 86, 420, 104, 330, 150, ax, 160});
  metalPanels(cr, 46, 160, rgb8(150, 40, 140), rgb8(70, 16, 64), kEnemyLine, 2, 20);
  // lower claws
  for (int s : {-1, 1}) {
    // Claw offsets about axis 240: the first point, 60, lands at x 300 and 180, and the tips reach
    // down to y 370.
    claw(cr, ax, s, {60, 170, 150, 200, 170, 280, 120, 370, 104, 360, 130, 290, 110, 230, 50, 220});
    metalFill(cr, 170, 370, kEnemyHi, kEnemyLo, kEnemyLine, 2.5);
  }
  // central hull
  mirroredPolygon(cr, ax, {ax, 0, 290, 8, 310, 70, 312, 190, 290, 260, 262, 330, ax, 360});
  metalPanels(cr, 0, 360, kEnemyHi, kEnemyLo, kEnemyLine, 2.5, 24);
  mirroredPolygon(cr, ax, {ax, 210, 262, 214, 266, 290, ax, 320});
  // A red keel plate from y 210 to 320 over the lower hull.
  metalFill(cr, 210, 320, kTrimHi, kTrimLo, kEnemyLine, 2);
  // Five exhausts at x 200 to 280, 20 px apart, along the top edge.
  for (int k = -2; k <= 2; ++k) enemyExhaust(cr, ax + k * 20, 12, 6);
  // weapon points
  for (double x : {115.0, 355.0}) turret(cr, x, 92, 12);
  for (double x : {140.0, 340.0}) turret(cr, x, 124, 10);
  for (double x : {185.0, 285.0}) glowOrb(cr, x, 34, 6, kEye, kEyeRim);
  for (double x : {150.0, 310.0}) turret(cr, x, 128, 8);
  for (double x : {100.0, 110.0, 130.0, 330.0, 350.0, 360.0})
    glowOrb(cr, x, 132, 3, rgb8(255, 90, 200), rgb8(140, 20, 100));
  // the heart
  cairo_arc(cr, ax, 130, 34, 0, 2 * M_PI);
  // The armour ring spans y 96 to 164 (130 ± 34) under the heart's halo and core.
  metalFill(cr, 96, 164, kEnemyHi, kEnemyLo, kEnemyLine, 2.5);
  glowHalo(cr, ax, 130, 40, rgb8(255, 60, 200), 0.8);
  glowOrb(cr, ax, 130, 20, rgb8(255, 80, 210), rgb8(150, 20, 120));
  glowOrb(cr, 242, 200, 7, kEye, kEyeRim);

  // Damage goes last: bossDamage samples the finished hull's pixels to place its marks. A damage
  // of 0 leaves the clean boss.
  if (damage > 0) bossDamage(c, damage);
}

}  // namespace pic
