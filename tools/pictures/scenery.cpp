// Backgrounds, the start base, title, ending pictures, panels and digits.
// Strip tiles are drawn on a torus: every feature is also drawn one tile
// above and below, so the top edge meets the bottom edge.

#include <algorithm>
#include <cmath>

#include "tools/pictures/art.h"

namespace pic {
namespace {

// Panel plate fill and its darker low colour, the gold used for headings and the pale frame line.
const Rgb kPlate = rgb8(22, 30, 84), kPlateLo = rgb8(16, 20, 52);
const Rgb kGold = rgb8(255, 214, 90), kGoldLo = rgb8(200, 120, 30);
const Rgb kFrame = rgb8(120, 150, 230);

// Adds a closed rounded rectangle as a new sub-path, corners drawn clockwise from the top right;
// new_sub_path keeps it from joining any current point. r should not exceed half of w or h.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A solid plate: panels must not let the frame behind show through.
void plate(cairo_t* cr, double x, double y, double w, double h) {
  // Three layers: a filled body, a 2-pixel frame inset by 2 and a thin inner line inset by 5, each
  // with a smaller corner radius so the curves stay parallel.
  roundedRect(cr, x, y, w, h, 8);
  metalFill(cr, y, y + h, kPlate, kPlateLo, rgb8(40, 50, 110), 0);
  roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 7);
  setRgb(cr, kFrame);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  roundedRect(cr, x + 5, y + 5, w - 10, h - 10, 5);
  setRgb(cr, rgb8(50, 64, 140));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Draws f three times, one tile height apart, so it wraps top to bottom.
template <typename F>
void wrapped(cairo_t* cr, double tileH, F f) {
  // With k = -1, 0 and 1, a feature at y 472 of radius 10 is also drawn at -8, so the part cut off
  // at the bottom reappears at the top.
  for (int k = -1; k <= 1; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 0, k * tileH);
    f();
    cairo_restore(cr);
  }
}

// Nine vertices at even angles, the radius jittered between 0.75 and 1.1 of r, then three darker
// craters within half the radius. Each call consumes rng draws, so repeating a shape needs a
// reseeded rng.
void rock(cairo_t* cr, Rng& rng, double cx, double cy, double r, Rgb hi, Rgb lo) {
  std::vector<double> pts;
  int n = 9;
  for (int k = 0; k < n; ++k) {
    double a = k * 2 * M_PI / n, rr = r * rng.range(0.75, 1.1);
    pts.push_back(cx + std::cos(a) * rr);
    pts.push_back(cy + std::sin(a) * rr);
  }
  polygon(cr, pts);
  diagonalFill(cr, cx - r, cy - r, cx + r, cy + r, hi, lo, scale(lo, 0.6), 1.5);
  for (int k = 0; k < 3; ++k) {
    double a = rng.range(0, 2 * M_PI), d = r * rng.range(0, 0.5), cr_ = r * rng.range(0.12, 0.25);
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, cr_, 0, 2 * M_PI);
    setRgb(cr, scale(lo, 0.8));
    cairo_fill(cr);
  }
}

// Across the strip by golden-ratio steps, so scattered features never bunch
// on one side.
double spreadX(int i, Rng& rng) {
  // Step i is i times the golden-ratio fraction plus a small jitter, wrapped into 0..1 and mapped
  // to x 20..340: i = 1 lands between about 218 and 243 and i = 2 between 95 and 121, so
  // successive items alternate across the strip.
  return 20 + 320 * std::fmod(i * 0.6180339887 + rng.range(0, 0.08), 1.0);
}

void starDots(cairo_t* cr, Rng& rng, double x0, double y0, double w, double h, int n) {
  for (int i = 0; i < n; ++i) {
    double x = x0 + rng.range(0, w), y = y0 + rng.range(0, h);
    double b = rng.range(0.5, 1.0);
    setRgb(cr, mix(rgb8(150, 170, 255), rgb8(255, 255, 255), b));
    // About 15 in 100 stars get the larger radius.
    double s = rng.unit() < 0.15 ? 1.4 : 0.8;
    cairo_arc(cr, x, y, s, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

}  // namespace

// ---- strips ----------------------------------------------------------------

void paintMainStrip(Canvas& c) {
  // Deep nebula, opaque everywhere; the falling stars are drawn over it.
  std::vector<TileNoise> octaves, detail;
  // Four octaves from 120-pixel cells down to 15 shape the clouds, and three finer ones give
  // detail; distinct start values keep the two fields unrelated.
  for (int cell : {120, 60, 30, 15}) octaves.emplace_back(c.w, c.h, cell, 0xA000u + cell);
  for (int cell : {60, 20, 10}) detail.emplace_back(c.w, c.h, cell, 0xB000u + cell);
  // Pixels are written directly into the surface between beginPixels and endPixels; the
  // cairo-drawn stars come after endPixels.
  c.beginPixels();
  std::uint32_t* d = c.data();
  const int stride = c.stride32();
  const Rgb deep = rgb8(16, 18, 44), violet = rgb8(74, 34, 104), teal = rgb8(30, 96, 120);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      double n = fractal(octaves, x, y), m = fractal(detail, x, y);
      // cloud is 0 at n = 0.38 and reaches 1 near 0.765; squaring keeps thin cloud near the deep
      // colour: n = 0.57 gives 0.494 and a violet share of 0.244.
      double cloud = std::clamp((n - 0.38) * 2.6, 0.0, 1.0);
      Rgb col = mix(deep, violet, cloud * cloud);
      // Teal appears only inside cloud, from m = 0.55 up to full at about 0.88, capped at 70%.
      col = mix(col, teal, std::clamp((m - 0.55) * 3.0, 0.0, 1.0) * cloud * 0.7);
      // Detail then scales brightness from 0.85 to 1.15 as m goes from 0 to 1.
      col = scale(col, 0.85 + 0.3 * m);
      auto ch = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255); };
      d[y * stride + x] = 0xFF000000u | ch(col.r) << 16 | ch(col.g) << 8 | ch(col.b);
    }
  c.endPixels();
  Rng rng(0xC0FFEEu);
  starDots(c.cr, rng, 0, 0, c.w, c.h, 120);  // distant, still stars; whole tile, so no seam
}

void paintStageOneBack(Canvas& c) {
  // Asteroid field streaming past below the station.
  Rng rng(0x0A57u);
  for (int i = 0; i < 9; ++i) {
    // Rock 0 is pinned at y 472, so at least one rock straddles the seam.
    double x = spreadX(i, rng), y = i ? rng.range(0, 480) : 472, r = rng.range(7, 26);
    // Each rock keeps its own shape seed, and the lambda reseeds from it on every one of wrapped's
    // three calls, so the copies above and below match the middle one exactly.
    std::uint32_t start = rng.next();
    wrapped(c.cr, 480, [&] {
      Rng shape(start);
      rock(c.cr, shape, x, y, r, rgb8(150, 130, 112), rgb8(60, 48, 46));
    });
  }
}

namespace {

// Blue panel with an 8-pixel cell grid; lines sit on half pixels so 1-pixel strokes stay sharp,
// and they are stroked together in one call.
void solarWing(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  metalFill(cr, y, y + h, rgb8(60, 90, 190), rgb8(24, 36, 100), rgb8(140, 150, 180), 1.5);
  cairo_set_line_width(cr, 1);
  setRgb(cr, rgb8(110, 140, 230));
  for (double gx = x + 8; gx < x + w - 1; gx += 8) {
    cairo_move_to(cr, gx + 0.5, y + 1);
    cairo_line_to(cr, gx + 0.5, y + h - 1);
  }
  for (double gy = y + 8; gy < y + h - 1; gy += 8) {
    cairo_move_to(cr, x + 1, gy + 0.5);
    cairo_line_to(cr, x + w - 1, gy + 0.5);
  }
  cairo_stroke(cr);
}

}  // namespace

void paintStageOneFront(Canvas& c) {
  // The orbital station's frame: lattice girders down both edges, cross
  // beams, solar wings and a docking module, all open to the layers below.
  cairo_t* cr = c.cr;
  for (int s = 0; s < 2; ++s) {
    // Left girder from x 6 and right from 318, each 36 wide, with 7-wide rails at both edges.
    double x0 = s ? 318 : 6, x1 = x0 + 36;
    for (double rx : {x0, x1 - 7}) {
      cairo_rectangle(cr, rx, 0, 7, 480);
      linearFill3(cr, rx, 0, rx + 7, 0, rgb8(90, 94, 115), rgb8(200, 204, 224), rgb8(76, 82, 107),
                  0.4);
    }
    cairo_set_line_width(cr, 3);
    setRgb(cr, rgb8(100, 106, 130));
    // X-bracing in 40-pixel bays; 480 is twelve bays, so the pattern meets itself at the seam.
    for (double y = 0; y < 480; y += 40) {
      cairo_move_to(cr, x0 + 3, y);
      cairo_line_to(cr, x1 - 3, y + 40);
      cairo_move_to(cr, x1 - 3, y);
      cairo_line_to(cr, x0 + 3, y + 40);
    }
    cairo_stroke(cr);
    for (double y = 0; y <= 480; y += 40) {  // the plate at 0 also closes the bottom
      cairo_rectangle(cr, x0, y - 2, 36, 4);
      setRgb(cr, rgb8(150, 156, 178));
      cairo_fill(cr);
    }
    // Red marker lights every 80 pixels from y 20, set on the side of each girder facing the
    // middle.
    for (double y = 20; y < 480; y += 80) glowHalo(cr, s ? x0 - 3 : x1 + 3, y, 5, rgb8(255, 80, 60), 1);
  }
  // solar wings off the girders
  solarWing(cr, 46, 40, 64, 48);
  solarWing(cr, 250, 300, 64, 48);
  // Stubs joining the wings to the girders; y picks the side, x 42 for the upper wing and 310 for
  // the lower.
  for (double y : {64.0, 324.0}) {
    double x = y < 100 ? 42 : 310;
    cairo_rectangle(cr, std::min(x, x - 6), y - 3, 10, 6);
    setRgb(cr, rgb8(150, 156, 178));
    cairo_fill(cr);
  }
  // Cross beams at 150 and 470; the one at 470 runs past 480, which wrapped carries to the top.
  for (double y : {150.0, 470.0})
    wrapped(cr, 480, [&] {
      cairo_rectangle(cr, 42, y, 276, 12);
      metalFill(cr, y, y + 12, rgb8(170, 176, 196), rgb8(70, 74, 96), rgb8(36, 40, 66), 1);
      for (double x = 70; x < 300; x += 40) glowHalo(cr, x, y + 6, 4, rgb8(120, 230, 255), 1);
    });
  // a docking module off the right girder
  polygon(cr, {262, 206, 318, 206, 318, 262, 262, 262, 250, 250, 250, 218});
  metalPanels(cr, 206, 262, rgb8(190, 196, 214), rgb8(80, 86, 110), rgb8(36, 40, 66), 1.5, 14);
  cairo_rectangle(cr, 268, 214, 30, 8);
  setRgb(cr, rgb8(255, 210, 90));
  cairo_fill(cr);
  glowHalo(cr, 252, 234, 5, rgb8(120, 255, 140), 1);
}

void paintStageTwoBack(Canvas& c) {
  // Drifting violet crystal shards.
  Rng rng(0xC257u);
  for (int i = 0; i < 11; ++i) {
    // Shard 0 is pinned at y 476 so one always crosses the seam; x, y, r and a are drawn before
    // the lambda, so all three copies match.
    double x = spreadX(i, rng), y = i ? rng.range(0, 480) : 476, r = rng.range(6, 20);
    double a = rng.range(0, M_PI);
    wrapped(c.cr, 480, [&] {
      cairo_save(c.cr);
      cairo_translate(c.cr, x, y);
      cairo_rotate(c.cr, a);
      // A diamond 1.6r tall and 0.6r out to each side, rotated by a, with a bright centre line
      // along its length.
      polygon(c.cr, {0, -r * 1.6, r * 0.6, 0, 0, r * 1.6, -r * 0.6, 0});
      metalFill(c.cr, -r, r, rgb8(210, 160, 255), rgb8(80, 40, 150), rgb8(40, 20, 80), 1.2);
      cairo_move_to(c.cr, 0, -r * 1.6);
      cairo_line_to(c.cr, 0, r * 1.6);
      setRgb(c.cr, rgb8(240, 220, 255));
      cairo_set_line_width(c.cr, 1);
      cairo_stroke(c.cr);
      cairo_restore(c.cr);
    });
  }
}

void paintStageTwoFront(Canvas& c) {
  // Walls of the enemy citadel: ribbed conduits down both edges with vents.
  cairo_t* cr = c.cr;
  for (int s = 0; s < 2; ++s) {
    // Left wall at x 0 and right wall at 322, each 38 wide.
    double x0 = s ? 322 : 0, w = 38;
    cairo_rectangle(cr, x0, 0, w, 480);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + w, 0);
    Rgb a = rgb8(96, 40, 90), b = rgb8(40, 18, 44);
    // The stops swap for the right wall, so each wall is brightest at the screen edge and darkest
    // toward the middle.
    cairo_pattern_add_color_stop_rgb(g, s ? 1 : 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, s ? 0 : 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Ribs every 24 pixels, twenty per tile, so they continue across the seam.
    for (double y = 0; y < 480; y += 24)
      seam(cr, x0, y, x0 + w - 1, y, rgb8(30, 16, 34), rgb8(140, 70, 130));
    // Vents at y 60, 220 and 380, straddling the inner edge of each wall.
    for (double y = 60; y < 480; y += 160) {
      double vx = s ? x0 - 10 : x0 + w - 6;
      cairo_rectangle(cr, vx, y, 16, 40);
      metalFill(cr, y, y + 40, rgb8(120, 60, 110), rgb8(50, 24, 54), rgb8(30, 14, 34), 1.5);
      glowHalo(cr, vx + 8, y + 20, 7, rgb8(255, 90, 200), 1);
    }
  }
  // floating pylons, one across the seam
  for (double py : {230.0, 450.0})
    wrapped(cr, 480, [&] {
      // The pylon at 450 sits at x 110 and reaches y 510, so wrapped repeats it at the top; the
      // one at 230 sits at x 240.
      double px = py > 300 ? 110 : 240;
      polygon(cr, {px, py, px + 20, py + 20, px, py + 60, px - 20, py + 20});
      metalFill(cr, py, py + 60, rgb8(150, 70, 140), rgb8(50, 20, 60), rgb8(30, 14, 34), 1.5);
      glowHalo(cr, px, py + 25, 6, rgb8(255, 120, 220), 1);
    });
}

// Deck: an octagon 360 tall with seams every 30 pixels and two lengthwise seams at x 100 and 260.
void paintStartBase(Canvas& c) {
  cairo_t* cr = c.cr;
  // deck
  polygon(cr, {70, 0, 290, 0, 330, 60, 330, 320, 290, 360, 70, 360, 30, 320, 30, 60});
  metalFill(cr, 0, 360, rgb8(120, 128, 146), rgb8(74, 80, 100), rgb8(36, 40, 62), 2);
  for (double y = 30; y < 360; y += 30) seam(cr, 34, y, 326, y, rgb8(50, 54, 76), rgb8(150, 158, 178));
  for (double x : {100.0, 260.0}) seam(cr, x, 4, x, 356, rgb8(50, 54, 76), rgb8(150, 158, 178));
  // runway from the pad up the deck
  cairo_rectangle(cr, 150, 0, 60, 280);
  setRgb(cr, rgb8(58, 62, 82));
  cairo_fill(cr);
  for (double y = 10; y < 270; y += 30) {
    cairo_rectangle(cr, 178, y, 4, 16);
    setRgb(cr, rgb8(240, 240, 210));
    cairo_fill(cr);
  }
  for (double y = 6; y < 280; y += 22) {
    glowHalo(cr, 146, y, 3.5, rgb8(120, 220, 255), 1);
    glowHalo(cr, 214, y, 3.5, rgb8(120, 220, 255), 1);
  }
  // launch pad under the ship's start spot (150..210, 280..350)
  cairo_arc(cr, 180, 315, 38, 0, 2 * M_PI);
  // Pad disc of radius 38 centred under the start spot, shaded over its vertical extent 277..353,
  // then ringed in yellow at 32 with eight orange lights on its rim at 45-degree steps.
  metalFill(cr, 277, 353, rgb8(92, 96, 116), rgb8(60, 64, 84), rgb8(36, 40, 62), 2);
  cairo_arc(cr, 180, 315, 32, 0, 2 * M_PI);
  setRgb(cr, rgb8(255, 200, 40));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4;
    glowHalo(cr, 180 + std::cos(a) * 38, 315 + std::sin(a) * 38, 3.5, rgb8(255, 120, 60), 1);
  }
  // hazard stripes along both deck edges
  for (int s = 0; s < 2; ++s) {
    double x = s ? 300 : 40;
    // Stripe colour alternates with the parity of y / 16: y 70 gives 4 and the dark colour, y 86
    // gives 5 and yellow.
    for (double y = 70; y < 300; y += 16) {
      polygon(cr, {x, y, x + 20, y, x + 20, y + 8, x, y + 8});
      setRgb(cr, (static_cast<int>(y / 16) % 2) ? rgb8(255, 200, 40) : rgb8(40, 40, 56));
      cairo_fill(cr);
    }
  }
  setFace(cr, Face::SansBold, 22);
  banner(cr, "K-01", 100, 330, rgb8(230, 236, 250), rgb8(170, 180, 210), rgb8(40, 44, 70), 2);
}

// ---- title and ending ------------------------------------------------------

namespace {

// Vertical gradient over the whole canvas, then 140 star dots from a seeded rng, so the same start
// gives the same sky.
void spaceBackdrop(Canvas& c, std::uint32_t start, Rgb top, Rgb bottom) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Rng rng(start);
  starDots(cr, rng, 0, 0, c.w, c.h, 140);
}

// The atmosphere halo, slightly larger than the disc, goes down first; the radial gradient's inner
// circle is offset up and left, making that side the lit one.
void planet(cairo_t* cr, double cx, double cy, double r, Rgb lit, Rgb dark, Rgb air) {
  glowHalo(cr, cx, cy, r * 1.08, air, 1.0);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.5, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Shifting by 30k and 35k puts point (30, 35) of the ship drawing on (cx, cy) at scale k. The
// flames are drawn first so the hull covers their roots.
void bigShip(cairo_t* cr, double cx, double cy, double k, bool flame) {
  cairo_save(cr);
  cairo_translate(cr, cx - 30 * k, cy - 35 * k);
  cairo_scale(cr, k, k);
  if (flame)
    for (int s : {-1, 1}) drawEngineFlame(cr, 30 + s * 6, 62, 22);
  drawPlayerShip(cr);
  cairo_restore(cr);
}

}  // namespace

void paintTitle(Canvas& c) {
  cairo_t* cr = c.cr;
  spaceBackdrop(c, 0x717Eu, rgb8(18, 16, 48), rgb8(40, 20, 70));
  // Centre 560 and radius 250 put most of the planet below the 480-pixel frame, leaving only its
  // upper arc from about y 310.
  planet(cr, 180, 560, 250, rgb8(90, 120, 210), rgb8(20, 24, 70), rgb8(120, 180, 255));
  bigShip(cr, 180, 250, 1.9, true);
  // logo
  setFace(cr, Face::SansBold, 36);
  cairo_save(cr);
  // Translate, then squeeze: the logo is drawn at x 0, so narrowing it to 86% keeps it centred on
  // 180.
  cairo_translate(cr, 180, 0);
  cairo_scale(cr, 0.86, 1.0);
  banner(cr, "KESTRAVOLDEN", 0, 92, rgb8(255, 255, 255), rgb8(120, 180, 255), rgb8(20, 24, 80), 5);
  cairo_restore(cr);
  setFace(cr, Face::SansBold, 14);
  banner(cr, "S H O O T I N G   G A M E", 180, 118, kGold, kGoldLo, rgb8(50, 20, 20), 3);
  // key help on a solid plate
  plate(cr, 14, 352, 332, 112);
  setFace(cr, Face::SansBold, 15);
  plainText(cr, "PRESS ENTER TO START", 180, 376, kGold);
  // key in gold, what it does in pale blue
  setFace(cr, Face::Sans, 11);
  const std::vector<std::vector<std::pair<const char*, const char*>>> lines = {
      {{"K", "keyboard"}, {"M", "mouse"}, {"O", "invincible"}},
      {{"Arrows", "move"}, {"N C V B Shift Ctrl M", "fire"}},
      {{"S", "pause"}, {"T", "title"}, {"ESC", "quit"}}};
  // Each row is measured first: every pair adds its key, a space, its meaning and a 16-pixel gap,
  // and the last gap is taken back when centring. Pairs measuring 60, 50 and 70 give a total of
  // 228 and a start at 180 - 212 / 2 = 74.
  for (size_t i = 0; i < lines.size(); ++i) {
    double total = 0;
    for (const auto& [key, what] : lines[i])
      total += textWidth(cr, key) + textWidth(cr, " ") + textWidth(cr, what) + 16;
    double x = 180 - (total - 16) / 2, y = 398 + 18 * i;
    for (const auto& [key, what] : lines[i]) {
      setRgb(cr, kGold);
      cairo_move_to(cr, x, y);
      cairo_show_text(cr, key);
      x += textWidth(cr, key) + textWidth(cr, " ");
      setRgb(cr, rgb8(200, 215, 255));
      cairo_move_to(cr, x, y);
      cairo_show_text(cr, what);
      x += textWidth(cr, what) + 16;
    }
  }
}

namespace {

// A lit world filling the circle (cx,cy,r): oceans, land and cloud from
// noise, brightest toward the sun, with an opaque atmosphere band whose
// colour (not cover) fades, so its edge stays clean when keyed.
void worldPixels(Canvas& c, double cx, double cy, double r, double sunX, double sunY,
                 std::uint32_t start) {
  std::vector<TileNoise> land, cloud;
  for (int cell : {120, 60, 30, 15}) land.emplace_back(c.w, c.h, cell, start + cell);
  for (int cell : {60, 30, 15}) cloud.emplace_back(c.w, c.h, cell, start * 3 + cell);
  c.beginPixels();
  std::uint32_t* d = c.data();
  const int stride = c.stride32();
  // Width in pixels of the atmosphere band outside the disc.
  const double band = 12;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      // Distance is taken from the pixel centre; pixels more than r + band away are left
      // untouched, so the sky there stays black and keyed.
      double dist = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (dist > r + band) continue;
      // Sunlight falls off linearly, reaching zero 420 pixels from the sun point.
      double sun = std::clamp(1.0 - std::hypot(x - sunX, y - sunY) / 420.0, 0.0, 1.0);
      Rgb col;
      if (dist > r) {
        // t runs from 0 at the disc edge to 1 at the band's outer edge, fading the sun-tinted air
        // toward dark blue while every pixel stays opaque.
        double t = (dist - r) / band;
        col = mix(mix(rgb8(140, 200, 255), rgb8(255, 190, 120), sun), rgb8(20, 28, 80), t);
      } else {
        // Noise is sampled at scaled coordinates (land at y x1.6, clouds at x x0.7 and y x2.2),
        // which flattens features into sideways streaks. Above 0.55 is land, shading toward brown;
        // below that is ocean.
        double n = fractal(land, x, y * 1.6), k = fractal(cloud, x * 0.7, y * 2.2);
        col = n > 0.55 ? mix(rgb8(70, 110, 60), rgb8(150, 130, 90), (n - 0.55) * 4)
                       : mix(rgb8(16, 40, 110), rgb8(30, 80, 160), n * 1.6);
        col = mix(col, rgb8(235, 240, 250), std::clamp((k - 0.55) * 3.5, 0.0, 0.9));
        // Light ranges from 0.35 in shadow to 1.25 at the sun point; within 18 pixels of the edge,
        // up to 60% of a pale blue rim is mixed in.
        double light = 0.35 + 0.9 * sun;
        col = scale(col, light);
        double rim = std::clamp(1 - (r - dist) / 18.0, 0.0, 1.0);
        col = mix(col, rgb8(150, 200, 255), rim * 0.6);
      }
      // Each channel has a floor of 16/255, so no painted pixel can equal the pure black key and
      // punch a hole.
      auto ch = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(v, 16 / 255.0, 1.0) * 255);
      };
      d[y * stride + x] = 0xFF000000u | ch(col.r) << 16 | ch(col.g) << 8 | ch(col.b);
    }
  c.endPixels();
}

// A trapezoid w wide at y0 that narrows to 2 pixels at y1, filled with a gradient fading from warm
// white to translucent blue.
void contrail(cairo_t* cr, double x, double y0, double y1, double w) {
  cairo_move_to(cr, x - w / 2, y0);
  cairo_line_to(cr, x + w / 2, y0);
  cairo_line_to(cr, x + 1, y1);
  cairo_line_to(cr, x - 1, y1);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 0.5, 0.75, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.3, 0.7, 0.6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void paintEndingOne(Canvas& c) {
  // Back over the home world at sunrise; the sky stays black so the falling
  // stars show through.
  cairo_t* cr = c.cr;
  // Centre 1060 and radius 680 leave only the top of the world in frame, its edge at y 380 and the
  // air band from 368; the sun point at 280,384 sits on that horizon beside the puff drawn at
  // 280,382.
  worldPixels(c, 180, 1060, 680, 280, 384, 0xE0D1u);
  puff(cr, 280, 382, 24, rgb8(255, 252, 235), rgb8(255, 190, 90), 0.6, 0);
  glint(cr, 280, 382, 170, 2.5, rgb8(255, 245, 210));
  glint(cr, 280, 382, 46, 5, rgb8(255, 255, 240));
  // Two trails 9.6 pixels either side of x 130, the engine offset of 6 scaled by 1.6, running from
  // below the ship down to the horizon.
  for (int s : {-1, 1}) contrail(cr, 130 + s * 6 * 1.6, 262, 380, 5);
  bigShip(cr, 130, 210, 1.6, true);
  plate(cr, 40, 420, 280, 44);
  setFace(cr, Face::SansBold, 18);
  plainText(cr, "MISSION COMPLETE", 180, 449, kGold);
}

void paintEndingTwo(Canvas& c) {
  // The fighter comes home to its carrier beside a ringed giant.
  cairo_t* cr = c.cr;
  // The ring is split into halves: the back half goes down before the planet, which covers it, and
  // the front half after, crossing the disc. Each path is built under the tilt and squash, and
  // restore runs before stroking, so the 5-pixel line width is not squashed.
  cairo_save(cr);
  cairo_translate(cr, 250, 150);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1, 0.28);
  cairo_arc(cr, 0, 0, 150, M_PI, 2 * M_PI);  // back half of the ring
  cairo_restore(cr);
  setRgb(cr, rgb8(200, 170, 130));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  planet(cr, 250, 150, 90, rgb8(240, 190, 130), rgb8(90, 40, 34), rgb8(255, 170, 110));
  // Four bands clipped to the disc; save and restore around each pass keep the clip from
  // accumulating.
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_arc(cr, 250, 150, 90, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_rectangle(cr, 150, 100 + k * 26, 200, 8);
    setRgb(cr, rgb8(170, 110, 80), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 250, 150);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1, 0.28);
  cairo_arc(cr, 0, 0, 150, 0, M_PI);  // front half
  cairo_restore(cr);
  setRgb(cr, rgb8(230, 200, 160));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);

  // the carrier, bow to the right
  polygon(cr, {-10, 292, 120, 270, 280, 274, 350, 296, 366, 312, 350, 330, 280, 352, 120, 356,
               -10, 344});
  // The hull starts off the left edge at x -10 and ends in a bow point at 366, past the right
  // edge; the panel shading spans its 270..356 height.
  metalPanels(cr, 270, 356, rgb8(214, 222, 238), rgb8(90, 100, 130), rgb8(26, 30, 58), 2, 14);
  cairo_rectangle(cr, 0, 306, 330, 12);
  setRgb(cr, rgb8(60, 66, 96));
  cairo_fill(cr);
  // Deck lights every 22 pixels along the centre stripe.
  for (double x = 10; x < 330; x += 22) glowHalo(cr, x, 312, 4, rgb8(120, 230, 255), 1);
  polygon(cr, {150, 262, 210, 262, 222, 290, 140, 290});
  metalFill(cr, 262, 290, rgb8(230, 236, 248), rgb8(120, 130, 160), rgb8(26, 30, 58), 2);
  cairo_rectangle(cr, 156, 270, 58, 5);
  setRgb(cr, rgb8(140, 230, 255));
  cairo_fill(cr);
  // Engine glows at the stern, partly off the left edge.
  for (double y : {300.0, 324.0}) glowHalo(cr, -4, y, 12, rgb8(120, 200, 255), 1);
  glowHalo(cr, 358, 312, 5, rgb8(255, 90, 80), 1);
  // The fighter at scale 0.9 above the deck, with flames on.
  bigShip(cr, 200, 212, 0.9, true);
  plate(cr, 30, 392, 300, 76);
  setFace(cr, Face::SansBold, 26);
  banner(cr, "THE END", 180, 426, rgb8(255, 255, 255), kGold, rgb8(20, 24, 80), 3);
  setFace(cr, Face::Sans, 13);
  plainText(cr, "THANK YOU FOR PLAYING", 180, 452, rgb8(200, 215, 255));
}

// ---- panels and digits -----------------------------------------------------

void paintCongratulation(Canvas& c) {
  cairo_t* cr = c.cr;
  setFace(cr, Face::SansBold, 30);
  cairo_save(cr);
  // Translate, then narrow to 82%, so the long heading fits the 300-wide picture while staying
  // centred on 150.
  cairo_translate(cr, 150, 0);
  cairo_scale(cr, 0.82, 1);
  banner(cr, "CONGRATULATIONS!", 0, 48, rgb8(255, 255, 220), kGoldLo, rgb8(60, 24, 20), 4);
  cairo_restore(cr);
  setFace(cr, Face::SansBold, 15);
  banner(cr, "ALL STAGES CLEAR", 150, 80, rgb8(200, 240, 255), rgb8(100, 170, 255),
         rgb8(20, 24, 80), 3);
  glint(cr, 22, 22, 12, 2, rgb8(255, 240, 180));
  glint(cr, 280, 70, 10, 2, rgb8(200, 230, 255));
}

void paintRankingPlate(Canvas& c) {
  cairo_t* cr = c.cr;
  // Plate inset 24 by 14 in the 400x100 picture, with RANKING centred at 200 and a glint 140
  // pixels to either side.
  plate(cr, 24, 14, 352, 72);
  setFace(cr, Face::SansBold, 38);
  banner(cr, "RANKING", 200, 66, rgb8(255, 250, 200), kGoldLo, rgb8(50, 24, 16), 4);
  for (int s : {-1, 1}) glint(cr, 200 + s * 140, 50, 12, 2.5, kGold);
}

void paintContinuePanel(Canvas& c) {
  cairo_t* cr = c.cr;
  // The plate covers the whole 200x100 picture.
  plate(cr, 0, 0, 200, 100);
  setFace(cr, Face::SansBold, 26);
  banner(cr, "CONTINUE?", 100, 44, rgb8(255, 255, 255), rgb8(150, 200, 255), rgb8(12, 14, 50), 3);
  setFace(cr, Face::SansBold, 18);
  plainText(cr, "PRESS Y", 100, 78, kGold);
}

// Ten digits centred at 20d + 10, so digit d fills the 20-pixel cell starting at 20d that
// Scene::score copies.
void paintBigDigits(Canvas& c) {
  cairo_t* cr = c.cr;
  setFace(cr, Face::MonoBold, 25);
  for (int d = 0; d < 10; ++d) {
    char s[2] = {static_cast<char>('0' + d), 0};
    banner(cr, s, 20 * d + 10, 21.5, rgb8(255, 255, 255), rgb8(255, 200, 60), rgb8(40, 30, 90),
           3);
  }
}

namespace {

// 5x7 pixel digits for the 7x10 panel cells: too small for outline type.
const char* const kTinyDigits[10][7] = {
    {"01110", "10001", "10011", "10101", "11001", "10001", "01110"},
    {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
    {"01110", "10001", "00001", "00110", "01000", "10000", "11111"},
    {"11110", "00001", "00001", "01110", "00001", "00001", "11110"},
    {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
    {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
    {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
    {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
    {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
    {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}};
// Each glyph row is a string of '0' and '1', one character per pixel; H is 5 wide and I 3.
const char* const kTinyH[7] = {"10001", "10001", "10001", "11111", "10001", "10001", "10001"};
const char* const kTinyI[7] = {"111", "010", "010", "010", "010", "010", "111"};

// Two passes: a dark blue copy shifted one pixel right and down, then the glyph colour on top,
// giving a drop shadow. Each '1' becomes a 1x1 rectangle, filled together once per pass; rows end
// at their terminating null, so glyph widths may differ.
void tinyGlyph(cairo_t* cr, const char* const rows[7], double x, double y, Rgb c) {
  for (int pass = 0; pass < 2; ++pass) {
    setRgb(cr, pass ? c : rgb8(30, 36, 96));
    for (int r = 0; r < 7; ++r)
      for (int k = 0; rows[r][k]; ++k)
        if (rows[r][k] == '1') cairo_rectangle(cr, x + k + (pass ? 0 : 1), y + r + (pass ? 0 : 1), 1, 1);
    cairo_fill(cr);
  }
}

}  // namespace

void paintPanelAtlas(Canvas& c) {
  cairo_t* cr = c.cr;
  // Antialiasing is off so the 1-pixel rectangles land as hard pixels.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Digit d sits at x 8 + 7d, row 71, one pixel below the top of the 7x10 cell at 70 that
  // Scene::score copies.
  for (int d = 0; d < 10; ++d) tinyGlyph(cr, kTinyDigits[d], 8 + 7 * d, 71, rgb8(230, 236, 255));
  // star streaks, bright head at the bottom (they fall)
  const Rgb stars[7] = {rgb8(255, 255, 255), rgb8(170, 200, 255), rgb8(255, 230, 140),
                        rgb8(255, 170, 200), rgb8(140, 255, 240), rgb8(255, 170, 90),
                        rgb8(120, 130, 190)};
  // Seven streaks 3 pixels apart from x 139, each 10 tall from y 70. The centre column brightens
  // with t squared, from a quarter of the colour at the top to full at the bottom, and rows 7..9
  // add dimmer side pixels for a wider head.
  for (int k = 0; k < 7; ++k)
    for (int y = 0; y < 10; ++y) {
      double t = (y + 1) / 10.0;
      setRgb(cr, mix(scale(stars[k], 0.25), stars[k], t * t));
      cairo_rectangle(cr, 139 + 3 * k + 1, 70 + y, 1, 1);
      cairo_fill(cr);
      if (y >= 7) {
        setRgb(cr, scale(stars[k], 0.6));
        cairo_rectangle(cr, 139 + 3 * k, 70 + y, 1, 1);
        cairo_rectangle(cr, 139 + 3 * k + 2, 70 + y, 1, 1);
        cairo_fill(cr);
      }
    }
  tinyGlyph(cr, kTinyH, 205, 71, rgb8(255, 214, 90));
  tinyGlyph(cr, kTinyI, 212, 71, rgb8(255, 214, 90));
}

void paintPlaceholder(Canvas& c) {
  // Never drawn by the game; a plain plate so the file is a real picture.
  cairo_rectangle(c.cr, 0, 0, c.w, c.h);
  // A grey that is not pure black, so the placeholder is not taken for all key.
  setRgb(c.cr, rgb8(60, 64, 80));
  cairo_fill(c.cr);
}

}  // namespace pic
