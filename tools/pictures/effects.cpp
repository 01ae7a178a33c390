// Explosion sheets, sparks, the coin burst and the laser frames. Every sheet
// keeps one puff layout across its cells, so the cells play as one blast.

#include <algorithm>
#include <cmath>

#include "tools/pictures/art.h"

namespace pic {
namespace {

struct Puff {
  double angle, dist, size, heat;
};

std::vector<Puff> puffLayout(std::uint32_t start, int n) {
  Rng rng(start);
  std::vector<Puff> p(n);
  for (Puff& q : p) {
    q.angle = rng.range(0, 2 * M_PI);
    q.dist = rng.range(0.0, 0.75);
    q.size = rng.range(0.35, 0.6);
    q.heat = rng.range(-0.1, 0.1);
  }
  // hottest (innermost) last, so they sit on top
  std::sort(p.begin(), p.end(), [](const Puff& a, const Puff& b) { return a.dist > b.dist; });
  return p;
}

Rgb heat(double t) {
  static const Rgb stops[] = {rgb8(70, 62, 70),   rgb8(110, 44, 30),  rgb8(200, 52, 20),
                              rgb8(255, 128, 26), rgb8(255, 220, 80), rgb8(255, 255, 236)};
  t = std::clamp(t, 0.0, 1.0) * 5;
  int i = std::min(4, static_cast<int>(t));
  return mix(stops[i], stops[i + 1], t - i);
}

// One cell of a blast at age t (0..1): it swells, cools from white through
// orange to red, and breaks into shrinking puffs, ending as smoke when
// smokeEnd is set.
void blastCell(cairo_t* cr, const std::vector<Puff>& puffs, double cx, double cy, double radius,
               double t, bool smokeEnd) {
  if (t < 0.2)  // the flash
    puff(cr, cx, cy, radius * (0.6 + t * 2), rgb8(255, 250, 215), rgb8(255, 150, 40), 0.6, 0);
  double swell = std::min(1.0, 0.35 + t * 2.2);
  double spread = 0.6 + t * 0.7;
  for (size_t i = 0; i < puffs.size(); ++i) {
    const Puff& p = puffs[i];
    double fade = std::clamp((t - 0.45) * 1.8, 0.0, 1.0);
    double pr = radius * p.size * swell * (1.0 - fade * (0.55 + 0.3 * ((i % 3) / 2.0)));
    if (pr < 1.2) continue;
    double d = radius * p.dist * spread;
    double px = cx + std::cos(p.angle) * d, py = cy + std::sin(p.angle) * d - t * radius * 0.15;
    double h = 1.0 - t * 1.05 - p.dist * 0.35 + p.heat;
    Rgb in, out;
    if (smokeEnd && h < 0.25) {
      double s = 0.35 + 0.2 * (1 - p.dist);
      in = rgb8(static_cast<int>(150 * s + 40), static_cast<int>(146 * s + 40),
                static_cast<int>(150 * s + 48));
      out = scale(in, 0.65);
    } else {
      in = heat(h + 0.15);
      out = heat(h - 0.25);
    }
    puff(cr, px, py, pr, in, out, 0.35, 0.2);
  }
}

void embers(cairo_t* cr, std::uint32_t start, double cx, double cy, double radius, double t,
            int n) {
  Rng rng(start);
  for (int i = 0; i < n; ++i) {
    double a = rng.range(0, 2 * M_PI), v = rng.range(0.5, 1.0);
    double d = radius * v * (0.3 + t);
    double s = rng.range(1.0, 2.2) * (1.2 - t);
    if (s < 0.8) continue;
    Rgb c = heat(0.9 - t * 0.6);
    setRgb(cr, c);
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, s, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

}  // namespace

void paintBurstSheet(Canvas& c) {
  auto puffs = puffLayout(0x1B2Au, 14);
  for (int f = 0; f < 10; ++f) {
    double t = f / 9.0;
    blastCell(c.cr, puffs, 80 * f + 40, 40, 34, t, false);
    if (f >= 3) embers(c.cr, 0x3C4Du, 80 * f + 40, 40, 38, t, 12);
  }
}

void paintSmokeSheet(Canvas& c) {
  auto puffs = puffLayout(0x77A1u, 12);
  for (int f = 0; f < 10; ++f) blastCell(c.cr, puffs, 80 * f + 40, 40, 30, f / 9.0 * 0.95, true);
}

void paintFragmentSheet(Canvas& c) {
  auto puffs = puffLayout(0x5151u, 6);
  for (int f = 0; f < 10; ++f) {
    double t = f / 9.0;
    blastCell(c.cr, puffs, 40 * f + 20, 20, 14, t * 0.9, false);
    embers(c.cr, 0x9090u, 40 * f + 20, 20, 16, t, 6);
  }
}

void paintSparkSheet(Canvas& c) {
  Rng rng(0x5A5Au);
  for (int f = 0; f < 10; ++f) {
    double cx = 60 * f + 30, cy = 30;
    double len = rng.range(18, 27), w = rng.range(2.5, 4.5);
    Rgb tone = mix(rgb8(255, 250, 200), rgb8(255, 150, 40), rng.unit());
    glowHalo(c.cr, cx, cy, len * 0.8, rgb8(255, 190, 80), 0.9);
    cairo_save(c.cr);
    cairo_translate(c.cr, cx, cy);
    cairo_rotate(c.cr, rng.range(0, M_PI / 2));
    glint(c.cr, 0, 0, len, w, tone);
    cairo_rotate(c.cr, M_PI / 4);
    glint(c.cr, 0, 0, len * 0.55, w * 0.7, rgb8(255, 230, 150));
    cairo_restore(c.cr);
    embers(c.cr, 0x1000u + f, cx, cy, 24, 0.3, 6);
  }
}

void paintBigBlast(Canvas& c) {
  for (int f = 0; f < 4; ++f) {
    auto puffs = puffLayout(0xB1A5u + f * 77, 22);
    blastCell(c.cr, puffs, 160 * f + 80, 80, 70, 0.24 + 0.02 * f, false);
    embers(c.cr, 0xE0u + f, 160 * f + 80, 80, 74, 0.35, 18);
  }
}

void paintShipBlast(Canvas& c) {
  // Row 0: bright particles burning down; row 1 (from column 1): cooling smoke.
  auto puffs = puffLayout(0x6F6Fu, 7);
  for (int col = 0; col < 8; ++col) {
    double t0 = col / 14.0, t1 = (7 + col) / 14.0;
    blastCell(c.cr, puffs, 60 * col + 30, 30, 22, t0 * 0.9, false);
    if (col >= 1) blastCell(c.cr, puffs, 60 * col + 30, 90, 22, t1 * 0.95, true);
  }
}

void paintCoinBurst(Canvas& c) {
  for (int f = 0; f < 10; ++f) {
    double t = f / 9.0, cx = 80 * f + 40, cy = 40;
    double r = 10 + 26 * t;
    Rgb tone = mix(rgb8(255, 250, 200), rgb8(230, 140, 30), t);
    cairo_set_line_width(c.cr, 3.0 * (1.1 - t) + 1);
    setRgb(c.cr, tone);
    cairo_arc(c.cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(c.cr);
    for (int k = 0; k < 8; ++k) {
      double a = k * M_PI / 4 + t * 0.8;
      double rr = r * (k % 2 ? 0.75 : 1.1);
      glint(c.cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr, 6 * (1.2 - t) + 2, 1.6,
            mix(rgb8(255, 255, 220), tone, 0.5));
    }
    if (f < 4) glint(c.cr, cx, cy, 16 - 3 * f, 3, rgb8(255, 240, 160));
  }
}

namespace {

void beam(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double glow,
          double bright) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double widths[3] = {width + glow, width, width * 0.4};
  const Rgb tones[3] = {rgb8(40, 110, 255), mix(rgb8(90, 220, 255), rgb8(200, 250, 255), bright),
                        rgb8(255, 255, 255)};
  const double alphas[3] = {0.65, 1, 1};
  for (int k = 0; k < 3; ++k) {
    cairo_set_line_width(cr, widths[k]);
    setRgb(cr, tones[k], alphas[k]);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
  }
}

}  // namespace

void paintLaser(Canvas& c, int f) {
  // Left half: a column rising from the ship's nose to its hit point at the
  // right edge of the half (x 120, y 4). Right half: a beam slanting from
  // the nose up to its hit point at (240, 4). Frames 1-4 ignite, then the
  // beam pulses, brightest on 15 and 16 when it strikes.
  cairo_t* cr = c.cr;
  double reach = f <= 4 ? f / 4.0 : 1.0;
  double pulse = 0.5 + 0.5 * std::sin(f * 1.3);
  bool strike = f >= 15;
  double width = strike ? 14 : 8 + 3 * pulse;
  double glow = strike ? 12 : 8;
  struct Column {
    double bx, by, tx, ty;
  };
  const Column cols[2] = {{108, 176, 106, 6}, {132, 176, 222, 6}};
  for (int half = 0; half < 2; ++half) {
    const Column& col = cols[half];
    // each column stays inside its own half: the game shows one half at a time
    cairo_save(cr);
    cairo_rectangle(cr, 120 * half, 0, 120, c.h);
    cairo_clip(cr);
    double tx = col.bx + (col.tx - col.bx) * reach, ty = col.by + (col.ty - col.by) * reach;
    beam(cr, col.bx, col.by, tx, ty, width, glow, strike ? 1 : pulse);
    // travelling rings of energy along the beam
    for (int k = 0; k < 5; ++k) {
      double s = std::fmod(k * 0.2 + f * 0.07, 1.0);
      if (s > reach) continue;
      double x = col.bx + (col.tx - col.bx) * s, y = col.by + (col.ty - col.by) * s;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, width * 0.9, 3);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      setRgb(cr, rgb8(220, 255, 255));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    if (reach >= 1) {
      glowHalo(cr, tx, ty + 4, strike ? 22 : 14, rgb8(150, 230, 255), 0.95);
      glint(cr, tx, ty + 4, strike ? 18 : 10, strike ? 3.5 : 2.5, rgb8(220, 250, 255));
    }
    cairo_restore(cr);
  }
}

}  // namespace pic
