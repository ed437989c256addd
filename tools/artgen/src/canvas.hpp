// Drawing helpers shared by every painter: RAII wrappers around cairo, a small colour type and
// the soft-outlined flat shapes that give the whole set one look.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace artgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface makeSurface(int w, int h);
Context makeContext(const Surface& s);

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    [[nodiscard]] Rgb darker(double k = 0.72) const { return {r * k, g * k, b * k, a}; }
    [[nodiscard]] Rgb lighter(double k = 0.45) const {
        return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a};
    }
    [[nodiscard]] Rgb alpha(double na) const { return {r, g, b, na}; }
    [[nodiscard]] Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// 0xRRGGBB literal to colour.
Rgb hex(unsigned v, double a = 1.0);

void setColor(cairo_t* cr, const Rgb& c);

// Paths (no painting).
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathStar(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points,
              double rotation = 0);
void pathHeart(cairo_t* cr, double cx, double cy, double size);
void pathPlus(cairo_t* cr, double cx, double cy, double size, double thick);
void pathPolygon(cairo_t* cr, const std::vector<double>& xy);

// Fill the current path with a colour and a soft darker outline of the given width.
void fillOutline(cairo_t* cr, const Rgb& fill, double outline = 4.0);
void fillOutline(cairo_t* cr, const Rgb& fill, const Rgb& line, double outline);
void fillOnly(cairo_t* cr, const Rgb& fill);
void strokeOnly(cairo_t* cr, const Rgb& line, double width);

// Convenience shapes.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& fill,
               double outline = 4.0);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& fill,
             double outline = 4.0);
void circle(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, double outline = 4.0);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double width);
void curve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
           double y3, const Rgb& c, double width);
void star(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, double outline = 3.0);
void heart(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, double outline = 3.0);
// A white plus on a red disc: the hospital mark.
void hospitalMark(cairo_t* cr, double cx, double cy, double r);
// A soft glossy highlight in the upper left of a box.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// Vertical linear gradient fill of a rectangle.
void gradientRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& top,
                  const Rgb& bottom);
// Radial soft glow.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c);
// Fills the whole w x h picture with `c`, its alpha running from `innerAlpha` at radius r0
// around the centre to `outerAlpha` at r1 (a dimmer lighter in the middle, a mask's window).
void vignette(cairo_t* cr, double w, double h, double r0, double r1, const Rgb& c,
              double innerAlpha, double outerAlpha);
// Whiskers on both cheeks: `count` lines from (x0, y0 + k * dy0) to (x1, y1 + k * dy1), in units of
// the head radius r, mirrored left and right.
void whiskers(cairo_t* cr, double r, int count, double x0, double y0, double dy0, double x1,
              double y1, double dy1, const Rgb& c, double width);

// Round button base: a raised disc, used by every menu button.
void buttonDisc(cairo_t* cr, double cx, double cy, double r, const Rgb& fill);
// A rounded-rectangle raised button.
void buttonPill(cairo_t* cr, double x, double y, double w, double h, const Rgb& fill);

// Deterministic 32-bit generator for painters (sprinkles, stars, noise).
class Rand {
public:
    explicit Rand(unsigned seed) : s_(seed * 2654435761u + 12345u) {}
    unsigned next();
    double uniform(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    unsigned s_;
};

// Writers. PNG: straight RGBA with the colour bled into transparent edge pixels, no time
// chunk, the same bytes on every run.
bool writePng(cairo_surface_t* s, const std::string& path);
bool writeJpeg(cairo_surface_t* s, const std::string& path, int quality);
// PNG bytes in memory (for embedding in particle files).
std::vector<unsigned char> pngBytes(cairo_surface_t* s);

} // namespace artgen
