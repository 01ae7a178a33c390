// Picture generator: writes every picture the game loads, as keyed 24-bit
// BMP files, into a data folder; or one labelled contact sheet of them.
//
//   picture_gen DATA_DIR                 every file under DATA_DIR/IMAGE, and DATA_DIR/ICON/MAIN.BMP
//   picture_gen --sheet FILE.png [TEXT [ZOOM]]  contact sheet (only names containing TEXT)

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/pictures/art.h"

namespace pic {
namespace {

// One picture the generator can produce: path is relative to the data folder and is also the key
// Scene::picture matches against, and w and h size the canvas handed to paint.
struct Entry {
  std::string path;
  int w, h;
  std::function<void(Canvas&)> paint;  // empty: loaded but never drawn
};

// Fill and darker rim colour pairs; each pair is passed together to the pellet, spin and arc sheet
// painters below.
const Rgb kPink = rgb8(255, 70, 150), kPinkRim = rgb8(150, 20, 90);
const Rgb kOrange = rgb8(255, 140, 30), kOrangeRim = rgb8(170, 50, 20);
const Rgb kViolet = rgb8(190, 90, 255), kVioletRim = rgb8(90, 30, 170);
const Rgb kRed = rgb8(255, 60, 50), kRedRim = rgb8(140, 20, 30);
const Rgb kGreen = rgb8(120, 255, 120), kGreenRim = rgb8(30, 130, 60);
const Rgb kYellow = rgb8(255, 230, 80), kYellowRim = rgb8(190, 110, 20);
const Rgb kBlue = rgb8(110, 170, 255), kBlueRim = rgb8(40, 60, 170);

// Builds the whole list in a fixed order and paints nothing; painting happens only when render is
// called on an entry. writeAll writes entries in this order, and Scene::picture returns the first
// entry whose path matches.
std::vector<Entry> catalogue() {
  std::vector<Entry> e;
  // drawn captures e by reference, so each call appends straight to the vector returned at the
  // end.
  auto drawn = [&](const std::string& path, int w, int h, std::function<void(Canvas&)> f) {
    e.push_back({path, w, h, std::move(f)});
  };
  // Files the game loads but never shows get a 16x16 entry with an empty paint, which render turns
  // into a placeholder plate.
  auto plain = [&](const std::string& path) { e.push_back({path, 16, 16, {}}); };
  // "IMAGE/" + stem + n + suffix + ".BMP" for n = first..last
  auto numbered = [](const char* stem, int n, const char* suffix) {
    // For example numbered("MYRCL", 58, "G") gives IMAGE/MYRCL58G.BMP.
    return std::string("IMAGE/") + stem + std::to_string(n) + suffix + ".BMP";
  };

  drawn("IMAGE/COIN1.BMP", 30, 30, paintCoin);
  plain("IMAGE/COIN2.BMP");
  // Burst, spark and smoke sheets are one row of ten square cells, so the width is ten cells: 800
  // = 10 x 80, 600 = 10 x 60.
  drawn("IMAGE/COINBK1.BMP", 800, 80, paintCoinBurst);
  drawn("IMAGE/ZBAK1B.BMP", 600, 60, paintSparkSheet);
  drawn("IMAGE/ZBAK2B.BMP", 800, 80, paintBurstSheet);
  drawn("IMAGE/ZBAK3B.BMP", 800, 80, paintSmokeSheet);
  plain("IMAGE/ZBAK4B.BMP");
  plain("IMAGE/ZBAK5B.BMP");
  // Ten 40-pixel cells, matching the 40 * f + 20 centres that paintFragmentSheet uses.
  drawn("IMAGE/ZBAK6B.BMP", 400, 40, paintFragmentSheet);
  // Four 160-pixel blasts side by side, as paintBigBlast centres them at 160 * f + 80.
  drawn("IMAGE/BBAK1B.BMP", 640, 160, paintBigBlast);
  plain("IMAGE/HOMINGL1.BMP");
  for (int n = 51; n <= 66; ++n) plain(numbered("MYRCL", n, ""));
  // f runs 1..16, so the files are MYRCL51G..MYRCL66G; each lambda captures its own f by value, so
  // frame f is still painted correctly when render runs later.
  for (int f = 1; f <= 16; ++f)
    drawn(numbered("MYRCL", 50 + f, "G"), 240, 280, [f](Canvas& c) { paintLaser(c, f); });
  for (int n = 51; n <= 71; ++n) plain(numbered("MYRCL", n, "TH"));
  // Eight 60-pixel columns in two 60-pixel rows, as paintShipBlast places them.
  drawn("IMAGE/GFBAK1.BMP", 480, 120, paintShipBlast);
  for (int n = 1; n <= 20; ++n) plain(numbered("MYME1L", n, ""));
  drawn("IMAGE/MYME1.BMP", 240, 70, paintPlayerShip);
  drawn("IMAGE/MYME1F1.BMP", 180, 80, paintShipFlame);
  plain("IMAGE/OPMY1.BMP");
  plain("IMAGE/FRAY1.BMP");
  drawn("IMAGE/FBOM1.BMP", 80, 80, paintMissile);
  drawn("IMAGE/MYMY.BMP", 224, 80, paintPanelAtlas);
  plain("IMAGE/MYEND.BMP");
  plain("IMAGE/MYENDF.BMP");
  drawn("IMAGE/MYGOODN.BMP", 300, 100, paintCongratulation);
  plain("IMAGE/SUJI09.BMP");
  drawn("IMAGE/SUJI09_2.BMP", 200, 25, paintBigDigits);
  drawn("IMAGE/RANKING1.BMP", 400, 100, paintRankingPlate);
  plain("IMAGE/HAHEN.BMP");
  drawn("IMAGE/HAHEN2.BMP", 14, 14, paintDebris);
  drawn("IMAGE/SFLHV1.BMP", 180, 60, paintSpreadUp);
  drawn("IMAGE/SFLHV2.BMP", 300, 60, paintSpreadDown);
  plain("IMAGE/SFLH1.BMP");
  plain("IMAGE/MYME1B.BMP");
  plain("IMAGE/SFLH2.BMP");
  plain("IMAGE/SFLH3.BMP");
  plain("IMAGE/SFLH4.BMP");
  plain("IMAGE/SFLH5.BMP");
  drawn("IMAGE/SFLH6.BMP", 60, 60, [](Canvas& c) { paintFrontShot(c, 0); });
  drawn("IMAGE/SFLH7.BMP", 60, 60, [](Canvas& c) { paintFrontShot(c, -1); });
  drawn("IMAGE/SFLH8.BMP", 60, 60, [](Canvas& c) { paintFrontShot(c, 1); });
  plain("IMAGE/SFLH11.BMP");
  plain("IMAGE/SFLH22.BMP");
  plain("IMAGE/SFLH33.BMP");
  drawn("IMAGE/FLHST12.BMP", 70, 50, [](Canvas& c) { paintMuzzleFlash(c, 0); });
  plain("IMAGE/FLHST11.BMP");
  drawn("IMAGE/FLHST2.BMP", 70, 36, [](Canvas& c) { paintMuzzleFlash(c, 1); });
  drawn("IMAGE/FLHST22.BMP", 124, 70, [](Canvas& c) { paintMuzzleFlash(c, 2); });
  plain("IMAGE/FLHST3.BMP");
  plain("IMAGE/FLHST33.BMP");
  drawn("IMAGE/FLW1_3.BMP", 120, 60, paintWideShot);
  drawn("IMAGE/FLW2_1.BMP", 60, 60, [](Canvas& c) { paintSideShot(c, -1); });
  drawn("IMAGE/FLW3_2.BMP", 60, 60, [](Canvas& c) { paintSideShot(c, 1); });
  plain("IMAGE/FLW11.BMP");
  plain("IMAGE/FLW22.BMP");
  plain("IMAGE/FLW33.BMP");
  drawn("IMAGE/RAY1.BMP", 30, 30, paintRay);
  drawn("IMAGE/RAY2.BMP", 20, 20, paintRay);
  plain("IMAGE/RAY11.BMP");
  plain("IMAGE/RAY22.BMP");
  plain("IMAGE/RAY3.BMP");
  plain("IMAGE/RAY4.BMP");
  plain("IMAGE/RAY5.BMP");
  plain("IMAGE/RAY6.BMP");
  plain("IMAGE/RAY7.BMP");
  plain("IMAGE/RAY8.BMP");
  plain("IMAGE/RAY10.BMP");
  drawn("IMAGE/SPOWER1.BMP", 60, 60, paintPowerUp);
  plain("IMAGE/FBAK1.BMP");
  drawn("IMAGE/ZAKU/SZAK1.BMP", 60, 60, paintEnemyDart);
  drawn("IMAGE/ZAKU/SZAK2.BMP", 70, 80, paintEnemyGunship);
  drawn("IMAGE/ZAKU/SZAK3.BMP", 80, 80, paintEnemySwing);
  plain("IMAGE/ZAKU/SZAK4.BMP");
  drawn("IMAGE/ZAKU/SZAK5.BMP", 80, 80, paintEnemyCrab);
  drawn("IMAGE/ZAKU/SZAK6.BMP", 80, 80, paintEnemySaucer);
  drawn("IMAGE/ZAKU/SZAK7.BMP", 240, 300, paintCruiser);
  plain("IMAGE/ZAKU/SZAK8.BMP");
  drawn("IMAGE/ZAKU/SZAK9.BMP", 240, 300, paintFrigate);
  drawn("IMAGE/ZAKU/SZAK10.BMP", 240, 440, paintBattleship);
  plain("IMAGE/VAL11.BMP");
  plain("IMAGE/VAL12.BMP");
  plain("IMAGE/VAL13.BMP");
  drawn("IMAGE/VAL1.BMP", 256, 16, paintPulseSheet);
  plain("IMAGE/VAL2.BMP");
  plain("IMAGE/VAL3.BMP");
  drawn("IMAGE/RPANEL3R.BMP", 60, 50, paintEmitterPod);
  plain("IMAGE/RPANEL2R.BMP");
  drawn("IMAGE/BOSS/BOSS11.BMP", 440, 360, paintBossOne);
  plain("IMAGE/BOSS/BOSS11_1.BMP");
  plain("IMAGE/BOSS/BOSS11_2.BMP");
  plain("IMAGE/BOSS/BOSS11_3.BMP");
  plain("IMAGE/BOSS/BOSS31.BMP");
  plain("IMAGE/BOSS/BOSS41.BMP");
  plain("IMAGE/BOSS/BOSS41_1.BMP");
  plain("IMAGE/BOSS/BOSS41_2.BMP");
  plain("IMAGE/BOSS/BOSS41_3.BMP");
  plain("IMAGE/BOSS/BOSS51.BMP");
  drawn("IMAGE/BOSS/BOSS71.BMP", 500, 400, [](Canvas& c) { paintBossTwo(c, 0); });
  drawn("IMAGE/BOSS/BOSS71_1.BMP", 500, 400, [](Canvas& c) { paintBossTwo(c, 1); });
  drawn("IMAGE/BOSS/BOSS71_2.BMP", 500, 400, [](Canvas& c) { paintBossTwo(c, 2); });
  drawn("IMAGE/BOSS/BOSS71_3.BMP", 500, 400, [](Canvas& c) { paintBossTwo(c, 3); });
  drawn("IMAGE/BOSS/BOS111.BMP", 480, 480, paintBossOneShadow);
  plain("IMAGE/BOSS/BOS511.BMP");
  // The width equals the first argument times the second: 384 = 24 x 16 and 480 = 24 x 20.
  drawn("IMAGE/VAL16241.BMP", 384, 16,
        [](Canvas& c) { paintSpinSheet(c, 24, 16, kOrange, kOrangeRim); });
  drawn("IMAGE/VAL20241.BMP", 480, 20,
        [](Canvas& c) { paintSpinSheet(c, 24, 20, kPink, kPinkRim); });
  drawn("IMAGE/VALL20.BMP", 20, 20, [](Canvas& c) { paintPellet(c, kRed, kRedRim, 6); });
  plain("IMAGE/VAL201.BMP");
  plain("IMAGE/VAL401.BMP");
  // Loaded twice by the game; one file serves both loads.
  drawn("IMAGE/VAL402.BMP", 200, 40, [](Canvas& c) { paintArcSheet(c, 5, kViolet, kVioletRim); });
  // Arc sheets follow the same rule with 40-pixel cells: 5 x 40 = 200 above and 7 x 40 = 280 here.
  drawn("IMAGE/VAL404.BMP", 280, 40, [](Canvas& c) { paintArcSheet(c, 7, kBlue, kBlueRim); });
  drawn("IMAGE/VAL405.BMP", 200, 40, paintDropSheet);
  drawn("IMAGE/VAL40L.BMP", 40, 40, [](Canvas& c) { paintPellet(c, kPink, kPinkRim, 15); });
  plain("IMAGE/VAL40L1.BMP");
  drawn("IMAGE/VAL40L2.BMP", 40, 40, [](Canvas& c) { paintPellet(c, kGreen, kGreenRim, 15); });
  plain("IMAGE/ZAL20.BMP");
  plain("IMAGE/VAL15L.BMP");
  plain("IMAGE/VAL151L.BMP");
  plain("IMAGE/VAL30L.BMP");
  plain("IMAGE/VAL20.BMP");
  // Every arm picture is a placeholder; the array keeps the seventeen names in one list for a
  // single loop.
  static const char* arms[] = {
      "IMAGE/VALARM11.BMP", "IMAGE/VALARM12.BMP", "IMAGE/VALARM31.BMP", "IMAGE/VALARM32.BMP",
      "IMAGE/VALARM33.BMP", "IMAGE/VALARM34.BMP", "IMAGE/VALARM51.BMP", "IMAGE/VALARM70.BMP",
      "IMAGE/VALARM7.BMP",  "IMAGE/VALARM71.BMP", "IMAGE/VALARM72.BMP", "IMAGE/VALARM73.BMP",
      "IMAGE/VALARM74.BMP", "IMAGE/VALARM75.BMP", "IMAGE/VAL20w.BMP",   "IMAGE/VAL21w.BMP",
      "IMAGE/VAL30w.BMP"};
  for (const char* p : arms) plain(p);
  drawn("IMAGE/VALL301.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kPink, kPinkRim, 8); });
  plain("IMAGE/VALL3011.BMP");
  plain("IMAGE/VALL3013.BMP");
  plain("IMAGE/VALL3014.BMP");
  plain("IMAGE/VALL3015.BMP");
  plain("IMAGE/VALL3016.BMP");
  // The two A variants paint the same pellet, so each file gets its own identical copy.
  drawn("IMAGE/VAL3015A.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kYellow, kYellowRim, 10); });
  drawn("IMAGE/VAL3016A.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kYellow, kYellowRim, 10); });
  plain("IMAGE/VALL3017.BMP");
  plain("IMAGE/VALL3018.BMP");
  drawn("IMAGE/VAL3017A.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kOrange, kOrangeRim, 8); });
  drawn("IMAGE/VAL3018A.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kOrange, kOrangeRim, 8); });
  drawn("IMAGE/VALL302.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kViolet, kVioletRim, 9); });
  drawn("IMAGE/VALL3019.BMP", 30, 30, [](Canvas& c) { paintPellet(c, kRed, kRedRim, 8); });
  plain("IMAGE/VALL3020.BMP");
  plain("IMAGE/MESO1.BMP");
  plain("IMAGE/ZFIRE1.BMP");
  plain("IMAGE/ZFIRE2.BMP");
  drawn("IMAGE/BACK/Kiti01.BMP", 360, 360, paintStartBase);
  drawn("IMAGE/BACK/BBACK1S.BMP", 360, 480, paintStageOneFront);
  drawn("IMAGE/BACK/BBACK2S.BMP", 360, 480, paintStageTwoFront);
  drawn("IMAGE/BACK/BBACK3S.BMP", 360, 480, paintStageOneBack);
  drawn("IMAGE/BACK/BBACK4S.BMP", 360, 480, paintStageTwoBack);
  plain("IMAGE/BACK/BBACK5S.BMP");
  plain("IMAGE/BACK/BBACK6S.BMP");
  drawn("IMAGE/BACK/BBACK8S.BMP", 360, 480, paintMainStrip);
  drawn("IMAGE/TITLEC.BMP", 360, 480, paintTitle);
  drawn("IMAGE/PXCG1.BMP", 360, 480, paintEndingOne);
  drawn("IMAGE/PXCG2.BMP", 360, 480, paintEndingTwo);
  plain("IMAGE/LEVEL0.BMP");
  plain("IMAGE/LEVEL1.BMP");
  drawn("IMAGE/CONTINU1.BMP", 200, 100, paintContinuePanel);
  // The only entry outside IMAGE; Scene::picture prefixes IMAGE/ and so can never reach it.
  drawn("ICON/MAIN.BMP", 32, 32, paintIcon);
  return e;
}

// Paints into a fresh canvas of the entry's size; entries without a paint function get the
// placeholder plate, so every catalogue entry yields a picture.
Pixels render(const Entry& entry) {
  Canvas c(entry.w, entry.h);
  if (entry.paint)
    entry.paint(c);
  else
    paintPlaceholder(c);
  return c.finish();
}

// Renders and writes each entry in catalogue order and stops at the first failed write with status
// 1; files written before that stay on disk.
int writeAll(const std::string& dir) {
  namespace fs = std::filesystem;
  for (const Entry& entry : catalogue()) {
    fs::path path = fs::path(dir) / entry.path;
    std::error_code ec;
    // Creates IMAGE, IMAGE/ZAKU and the other subfolders as needed; the error code is dropped, so
    // success is judged only by writeFile's result.
    fs::create_directories(path.parent_path(), ec);
    if (!writeFile(path.string(), encodeBmp(render(entry)))) {
      std::fprintf(stderr, "picture_gen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

// ---- mock-up scenes for the sheet ------------------------------------------

// Keyed copy of a source rectangle, as the game draws every picture.
void blit(Pixels& dst, const Pixels& src, int sx, int sy, int w, int h, int dx, int dy) {
  // Copies the w by h rectangle at (sx, sy) of src to (dx, dy) of dst. Destination pixels outside
  // dst are skipped, so pictures may hang off the scene edges; the source rectangle must lie
  // inside src.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int tx = dx + x, ty = dy + y;
      if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h) continue;
      const std::uint8_t* c = src.at(sx + x, sy + y);
      // Pure black (0,0,0) is the transparent key: those pixels leave dst unchanged, and any other
      // colour overwrites it.
      if (c[0] || c[1] || c[2]) std::copy(c, c + 3, dst.at(tx, ty));
    }
}

// A 360x480 frame built by blitting pictures in call order, each later call landing on top;
// rendered pictures are cached by name, so a picture used many times is painted once.
class Scene {
 public:
  explicit Scene(const std::vector<Entry>& all) : all_(all) {
    px.w = 360;
    px.h = 480;
    // Starts all black, the same value the key uses.
    px.rgb.assign(360 * 480 * 3, 0);
  }
  // name is relative to IMAGE/, e.g. "ZAKU/SZAK1.BMP". The first call renders the matching entry
  // and stores it; the returned reference stays valid because std::map never moves its elements on
  // insert. An unknown name ends the program with status 1.
  const Pixels& picture(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    for (const Entry& e : all_)
      if (e.path == "IMAGE/" + name) return cache_[name] = render(e);
    std::fprintf(stderr, "picture_gen: no picture %s\n", name.c_str());
    std::exit(1);
  }
  void draw(const std::string& name, int dx, int dy) {
    const Pixels& p = picture(name);
    blit(px, p, 0, 0, p.w, p.h, dx, dy);
  }
  void cell(const std::string& name, int sx, int sy, int w, int h, int dx, int dy) {
    blit(px, picture(name), sx, sy, w, h, dx, dy);
  }
  // Two copies 480 apart cover the whole frame for any offset from 0 to 480: offset 300 puts them
  // at -180 and 300, and blit clips what falls outside.
  void tiled(const std::string& name, int offset) {
    draw(name, 0, offset - 480);
    draw(name, 0, offset);
  }
  // Forty streaks from the star columns of the panel atlas (x 139 + 3k, y 70, 3x10), with
  // rng.below(7) choosing the streak, at random positions; the same start gives the same sky.
  void stars(std::uint32_t start) {
    Rng rng(start);
    for (int i = 0; i < 40; ++i) cell("MYMY.BMP", 139 + 3 * rng.below(7), 70, 3, 10, rng.below(360), rng.below(480));
  }
  void score(const char* digits) {
    // Big digits are 20-pixel cells of SUJI09_2, digit d at x 20d. The first digit lands at x -20
    // and is clipped away entirely, so the visible digits begin at x 0.
    for (int k = 0; digits[k]; ++k) cell("SUJI09_2.BMP", 20 * (digits[k] - '0'), 0, 20, 25, -20 + 20 * k, 0);
    const char* hi = "000123400";
    for (int k = 0; hi[k]; ++k) cell("MYMY.BMP", 8 + 7 * (hi[k] - '0'), 70, 7, 10, 160 + 10 * k, 6);
    cell("MYMY.BMP", 200, 70, 24, 10, 255, 6);
    // Three tiny digits 0, 0 and 3, as k == 2 swaps in digit 3.
    for (int k = 0; k < 3; ++k) cell("MYMY.BMP", 8 + 7 * (k == 2 ? 3 : 0), 70, 7, 10, 280 + 10 * k, 6);
  }
  // The flame cell goes down first so the ship, the 60x70 cell at x 180 of its sheet, sits over
  // it.
  void ship(int x, int y) {
    cell("MYME1F1.BMP", 0, 0, 60, 80, x, y);
    cell("MYME1.BMP", 180, 0, 60, 70, x, y);
  }
  Pixels px;

 private:
  const std::vector<Entry>& all_;
  std::map<std::string, Pixels> cache_;
};

// What a player sees mid-stage, put together from the pictures the way the
// game layers them, so the set can be judged in play.
std::vector<std::pair<std::string, Pixels>> mockScenes() {
  // Both scenes hold only a reference to this catalogue, so it must outlive them.
  std::vector<Entry> all = catalogue();
  Scene one(all);
  // Layers run back to front: nebula strip, stars, far and near strip tiles, then enemies,
  // effects, shots, the ship and the score on top.
  one.tiled("BACK/BBACK8S.BMP", 300);
  one.stars(0x51u);
  one.tiled("BACK/BBACK3S.BMP", 120);
  one.tiled("BACK/BBACK1S.BMP", 200);
  one.draw("ZAKU/SZAK2.BMP", 40, 70);
  one.draw("ZAKU/SZAK1.BMP", 240, 40);
  one.draw("ZAKU/SZAK3.BMP", 150, 120);
  // Fifth frame of the burst sheet (x 320 = 4 x 80).
  one.cell("ZBAK2B.BMP", 320, 0, 80, 80, 250, 150);
  one.draw("COIN1.BMP", 272, 240);
  // Every fourth spin frame (x = 20 * 4k) for six bullets, with alternate ones dropped 14 pixels.
  for (int k = 0; k < 6; ++k) one.cell("VAL20241.BMP", 20 * (k * 4), 0, 20, 20, 100 + 26 * k, 230 + (k % 2) * 14);
  one.draw("VALL301.BMP", 70, 170);
  one.draw("VALL301.BMP", 80, 200);
  one.draw("SFLH6.BMP", 150, 300);
  one.draw("RAY2.BMP", 162, 330);
  one.draw("RAY2.BMP", 178, 330);
  one.draw("FLHST12.BMP", 145, 355);
  one.ship(150, 370);
  one.score("000012340");

  Scene two(all);
  two.tiled("BACK/BBACK8S.BMP", 100);
  two.stars(0x52u);
  two.tiled("BACK/BBACK4S.BMP", 330);
  two.tiled("BACK/BBACK2S.BMP", 60);
  two.draw("BOSS/BOSS71_1.BMP", -70, -60);
  for (int k = 0; k < 8; ++k) two.cell("VAL20241.BMP", 20 * (k * 3), 0, 20, 20, 160 + (k % 4) * 24 - 36, 290 + (k / 4) * 24);
  for (int k = 0; k < 4; ++k) two.draw("VALL301.BMP", 40 + 6 * k, 250 + 32 * k);
  two.draw("VAL40L2.BMP", 250, 300);
  // Left half of laser frame 8, the 120-pixel column the game shows at one time.
  two.cell("MYRCL58G.BMP", 0, 0, 120, 280, 60, 190);
  two.draw("RPANEL3R.BMP", 150, 200);
  // Second blast of the big-blast sheet (x 160).
  two.cell("BBAK1B.BMP", 160, 0, 160, 160, 180, 40);
  two.draw("FLW1_3.BMP", 120, 310);
  two.draw("FBOM1.BMP", 40, 320);
  two.ship(150, 360);
  two.score("002345670");
  return {{"in play, stage one (mock-up)", one.px}, {"in play, stage two (mock-up)", two.px}};
}

// Every drawn picture over a checkerboard (so the keyed black shows as
// holes), small ones doubled, each labelled with its file name.
int writeSheet(const std::string& file, const std::string& only, int extraZoom) {
  // Each picture to lay out, with its label and integer magnification.
  struct Item {
    std::string name;
    Pixels px;
    int zoom;
  };
  std::vector<Item> items;
  // The mock-ups are included only on an unfiltered sheet.
  if (only.empty())
    for (auto& [name, px] : mockScenes()) items.push_back({name, px, 1});
  for (const Entry& entry : catalogue()) {
    // Placeholder entries are left off the sheet.
    if (!entry.paint) continue;
    std::string name = entry.path;
    if (!only.empty() && name.find(only) == std::string::npos) continue;
    // Drops the leading folder: IMAGE/ZAKU/SZAK1.BMP is labelled ZAKU/SZAK1.BMP.
    name = name.substr(name.find('/') + 1);
    // Zoom comes from the larger side: up to 64 gives 3, up to 128 gives 2, otherwise 1. COIN1 at
    // 30x30 shows at 90x90, while ZBAK6B at 400x40 stays at 1; the optional ZOOM argument
    // multiplies this.
    int zoom = std::max(entry.w, entry.h) <= 64 ? 3 : (std::max(entry.w, entry.h) <= 128 ? 2 : 1);
    zoom *= extraZoom;
    items.push_back({name, render(entry), zoom});
  }
  int maxW = 0;
  for (const Item& it : items) maxW = std::max(maxW, it.px.w * it.zoom);
  // The sheet is at least 1560 wide, and wider when the widest zoomed item plus margins needs
  // more.
  const int sheetW = std::max(1560, maxW + 20), pad = 10, label = 14;
  std::vector<std::pair<int, int>> at;
  int x = pad, y = pad, rowH = 0;
  for (const Item& it : items) {
    // Items flow left to right and wrap when the next would cross the right margin. Each slot is
    // at least 60 wide so short labels fit, its height includes the 14-pixel label strip, and rowH
    // tracks the tallest slot so the next row clears it.
    int w = std::max(it.px.w * it.zoom, 60), h = it.px.h * it.zoom + label;
    if (x + w + pad > sheetW) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    at.push_back({x, y});
    x += w + pad;
    rowH = std::max(rowH, h);
  }
  // Height is known only after the layout pass, so the surface is created afterwards.
  const int sheetH = y + rowH + pad;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  setFace(cr, Face::Sans, 11);
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    int ox = at[i].first, oy = at[i].second;
    int w = it.px.w * it.zoom, h = it.px.h * it.zoom;
    // 8-pixel checks alternate by the parity of cx/8 + cy/8; the last row and column are trimmed
    // to the zoomed image size.
    for (int cy = 0; cy < h; cy += 8)
      for (int cx = 0; cx < w; cx += 8) {
        double v = ((cx / 8 + cy / 8) & 1) ? 0.55 : 0.42;
        cairo_set_source_rgb(cr, v, v, v);
        cairo_rectangle(cr, ox + cx, oy + cy, std::min(8, w - cx), std::min(8, h - cy));
        cairo_fill(cr);
      }
    // Keyed pixels become alpha 0 and the rest alpha 0xFF; at full or zero alpha, cairo's
    // premultiplied ARGB32 equals the plain colour, so no channel scaling is needed.
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, it.px.w, it.px.h);
    // flush before writing the buffer directly and mark_dirty after, as cairo requires for direct
    // pixel access.
    cairo_surface_flush(img);
    auto* d = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(img));
    // Stride is in bytes and may exceed 4 * width, so rows are addressed in stride / 4 words.
    int stride = cairo_image_surface_get_stride(img) / 4;
    for (int py = 0; py < it.px.h; ++py)
      for (int px = 0; px < it.px.w; ++px) {
        const std::uint8_t* c = it.px.at(px, py);
        bool key = !c[0] && !c[1] && !c[2];
        d[py * stride + px] = key ? 0u : (0xFF000000u | c[0] << 16 | c[1] << 8 | c[2]);
      }
    cairo_surface_mark_dirty(img);
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, it.zoom, it.zoom);
    cairo_set_source_surface(cr, img, 0, 0);
    // Nearest filtering keeps the zoomed pixels square instead of blurred.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
    // Labels read e.g. "COIN1.BMP x3"; the baseline sits 11 pixels under the image, inside the
    // label strip.
    std::string text = it.name + (it.zoom > 1 ? " x" + std::to_string(it.zoom) : "");
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, ox, oy + h + 11);
    cairo_show_text(cr, text.c_str());
  }
  cairo_destroy(cr);
  // Only the PNG write is checked; a failure returns 1.
  cairo_status_t st = cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "picture_gen: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace pic

int main(int argc, char** argv) {
  // --sheet needs at least the file name; TEXT and ZOOM are optional positional arguments after
  // it.
  if (argc >= 3 && std::string(argv[1]) == "--sheet")
    return pic::writeSheet(argv[2], argc >= 4 ? argv[3] : "", argc >= 5 ? std::atoi(argv[4]) : 1);
  // Any other form, including a single argument starting with '-', prints usage and returns 2.
  if (argc == 2 && argv[1][0] != '-') return pic::writeAll(argv[1]);
  std::fprintf(stderr, "usage: picture_gen DATA_DIR | picture_gen --sheet FILE.png [TEXT]\n");
  return 2;
}
