// Drawing kit of the picture generator: a Cairo canvas per picture, the
// colour-key finish that turns it into keyed 24-bit pixels, and the shapes
// every picture family shares (glowing orbs, fireballs, hulls, lettering).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pic {

// Fixed-start generator so every run draws the same scatter.
struct Rng {
  std::uint32_t state;
  explicit Rng(std::uint32_t start) : state(start ? start : 0x9E3779B9u) {}
  std::uint32_t next();
  double unit();                     // [0, 1)
  double range(double lo, double hi);
  int below(int n);
};

struct Rgb {
  double r, g, b;  // 0..1
};
Rgb rgb8(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double k);

// 24-bit picture in top-down row order, (0,0,0) transparent.
struct Pixels {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;  // w*h*3
  std::uint8_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * w + x) * 3];
  }
};

class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr;
  int w, h;

  // Raw premultiplied ARGB access for per-pixel work (noise, texture).
  std::uint32_t* data();
  int stride32() const;
  void beginPixels();
  void endPixels();

  // Hard key: coverage under half becomes (0,0,0); the rest keeps its colour
  // with a slight darkening at the edge; anything visible but below 16 in
  // every channel is lifted so 16-bit screens keep it opaque.
  Pixels finish();

 private:
  cairo_surface_t* surface_;
};

// ---- shared shapes ---------------------------------------------------------

void setRgb(cairo_t* cr, Rgb c, double a = 1.0);
// Round glowing shot: white core, coloured body, soft rim that ends at
// rimAlpha (kept above the key threshold so the rim shows as a dim ring).
void glowOrb(cairo_t* cr, double cx, double cy, double r, Rgb body, Rgb rim);
// Soft additive-looking glow disc (alpha falls off to zero at r).
void glowHalo(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// Fireball as a cluster of puffs; heat 1 = white-hot, 0 = dark smoke.
void fireball(cairo_t* cr, Rng& rng, double cx, double cy, double r, double heat, int puffs);
// One round puff: colour `in` at the middle to `out` at the rim, whose cover
// drops to edgeAlpha; the bright spot sits `lift` radii up and left.
void puff(cairo_t* cr, double x, double y, double r, Rgb in, Rgb out, double edgeAlpha,
          double lift);
void smokePuff(cairo_t* cr, Rng& rng, double cx, double cy, double r, double shade);
// Four-pointed star glint.
void glint(cairo_t* cr, double cx, double cy, double len, double width, Rgb c);
// Polygon from flat x,y pairs, mirrored about x = axis when mirror is set.
void polygon(cairo_t* cr, const std::vector<double>& xy);
void mirroredPolygon(cairo_t* cr, double axis, const std::vector<double>& halfXy);
// Fill current path with a vertical metal gradient and outline it.
void metalFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb outline,
               double lineWidth);
// As metalFill, with panel seams every `step` px clipped to the shape.
void metalPanels(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb outline,
                 double lineWidth, double step);
// Fill the current path with a diagonal hi-to-lo gradient over the box, then outline it.
void diagonalFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb hi, Rgb lo,
                  Rgb outline, double lineWidth);
// Fill the current path along (x0,y0)-(x1,y1): a, then b at `at`, then c.
void linearFill3(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, Rgb c,
                 double at);
// A panel line (dark seam with a light edge under it).
void seam(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb dark, Rgb light);

// Lettering from the DejaVu faces the setup installs.
enum class Face { Sans, SansBold, MonoBold };
void setFace(cairo_t* cr, Face face, double size);
double textWidth(cairo_t* cr, const std::string& s);
// Text centred on cx with its baseline at y: outline, then gradient fill.
void banner(cairo_t* cr, const std::string& s, double cx, double y, Rgb top, Rgb bottom,
            Rgb outline, double outlineWidth);
void plainText(cairo_t* cr, const std::string& s, double cx, double y, Rgb c);

// Periodic value noise over a w x h torus, so tiles repeat seamlessly.
class TileNoise {
 public:
  TileNoise(int w, int h, int cell, std::uint32_t start);
  double at(double x, double y) const;  // 0..1
 private:
  int gw_, gh_, cell_;
  std::vector<double> grid_;
};
double fractal(const std::vector<TileNoise>& octaves, double x, double y);

// BMP and PNG output.
std::vector<std::uint8_t> encodeBmp(const Pixels& p);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace pic
