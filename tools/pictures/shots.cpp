// Player shots (cyan and blue-white bolts), enemy bullets (round glowing
// orbs, centred in their cells, since pictures are never rotated) and items.

#include <cmath>

#include "tools/pictures/art.h"

namespace pic {
namespace {

// Paints the sprites for player shots, enemy bullets, muzzle flashes and pickups onto cairo
// canvases, each routine drawing at fixed pixel positions inside its canvas. Player bolts go
// through the file-local bolt helper and drop-shaped bullets through teardrop; both save the cairo
// state, move and rotate the origin, and restore it, so a later paint sees the canvas transform
// unchanged. Sheet painters lay several animation frames side by side, one cell per frame, and the
// drawing changes a little from cell to cell. Colours come in body and rim pairs, and the rim
// usually forms the darker outer glow.
const Rgb kShot = rgb8(120, 230, 255), kShotRim = rgb8(30, 110, 220);
const Rgb kSpread = rgb8(150, 255, 140), kSpreadRim = rgb8(30, 150, 70);

// An energy bolt along (dx,dy) centred on (cx,cy): glow, body, hot core.
void bolt(cairo_t* cr, double cx, double cy, double len, double width, double dx, double dy,
          Rgb body, Rgb rim) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // atan2 gives the flight angle measured from +x. Taking away a quarter turn makes local +y point
  // along (dx,dy), so the capsule's long axis follows the flight.
  cairo_rotate(cr, std::atan2(dy, dx) - M_PI / 2);  // local +y along the flight
  // Builds a capsule of total length l and width wd along local y: two half-circles of radius wd/2
  // whose centres sit wd/2 inside each end. It only reads as a capsule when l is at least wd.
  auto capsule = [&](double l, double wd) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, -l / 2 + wd / 2, wd / 2, M_PI, 2 * M_PI);
    cairo_arc(cr, 0, l / 2 - wd / 2, wd / 2, 0, M_PI);
    cairo_close_path(cr);
  };
  // The glow is 6 px longer and wider than the body. For the front shot (34 by 8) it is 40 by 14,
  // and the core drawn below is 27.2 by 3.6.
  capsule(len + 6, width + 6);
  setRgb(cr, rim, 0.6);
  cairo_fill(cr);
  capsule(len, width);
  // The gradient runs across local x, so it runs across the bolt's width at any rotation. The
  // edges take the rim colour and the middle 40% takes the flat body colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, rim.r, rim.g, rim.b);
  cairo_pattern_add_color_stop_rgb(g, 0.3, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(g, 0.7, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(g, 1, rim.r, rim.g, rim.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  capsule(len * 0.8, width * 0.45);
  setRgb(cr, rgb8(255, 255, 255));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void paintRay(Canvas& c) {
  // The orb's radius is 30% of the width, and the halo behind it reaches the edge of the canvas.
  double r = c.w * 0.3;
  glowHalo(c.cr, c.w / 2.0, c.h / 2.0, c.w / 2.0, kShot, 0.85);
  glowOrb(c.cr, c.w / 2.0, c.h / 2.0, r, kShot, kShotRim);
}

void paintFrontShot(Canvas& c, double tilt) {
  // The volley flies up; tilted bands lean 2-4 px per frame sideways.
  bolt(c.cr, 30, 30, 34, 8, tilt * 0.22, -1, kShot, kShotRim);
}

// A single green bolt at x 150, flying straight up.
void paintSpreadUp(Canvas& c) { bolt(c.cr, 150, 30, 30, 10, 0, -1, kSpread, kSpreadRim); }

void paintSpreadDown(Canvas& c) {
  static const double drift[5] = {-0.2, -0.1, 0, 0.1, 0.2};
  // Five bolts 60 px apart, centred at x 30, 90, 150, 210 and 270, all flying down. Drift -0.2
  // means direction (-0.2,1), which leans about 11 degrees off vertical.
  for (int k = 0; k < 5; ++k) bolt(c.cr, 60 * k + 30, 30, 28, 10, drift[k], 1, kSpread, kSpreadRim);
}

void paintWideShot(Canvas& c) {
  // A crescent wave, open side down toward the ship.
  cairo_t* cr = c.cr;
  // Three stacked fills go from widest to narrowest: grow is 6, 3, then 0. Pass 0 is the faded
  // rim, with ends at (4,47) and (116,47). Pass 1 is the body at the base outline.
  for (int pass = 0; pass < 3; ++pass) {
    double grow = (2 - pass) * 3;
    cairo_new_path(cr);
    cairo_move_to(cr, 10 - grow, 44 + grow * 0.5);
    cairo_curve_to(cr, 30, 8 - grow, 90, 8 - grow, 110 + grow, 44 + grow * 0.5);
    cairo_curve_to(cr, 90, 26, 30, 26, 10 - grow, 44 + grow * 0.5);
    cairo_close_path(cr);
    if (pass == 0) setRgb(cr, kShotRim, 0.6);
    if (pass == 1) setRgb(cr, kShot);
    if (pass == 2) setRgb(cr, rgb8(255, 255, 255));
    // On the white pass the crescent outline is thrown away and a thinner band is filled in its
    // place. It runs from x 26 to 94, so the hot core stays well inside the body.
    if (pass == 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, 26, 34);
      cairo_curve_to(cr, 44, 15, 76, 15, 94, 34);
      cairo_curve_to(cr, 76, 22, 44, 22, 26, 34);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  }
}

void paintSideShot(Canvas& c, double tilt) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, 30, 30);
  // The crescent turns about the cell centre (30,30) by 0.35 radians for each unit of tilt.
  cairo_rotate(cr, tilt * 0.35);
  for (int pass = 0; pass < 3; ++pass) {
    double grow = (2 - pass) * 2.5;
    cairo_new_path(cr);
    cairo_move_to(cr, -18 - grow, 10 + grow * 0.5);
    cairo_curve_to(cr, -10, -14 - grow, 10, -14 - grow, 18 + grow, 10 + grow * 0.5);
    cairo_curve_to(cr, 10, -4, -10, -4, -18 - grow, 10 + grow * 0.5);
    cairo_close_path(cr);
    // Only the outer rim pass is drawn at 60% alpha. The body and core passes are opaque.
    setRgb(cr, pass == 0 ? kShotRim : pass == 1 ? kShot : rgb8(255, 255, 255), pass ? 1 : 0.6);
    if (pass == 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, -10, 2);
      cairo_curve_to(cr, -5, -9, 5, -9, 10, 2);
      cairo_curve_to(cr, 5, -4, -5, -4, -10, 2);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void paintMuzzleFlash(Canvas& c, int style) {
  cairo_t* cr = c.cr;
  // The flash sits a little below the middle of the canvas, at 55% of its height.
  double cx = c.w / 2.0, cy = c.h * 0.55;
  Rgb tone = style == 0 ? rgb8(255, 240, 150) : rgb8(170, 240, 255);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Under this scale the radius-1 puff stretches to 32% of the width and 30% of the height.
  cairo_scale(cr, c.w * 0.32, c.h * 0.3);
  puff(cr, 0, 0, 1, rgb8(255, 255, 245), tone, 0.6, 0);
  cairo_restore(cr);
  double arm = c.w * 0.45;
  glint(cr, cx, cy, arm, c.h * 0.12, tone);
  // Style 2 adds two smaller glints, 30% of the width to each side. Any style other than 0 uses
  // the cyan tone.
  if (style == 2) {
    glint(cr, cx - c.w * 0.3, cy, c.w * 0.18, 4, tone);
    glint(cr, cx + c.w * 0.3, cy, c.w * 0.18, 4, tone);
  }
  puff(cr, cx, cy, c.h * 0.16, rgb8(255, 255, 255), mix(tone, rgb8(255, 255, 255), 0.5), 1, 0);
}

void paintMissile(Canvas& c) {
  const Rgb body = rgb8(255, 110, 230), rim = rgb8(150, 30, 170);
  glowHalo(c.cr, 40, 40, 24, body, 0.9);
  glowOrb(c.cr, 40, 40, 13, body, rim);
  glint(c.cr, 40, 40, 20, 2.5, rgb8(255, 200, 250));
}

void paintPowerUp(Canvas& c) {
  cairo_t* cr = c.cr;
  // a ring of light around the capsule so it never reads as a coin
  cairo_arc(cr, 30, 30, 26, 0, 2 * M_PI);
  setRgb(cr, rgb8(120, 255, 170));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The four glints sit on the ring at 45, 135, 225 and 315 degrees.
  for (int k = 0; k < 4; ++k)
    glint(cr, 30 + 26 * std::cos(k * M_PI / 2 + M_PI / 4), 30 + 26 * std::sin(k * M_PI / 2 + M_PI / 4),
          5, 1.5, rgb8(220, 255, 230));
  // capsule
  cairo_new_path(cr);
  // The two half-circles of radius 12 join into a pill that spans x 6 to 54 and y 18 to 42. The 18
  // and 42 passed to metalFill match its top and bottom.
  cairo_arc(cr, 18, 30, 12, M_PI / 2, 3 * M_PI / 2);
  cairo_arc(cr, 42, 30, 12, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  metalFill(cr, 18, 42, rgb8(140, 255, 170), rgb8(20, 130, 70), rgb8(16, 50, 40), 2);
  cairo_rectangle(cr, 16, 22, 28, 4);
  setRgb(cr, rgb8(220, 255, 230));
  cairo_fill(cr);
  setFace(cr, Face::SansBold, 20);
  banner(cr, "P", 30, 38, rgb8(255, 255, 255), rgb8(255, 240, 120), rgb8(20, 70, 40), 3);
}

void paintCoin(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_arc(cr, 15, 15, 13, 0, 2 * M_PI);
  // The extents 2 and 28 match the outer disc (centre 15, radius 13). The inner disc's 6 and 24
  // likewise match radius 9.
  metalFill(cr, 2, 28, rgb8(255, 240, 140), rgb8(200, 120, 20), rgb8(90, 50, 16), 1.6);
  cairo_arc(cr, 15, 15, 9, 0, 2 * M_PI);
  metalFill(cr, 6, 24, rgb8(220, 150, 30), rgb8(255, 230, 120), rgb8(140, 80, 20), 1);
  // star emboss
  std::vector<double> star;
  // Ten points taken every 36 degrees from the top, alternating between outer radius 6.5 (even k)
  // and inner radius 2.8 (odd k), make a five-pointed star.
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2) ? 2.8 : 6.5;
    star.push_back(15 + std::cos(a) * r);
    star.push_back(15.5 + std::sin(a) * r);
  }
  polygon(cr, star);
  setRgb(cr, rgb8(255, 255, 200));
  cairo_fill(cr);
}

void paintDebris(Canvas& c) {
  cairo_t* cr = c.cr;
  polygon(cr, {2, 5, 8, 1, 13, 6, 10, 12, 4, 13});
  // The polygon's points run from y 1 to 13, the same range passed here.
  metalFill(cr, 1, 13, rgb8(210, 200, 190), rgb8(110, 80, 60), rgb8(40, 30, 40), 1);
  cairo_arc(cr, 9, 5, 2, 0, 2 * M_PI);
  setRgb(cr, rgb8(255, 170, 60));
  cairo_fill(cr);
}

void paintPellet(Canvas& c, Rgb body, Rgb rim, double radius) {
  double cx = c.w / 2.0, cy = c.h / 2.0;
  // The halo's radius is 1.45 times the pellet's, centred in the canvas.
  glowHalo(c.cr, cx, cy, radius * 1.45, body, 0.9);
  glowOrb(c.cr, cx, cy, radius, body, rim);
}

void paintSpinSheet(Canvas& c, int cells, int size, Rgb body, Rgb rim) {
  // A round bullet with a ring of light segments turning one step per cell.
  cairo_t* cr = c.cr;
  double r = size * 0.36;
  // Cell f is size px wide and starts at x f*size. With cells 0 nothing is drawn.
  for (int f = 0; f < cells; ++f) {
    double cx = f * size + size / 2.0, cy = size / 2.0;
    glowOrb(cr, cx, cy, r, body, rim);
    // Each cell turns the arcs by another 1/cells of a full turn. With cells 8 the step is 45
    // degrees. Because the three arcs are 120 degrees apart, the picture already repeats after a
    // third of the cells.
    double a0 = f * 2 * M_PI / cells;
    cairo_set_line_width(cr, size * 0.1);
    for (int k = 0; k < 3; ++k) {
      double a = a0 + k * 2 * M_PI / 3;
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, r * 0.78, a, a + 0.9);
      setRgb(cr, rgb8(255, 255, 255));
      cairo_stroke(cr);
    }
  }
}

void paintPulseSheet(Canvas& c) {
  const Rgb body = rgb8(120, 255, 220), rim = rgb8(20, 140, 140);
  // Sixteen cells 16 px wide. k follows a cosine from 1 at f=0 down to 0 at f=8 and back, so the
  // radius runs 6.0 down to 4.2 and back. The white tint grows by up to 30% as k rises, and the
  // loop joins cleanly from the last cell to the first.
  for (int f = 0; f < 16; ++f) {
    double k = 0.5 + 0.5 * std::cos(f * 2 * M_PI / 16);
    double r = 4.2 + 1.8 * k;
    glowOrb(c.cr, f * 16 + 8, 8, r, mix(body, rgb8(255, 255, 255), 0.3 * k), rim);
  }
}

namespace {

// A drop flying down, leaning by `lean` radians: round glowing head, short
// tail behind it.
void teardrop(cairo_t* cr, double cx, double cy, double lean, double size, Rgb body, Rgb rim) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, lean);
  cairo_new_path(cr);
  // The tail tip is 1.6 size above the centre. Since the drop flies down, the tail trails behind
  // it.
  cairo_move_to(cr, 0, -1.6 * size);
  cairo_curve_to(cr, 0.45 * size, -0.7 * size, size, 0, size, 0.5 * size);
  // The lower half of a circle of radius size, centred 0.5 size below the origin, forms the
  // rounded front.
  cairo_arc(cr, 0, 0.5 * size, size, 0, M_PI);
  cairo_curve_to(cr, -size, 0, -0.45 * size, -0.7 * size, 0, -1.6 * size);
  cairo_close_path(cr);
  setRgb(cr, rim, 0.8);
  cairo_fill(cr);
  glowOrb(cr, 0, 0.5 * size, size * 0.8, body, rim);
  cairo_restore(cr);
}

}  // namespace

void paintArcSheet(Canvas& c, int cells, Rgb body, Rgb rim) {
  // Each group position gets its own cell, leaning from down-left to
  // down-right like the arc it flies in.
  for (int j = 0; j < cells; ++j) {
    // t runs evenly from -1 to 1 across the cells. With 5 cells t is -1, -0.5, 0, 0.5, 1, giving
    // leans of 0.6 down to -0.6 radians, each cell 40 px wide.
    double t = 2.0 * j / (cells - 1) - 1;
    teardrop(c.cr, 40 * j + 20, 18, t * -0.6, 9, body, rim);
  }
}

void paintDropSheet(Canvas& c) {
  // The leans become 0.45, 0 and -0.45 radians, with drops of size 11 centred at x 100, 140 and
  // 180.
  static const double lean[3] = {-1, 0, 1};  // cells at x 80, 120, 160
  for (int k = 0; k < 3; ++k)
    teardrop(c.cr, 80 + 40 * k + 20, 17, -lean[k] * 0.45, 11, rgb8(255, 150, 60), rgb8(170, 50, 30));
}

}  // namespace pic
