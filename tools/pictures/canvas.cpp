/*
 * Paints pictures with cairo and writes them out as 24-bit BMP files. A painter draws through
 * Canvas::cr, either with the shape, gradient, noise and lettering helpers here or with plain
 * cairo calls; direct pixel edits go between beginPixels and endPixels. finish() then turns the
 * premultiplied ARGB surface into RGB Pixels, where pixels less than half covered become (0,0,0)
 * and every other pixel is kept off pure black. encodeBmp turns those Pixels into file bytes and
 * writeFile stores them. Rng and TileNoise make every random choice repeat for the same seed.
 */
#include "tools/pictures/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pic {

// ---- random and colour -----------------------------------------------------

std::uint32_t Rng::next() {
  // xorshift32
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// The top 24 bits divided by 2^24 give a value in [0, 1) that is never 1.
double Rng::unit() { return (next() >> 8) / 16777216.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * unit(); }
// n must be positive; the result runs from 0 to n-1.
int Rng::below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

// rgb8(255, 128, 0) gives {1.0, 0.502, 0.0}.
Rgb rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Only the top is clamped: scale({0.6, 0.3, 0}, 2) gives {1.0, 0.6, 0}.
Rgb scale(Rgb c, double k) {
  return {std::min(1.0, c.r * k), std::min(1.0, c.g * k), std::min(1.0, c.b * k)};
}

// ---- canvas ----------------------------------------------------------------

Canvas::Canvas(int width, int height) : w(width), h(height) {
  // The ARGB32 surface holds premultiplied colour and starts fully transparent.
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surface_);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface_);
}

// Each word is native-endian, with alpha in the top byte and premultiplied red, green and blue
// below it.
std::uint32_t* Canvas::data() {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
}
// Rows can be padded, so pixel (x, y) is data()[y * stride32() + x], not y * w + x.
int Canvas::stride32() const { return cairo_image_surface_get_stride(surface_) / 4; }
// Call beginPixels before reading or writing data() so pending cairo drawing reaches memory, and
// call endPixels after writing so cairo rereads the changed pixels.
void Canvas::beginPixels() { cairo_surface_flush(surface_); }
void Canvas::endPixels() { cairo_surface_mark_dirty(surface_); }

Pixels Canvas::finish() {
  cairo_surface_flush(surface_);
  Pixels out;
  out.w = w;
  out.h = h;
  // The buffer holds three bytes per pixel and starts at zero, so pixels skipped below stay
  // (0,0,0).
  out.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  const std::uint32_t* src = data();
  const int stride = stride32();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = src[y * stride + x];
      int a = p >> 24;
      std::uint8_t* o = out.at(x, y);
      if (a < 128) continue;  // stays (0,0,0): transparent
      // a is at least 128 here, so there is no division by zero. At a=255, k is 1; at a=128, k is
      // about 1.446, so a premultiplied channel of 100 becomes 145 instead of the 199 a plain
      // unpremultiply would give.
      double k = (0.45 + 0.55 * a / 255.0) * 255.0 / a;  // unpremultiply, dim the edge a bit
      int c[3] = {static_cast<int>(((p >> 16) & 255) * k + 0.5),
                  static_cast<int>(((p >> 8) & 255) * k + 0.5),
                  static_cast<int>((p & 255) * k + 0.5)};
      int hi = 0;
      for (int& v : c) {
        // The clamp catches rounding past 255.
        v = std::min(v, 255);
        hi = std::max(hi, v);
      }
      // An opaque black pixel becomes (16, 16, 24) and (10, 3, 0) becomes (16, 9, 14), so no drawn
      // pixel can equal the transparent (0,0,0).
      if (hi < 16) {
        // Dark detail: lift toward a dark blue-grey instead of keying it away.
        int lift = 16 - hi;
        c[0] += lift;
        c[1] += lift;
        c[2] += lift + 8;
      }
      // Pixels stores bytes in R, G, B order; encodeBmp reverses them.
      o[0] = static_cast<std::uint8_t>(c[0]);
      o[1] = static_cast<std::uint8_t>(c[1]);
      o[2] = static_cast<std::uint8_t>(c[2]);
    }
  }
  return out;
}

// ---- shapes ----------------------------------------------------------------

void setRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The radial gradient's focus sits up and to the left of the centre, by 10% and 12% of r. It runs
// from a white core, through body lightened 60% toward white, to body, to rim, and ends in a
// darker rim at 55% alpha.
void glowOrb(cairo_t* cr, double cx, double cy, double r, Rgb body, Rgb rim) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.1, cy - r * 0.12, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.25, mix(body, rgb8(255, 255, 255), 0.6).r,
                                    mix(body, rgb8(255, 255, 255), 0.6).g,
                                    mix(body, rgb8(255, 255, 255), 0.6).b, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.55, body.r, body.g, body.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.85, rim.r, rim.g, rim.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1.0, rim.r * 0.7, rim.g * 0.7, rim.b * 0.7, 0.55);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void glowHalo(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  // Holds its cover most of the way out, so the keyed picture keeps a dim
  // coloured ring rather than losing the glow at half radius.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  // Squaring each channel cuts the weak channels more than the strong one: c = {1, 0.5, 0.2} gives
  // edge {0.8, 0.2, 0.032}.
  Rgb edge = scale({c.r * c.r, c.g * c.g, c.b * c.b}, 0.8);  // deeper and more saturated
  cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
  // With alpha 1, cover falls from 0.75 at 75% of r to 0 at the rim and crosses finish()'s
  // half-cover threshold at about 83% of r.
  cairo_pattern_add_color_stop_rgba(g, 0.75, edge.r, edge.g, edge.b, alpha * 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1.0, edge.r, edge.g, edge.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

static Rgb heatColour(double t) {
  // 0 smoke grey, 0.35 deep red, 0.6 orange, 0.8 yellow, 1 white
  struct Stop {
    double t;
    Rgb c;
  };
  static const Stop stops[] = {
      {0.0, {0.22, 0.20, 0.22}}, {0.2, {0.40, 0.16, 0.10}}, {0.4, {0.78, 0.20, 0.06}},
      {0.6, {1.00, 0.50, 0.10}}, {0.8, {1.00, 0.85, 0.30}}, {1.0, {1.00, 1.00, 0.92}}};
  // Clamping sends out-of-range heat, such as fireball's h - 0.3, to the end colours.
  t = std::clamp(t, 0.0, 1.0);
  for (size_t i = 1; i < sizeof stops / sizeof stops[0]; ++i) {
    if (t <= stops[i].t) {
      // Colours are interpolated linearly between neighbouring stops: t=0.5 lies halfway from 0.4
      // to 0.6 and gives about {0.89, 0.35, 0.08}.
      double k = (t - stops[i - 1].t) / (stops[i].t - stops[i - 1].t);
      return mix(stops[i - 1].c, stops[i].c, k);
    }
  }
  return stops[5].c;
}

void fireball(cairo_t* cr, Rng& rng, double cx, double cy, double r, double heat, int puffs) {
  // Outer, cooler puffs first; hotter, smaller ones on top toward the middle.
  for (int i = 0; i < puffs; ++i) {
    // t runs from 0 for the first puff to 1 for the last. The max keeps a single puff from
    // dividing by zero, and a puff count of 0 or less draws nothing.
    double t = static_cast<double>(i) / std::max(1, puffs - 1);
    double ang = rng.range(0, 2 * M_PI);
    // The last puff has t=1, so it sits on the centre and is drawn smallest, at 60% of the size a
    // first puff could have.
    double dist = r * (1.0 - t) * rng.range(0.35, 0.7);
    double pr = r * rng.range(0.35, 0.55) * (1.0 - 0.4 * t);
    double px = cx + std::cos(ang) * dist, py = cy + std::sin(ang) * dist;
    // Heat runs from 0.55 times the given heat on the outer puffs to 1.15 times on the inner ones,
    // with random jitter of ±0.08.
    double h = std::clamp(heat * (0.55 + 0.6 * t) + rng.range(-0.08, 0.08), 0.0, 1.0);
    puff(cr, px, py, pr, heatColour(h), heatColour(h - 0.3), 0.3, 0);
  }
}

// lift moves the gradient's focus up and to the left by lift * r. The puff is solid out to 72% of
// r and then fades to edgeAlpha at the rim.
void puff(cairo_t* cr, double x, double y, double r, Rgb in, Rgb out, double edgeAlpha,
          double lift) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * lift, y - r * lift, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0.0, in.r, in.g, in.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.72, out.r, out.g, out.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1.0, out.r, out.g, out.b, edgeAlpha);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws six overlapping grey puffs with a slight blue cast. shade scales their brightness with
// ±10-15% jitter, and the constant terms keep even a shade of 0 from going black.
void smokePuff(cairo_t* cr, Rng& rng, double cx, double cy, double r, double shade) {
  for (int i = 0; i < 6; ++i) {
    double ang = rng.range(0, 2 * M_PI);
    double d = r * rng.range(0.1, 0.5);
    double pr = r * rng.range(0.4, 0.6);
    double px = cx + std::cos(ang) * d, py = cy + std::sin(ang) * d;
    double s = shade * rng.range(0.85, 1.1);
    cairo_pattern_t* g = cairo_pattern_create_radial(px - pr * 0.3, py - pr * 0.3, 0, px, py, pr);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.55 * s + 0.1, 0.52 * s + 0.1, 0.55 * s + 0.12, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.30 * s + 0.08, 0.28 * s + 0.08, 0.32 * s + 0.1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.2 * s + 0.08, 0.2 * s + 0.08, 0.24 * s + 0.1, 0.3);
    cairo_set_source(cr, g);
    cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// Two rhombi, the second turned 90°, make a four-pointed star with arms len long and width thick
// at the middle, topped by a white dot. The white source stays set afterwards.
void glint(cairo_t* cr, double cx, double cy, double len, double width, Rgb c) {
  setRgb(cr, c);
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, k * M_PI / 2);
    cairo_move_to(cr, -len, 0);
    cairo_line_to(cr, 0, -width);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, 0, width);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  setRgb(cr, rgb8(255, 255, 255));
  cairo_arc(cr, cx, cy, width * 0.9, 0, 2 * M_PI);
  cairo_fill(cr);
}

// xy holds x, y pairs, and at least one pair is needed. A trailing odd value is ignored. The path
// is only closed, not filled or stroked.
void polygon(cairo_t* cr, const std::vector<double>& xy) {
  cairo_move_to(cr, xy[0], xy[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
  cairo_close_path(cr);
}

// Axis 30 with halfXy {30,0, 40,20, 30,40} traces (30,0), (40,20), (30,40), then the mirror back
// up: (30,40), (20,20), (30,0).
void mirroredPolygon(cairo_t* cr, double axis, const std::vector<double>& halfXy) {
  // halfXy runs down the right side from the top of the axis to the bottom.
  cairo_move_to(cr, halfXy[0], halfXy[1]);
  for (size_t i = 2; i + 1 < halfXy.size(); i += 2) cairo_line_to(cr, halfXy[i], halfXy[i + 1]);
  for (size_t i = halfXy.size(); i >= 2; i -= 2)
    cairo_line_to(cr, 2 * axis - halfXy[i - 2], halfXy[i - 1]);
  cairo_close_path(cr);
}

// The fill and outline use up the current path. With lineWidth 0 or less the path is cleared, so
// it does not join the caller's next shape. The gradient runs vertically from y0 to y1 in user
// space.
void metalFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb outline,
               double lineWidth) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  if (lineWidth > 0) {
    setRgb(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void metalPanels(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb outline,
                 double lineWidth, double step) {
  // The path is copied first because metalFill with width 0 clears it; the copy is reused for the
  // clip and the outline, then freed.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, py0, x1, py1;
  cairo_path_extents(cr, &x0, &py0, &x1, &py1);
  metalFill(cr, y0, y1, top, bottom, outline, 0);
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  // A seam is drawn every step pixels below the shape's top, stopping 4 pixels short of its
  // bottom. The clip keeps the seams inside the shape, and cairo_restore below lifts the clip
  // again.
  for (double y = py0 + step; y < py1 - 4; y += step)
    seam(cr, x0, y, x1, y, scale(bottom, 0.55), mix(top, rgb8(255, 255, 255), 0.15));
  cairo_restore(cr);
  if (lineWidth > 0) {
    cairo_append_path(cr, path);
    setRgb(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_path_destroy(path);
}

// Unlike metalFill, the outline is always stroked, which uses up the path.
void diagonalFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb hi, Rgb lo,
                  Rgb outline, double lineWidth) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setRgb(cr, outline);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

// at must lie in [0, 1]: it is where colour b sits between a and c. The fill uses up the path and
// draws no outline.
void linearFill3(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, Rgb c,
                 double at) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, at, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The light line lies one pixel below the dark one. The +0.5 offsets put the 1-pixel lines on
// pixel centres, so each line covers whole pixels.
void seam(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb dark, Rgb light) {
  cairo_set_line_width(cr, 1);
  setRgb(cr, light);
  cairo_move_to(cr, x0 + 0.5, y0 + 1.5);
  cairo_line_to(cr, x1 + 0.5, y1 + 1.5);
  cairo_stroke(cr);
  setRgb(cr, dark);
  cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
  cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
  cairo_stroke(cr);
}

// ---- lettering -------------------------------------------------------------

static cairo_font_face_t* loadFace(Face face) {
  static FT_Library lib = nullptr;
  static cairo_font_face_t* faces[3] = {};
  static const char* files[3] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                 "DejaVuSansMono-Bold.ttf"};
  int i = static_cast<int>(face);
  // Each face is opened once and kept for the rest of the process. Face's value is the index into
  // faces and files.
  if (faces[i]) return faces[i];
  // Without the font nothing can be lettered, so the program exits with status 1.
  if (!lib && FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr, "pictures: FreeType does not start\n");
    std::exit(1);
  }
  std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + files[i];
  FT_Face ft = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &ft) != 0) {
    std::fprintf(stderr, "pictures: cannot open font %s (fonts-dejavu-core)\n", path.c_str());
    std::exit(1);
  }
  faces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
  return faces[i];
}

void setFace(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, loadFace(face));
  cairo_set_font_size(cr, size);
  // Hinting is off and metrics are unhinted, so textWidth's advances match the glyphs drawn at
  // fractional positions.
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

double textWidth(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The advance includes the glyph spacing; banner and plainText centre the text on it. The face
  // and size must already be set with setFace.
  return e.x_advance;
}

void banner(cairo_t* cr, const std::string& s, double cx, double y, Rgb top, Rgb bottom,
            Rgb outline, double outlineWidth) {
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double x = cx - textWidth(cr, s) / 2;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  setRgb(cr, outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline is stroked first and the fill is painted over it, so only the outer half of
  // outlineWidth shows. The gradient spans from 80% of the ascent above the baseline down to the
  // baseline.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - fe.ascent * 0.8, 0, y);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void plainText(cairo_t* cr, const std::string& s, double cx, double y, Rgb c) {
  setRgb(cr, c);
  cairo_move_to(cr, cx - textWidth(cr, s) / 2, y);
  cairo_show_text(cr, s.c_str());
}

// ---- noise -----------------------------------------------------------------

TileNoise::TileNoise(int w, int h, int cell, std::uint32_t start)
    : gw_(w / cell), gh_(h / cell), cell_(cell), grid_(static_cast<size_t>(gw_) * gh_) {
  // The same start value always gives the same grid. w and h should be whole multiples of cell:
  // 256 by 256 with cell 32 makes an 8 by 8 grid.
  Rng rng(start);
  for (double& v : grid_) v = rng.unit();
}

double TileNoise::at(double x, double y) const {
  double fx = x / cell_, fy = y / cell_;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  double tx = fx - x0, ty = fy - y0;
  // Smoothstep eases across each cell, so t=0.25 becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto g = [&](int gx, int gy) {
    // Grid indices wrap: gx=-1 with gw_=8 maps to 7, so the noise repeats every gw_ * cell pixels
    // and tiles without seams.
    gx = ((gx % gw_) + gw_) % gw_;
    gy = ((gy % gh_) + gh_) % gh_;
    return grid_[static_cast<size_t>(gy) * gw_ + gx];
  };
  double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * tx;
  double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * tx;
  return a + (b - a) * ty;
}

double fractal(const std::vector<TileNoise>& octaves, double x, double y) {
  // Octave weights are 1, 0.5, 0.25 and so on. Dividing by their sum keeps the result in [0, 1).
  double sum = 0, amp = 1, total = 0;
  for (const TileNoise& n : octaves) {
    sum += n.at(x, y) * amp;
    total += amp;
    amp *= 0.5;
  }
  return sum / total;
}

// ---- files -----------------------------------------------------------------

static void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  // BMP stores multi-byte fields little-endian.
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
static void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

std::vector<std::uint8_t> encodeBmp(const Pixels& p) {
  // Each row is padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, rounded up to 16.
  const std::uint32_t rowBytes = (p.w * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * p.h;
  std::vector<std::uint8_t> b;
  b.reserve(54 + imageBytes);
  b.push_back('B');
  b.push_back('M');
  put32(b, 54 + imageBytes);
  put32(b, 0);
  // Pixel data starts at byte 54, after the 14-byte file header and the 40-byte info header.
  put32(b, 54);
  put32(b, 40);  // BITMAPINFOHEADER
  put32(b, p.w);
  put32(b, p.h);  // positive: bottom-up rows
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);  // uncompressed
  put32(b, imageBytes);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  // Rows are written from the bottom up, to match the positive height.
  for (int y = p.h - 1; y >= 0; --y) {
    for (int x = 0; x < p.w; ++x) {
      const std::uint8_t* c = p.at(x, y);
      // Each pixel is written as blue, green, red.
      b.push_back(c[2]);
      b.push_back(c[1]);
      b.push_back(c[0]);
    }
    for (std::uint32_t pad = p.w * 3; pad < rowBytes; ++pad) b.push_back(0);
  }
  return b;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace pic
