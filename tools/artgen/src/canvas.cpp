/*
 * Wraps Cairo in small drawing helpers and turns finished surfaces into PNG or JPEG data. The path
 * functions only add an outline to the context's current path; the fill and stroke functions paint
 * that path and clear it, and the shape functions do both in one call. A shape therefore expects
 * an empty path when it starts, or it paints the leftovers too. Rand supplies repeatable numbers
 * for drawings. For output, straightRgba undoes Cairo's premultiplied alpha for PNG, while
 * writeJpeg takes the colours as they are and drops alpha.
 */
#include "canvas.hpp"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <numbers>

namespace artgen {

namespace {
constexpr double kPi = std::numbers::pi;
}

// Cairo clears a new image to transparent, so areas never painted have alpha 0 in the PNG.
Surface makeSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

// Round caps extend a line by half its width beyond both end points, which counts when something
// is drawn close to an edge.
Context makeContext(const Surface& s) {
    Context c(cairo_create(s.get()));
    cairo_set_line_join(c.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.get(), CAIRO_LINE_CAP_ROUND);
    return c;
}

// Takes 0xRRGGBB: 0xE8504A gives 232, 80 and 74, each divided by 255. Bits above the lowest 24 are
// ignored; opacity comes from a alone.
Rgb hex(unsigned v, double a) {
    return {static_cast<double>((v >> 16) & 0xffu) / 255.0,
            static_cast<double>((v >> 8) & 0xffu) / 255.0, static_cast<double>(v & 0xffu) / 255.0,
            a};
}

void setColor(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, beyond which the corner arcs would overlap. A
    // 100 by 40 box asked for radius 50 gets 20 and becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, Cairo would draw a line from the previous current point to the start
    // of the arc. The straight sides below come from that same joining between one arc and the
    // next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by 0 would put the Cairo context into an error state that blocks all later drawing.
    // Returning adds no path, so the paint call that follows has nothing to fill.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The scale is undone before anything is stroked. The path keeps its shape, but the pen stays
    // round; otherwise the outline would be thicker along the longer axis.
    cairo_restore(cr);
}

// Corners alternate between the two radii, starting with an outer one. With 5 points there are 10
// corners, 36 degrees apart.
void pathStar(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? rOut : rIn;
        // With y pointing down, -kPi / 2 is straight up, so rotation 0 puts the first tip at the
        // top.
        const double a = rotation - kPi / 2 + kPi * i / points;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// Runs from the bottom tip up the left side to the notch, then down the mirrored right side. With
// s = 100 the tip lies 42 below cy and the notch 22 above it.
void pathHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.65 * s, cy - 0.05 * s, cx - 0.45 * s, cy - 0.55 * s, cx,
                   cy - 0.22 * s);
    cairo_curve_to(cr, cx + 0.45 * s, cy - 0.55 * s, cx + 0.65 * s, cy - 0.05 * s, cx,
                   cy + 0.42 * s);
    cairo_close_path(cr);
}

// size is the full span and thick the width of an arm, so thick has to be below size for a plus to
// appear. The twelve corners run clockwise from the top left of the upper arm.
void pathPlus(cairo_t* cr, double cx, double cy, double size, double thick) {
    const double a = size / 2;
    const double t = thick / 2;
    pathPolygon(cr, {cx - t, cy - a, cx + t, cy - a, cx + t, cy - t, cx + a, cy - t,
                     cx + a, cy + t, cx + t, cy + t, cx + t, cy + a, cx - t, cy + a,
                     cx - t, cy + t, cx - a, cy + t, cx - a, cy - t, cx - t, cy - t});
}

void pathPolygon(cairo_t* cr, const std::vector<double>& xy) {
    cairo_new_sub_path(cr);
    // Reads x, y pairs. Testing i + 1 against the size drops an odd last value and also copes with
    // an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        if (i == 0) {
            cairo_move_to(cr, xy[i], xy[i + 1]);
        } else {
            cairo_line_to(cr, xy[i], xy[i + 1]);
        }
    }
    cairo_close_path(cr);
}

void fillOutline(cairo_t* cr, const Rgb& fill, double outline) {
    // The outline is derived from the fill and takes over its alpha, so a see-through shape gets
    // an equally see-through edge.
    fillOutline(cr, fill, fill.darker(0.62).alpha(fill.a), outline);
}

// The stroke is centred on the path: an outline of 4 adds 2 outside the shape and covers 2 of the
// fill. Zero or less means no outline.
void fillOutline(cairo_t* cr, const Rgb& fill, const Rgb& lineC, double outline) {
    setColor(cr, fill);
    if (outline > 0) {
        // Keeps the path for the stroke, as a plain cairo_fill would clear it. Both branches end
        // with an empty path, ready for the next shape.
        cairo_fill_preserve(cr);
        setColor(cr, lineC);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void fillOnly(cairo_t* cr, const Rgb& fill) {
    setColor(cr, fill);
    cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, const Rgb& lineC, double width) {
    setColor(cr, lineC);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& fill,
               double outline) {
    pathRoundRect(cr, x, y, w, h, r);
    fillOutline(cr, fill, outline);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& fill,
             double outline) {
    pathEllipse(cr, cx, cy, rx, ry);
    fillOutline(cr, fill, outline);
}

void circle(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, double outline) {
    ellipse(cr, cx, cy, r, r, fill, outline);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeOnly(cr, c, width);
}

void curve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
           double y3, const Rgb& c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    strokeOnly(cr, c, width);
}

void star(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, double outline) {
    pathStar(cr, cx, cy, r, r * 0.48, 5);
    fillOutline(cr, fill, outline);
}

void heart(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, double outline) {
    pathHeart(cr, cx, cy, size);
    fillOutline(cr, fill, outline);
}

// The plus takes its size from r: a radius of 50 gives a span of 60 and arms 20 wide, which stays
// inside the disc.
void hospitalMark(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r, hex(0xE8504A), r * 0.08);
    pathPlus(cr, cx, cy, r * 1.2, r * 0.4);
    fillOnly(cr, hex(0xFFFFFF));
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    pathEllipse(cr, cx, cy, rx, ry);
    fillOnly(cr, Rgb{1, 1, 1, alpha});
}

void gradientRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& top,
                  const Rgb& bottom) {
    // The gradient runs only in y, so its x coordinates do not matter. Its ends are tied to the
    // rectangle, so top and bottom fall exactly on the edges.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can go. The pattern stays the
    // current source until another colour or pattern is set.
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The outer stop keeps the same colour and lowers only alpha, so the glow fades out without
    // turning darker on its way.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Alpha stays at innerAlpha within r0 of the centre and changes towards outerAlpha at r1. Beyond
// r1 Cairo extends the last stop, so the corners are covered even when r1 does not reach them.
void vignette(cairo_t* cr, double w, double h, double r0, double r1, const Rgb& c,
              double innerAlpha, double outerAlpha) {
    cairo_pattern_t* pat = cairo_pattern_create_radial(w / 2, h / 2, r0, w / 2, h / 2, r1);
    cairo_pattern_add_color_stop_rgba(pat, 0, c.r, c.g, c.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(pat, 1, c.r, c.g, c.b, outerAlpha);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

// Mirrors the lines about x = 0, so the caller must first move the origin to the centre of the
// face. Positions are in units of r, and dy0 and dy1 space the inner and outer ends separately.
// With y1 = -0.1 and dy1 = 0.1, three whiskers end at -0.1 r, 0 and 0.1 r.
void whiskers(cairo_t* cr, double r, int count, double x0, double y0, double dy0, double x1,
              double y1, double dy1, const Rgb& c, double width) {
    for (int s : {-1, 1}) {
        for (int k = 0; k < count; ++k)
            line(cr, s * x0 * r, (y0 + dy0 * k) * r, s * x1 * r, (y1 + dy1 * k) * r, c, width);
    }
}

// Painted from back to front. The dark disc reaches 1.04 r below the centre and the face with its
// outline 0.955 r, which leaves a rim 0.085 r high at the bottom.
void buttonDisc(cairo_t* cr, double cx, double cy, double r, const Rgb& fill) {
    circle(cr, cx, cy + r * 0.08, r * 0.96, fill.darker(0.55), 0);
    circle(cr, cx, cy, r * 0.92, fill, r * 0.07);
    gloss(cr, cx - r * 0.25, cy - r * 0.4, r * 0.45, r * 0.22, 0.4);
}

void buttonPill(cairo_t* cr, double x, double y, double w, double h, const Rgb& fill) {
    // Height given up by the face so that the dark pill shows beneath it. For h = 100 the dark
    // pill spans y + 10 to y + 98, and the face y + 3 to y + 89 before its outline.
    const double d = h * 0.08;
    roundRect(cr, x + 2, y + d + 2, w - 4, h - d - 4, (h - d) / 2, fill.darker(0.55), 0);
    // The radius is more than half the height of this box, so pathRoundRect trims it and the ends
    // become half circles.
    roundRect(cr, x + 3, y + 3, w - 6, h - d - 6, (h - d) / 2, fill, h * 0.06);
    gloss(cr, x + w * 0.35, y + h * 0.25, w * 0.22, h * 0.1, 0.4);
}

unsigned Rand::next() {
    // xorshift32: fixed sequence from the seed on every run and machine.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

double Rand::uniform() {
    // The upper 24 bits divided by 2^24 give 0 up to just below 1, never 1 itself, so scaling by a
    // count and rounding down stays below that count.
    return static_cast<double>(next() >> 8) / 16777216.0;
}

namespace {
// Lets writePng and writeJpeg close their file on whichever path they return.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Straight (not premultiplied) RGBA of a cairo ARGB32 surface. Fully transparent pixels take
// the colour of their visible neighbours (a few pixels deep), so a renderer that filters the
// picture when it scales it blends an edge with its own colour instead of with black: no dark
// fringe along a cut-out edge.
std::vector<unsigned char> straightRgba(cairo_surface_t* s, int& w, int& h) {
    // Finishes pending drawing before the pixel memory is read directly.
    cairo_surface_flush(s);
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<unsigned char> px(n * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4. Reading whole 32-bit words
        // keeps the channel shifts below correct on either byte order.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            const unsigned a = v >> 24;
            unsigned char* o = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)) *
                                   4];
            o[3] = static_cast<unsigned char>(a);
            for (int c = 0; c < 3; ++c) {
                const unsigned pm = (v >> (16 - 8 * c)) & 0xffu;
                // Divides alpha back out with rounding: a stored 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero, so
                // it starts as black.
                o[c] =
                    a == 0 ? 0 : static_cast<unsigned char>(std::min(255u, (pm * 255 + a / 2) / a));
            }
        }
    }
    // Bleed: each round gives every still colourless transparent pixel the mean colour of its
    // coloured 8-neighbours.
    std::vector<unsigned char> coloured(n);
    for (std::size_t i = 0; i < n; ++i) {
        coloured[i] = px[i * 4 + 3] != 0 ? 1 : 0;
    }
    for (int round = 0; round < 3; ++round) {
        // Fills are collected and marked only after the scan. If they counted at once, colour
        // would run on to the right and down within a single round instead of growing one pixel
        // each way.
        std::vector<std::size_t> filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(x);
                if (coloured[i] != 0) {
                    continue;
                }
                unsigned sum[3] = {0, 0, 0};
                unsigned count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        const std::size_t j =
                            static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(nx);
                        if (coloured[j] == 1) {
                            for (int c = 0; c < 3; ++c) {
                                sum[c] += px[j * 4 + static_cast<std::size_t>(c)];
                            }
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    for (int c = 0; c < 3; ++c) {
                        // A rounded mean: a sum of 301 over 2 neighbours gives 151. Only the
                        // colour bytes change; alpha stays 0, so the pixel remains invisible.
                        px[i * 4 + static_cast<std::size_t>(c)] =
                            static_cast<unsigned char>((sum[c] + count / 2) / count);
                    }
                    filled.push_back(i);
                }
            }
        }
        // Nothing left to grow into, or no visible pixel to grow from.
        if (filled.empty()) {
            break;
        }
        for (const std::size_t i : filled) {
            coloured[i] = 1;
        }
    }
    return px;
}

// PNG stores its numbers with the highest byte first: 256 becomes 0, 0, 1, 0.
void putBe32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int k = 3; k >= 0; --k) {
        out.push_back(static_cast<unsigned char>((v >> (8 * k)) & 0xffu));
    }
}

void putChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& body) {
    putBe32(out, static_cast<std::uint32_t>(body.size()));
    // Taken after the length was written, because the checksum covers type and body but not the
    // length. The length in turn counts the body alone.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putBe32(out, static_cast<std::uint32_t>(crc));
}

// An 8-bit RGBA PNG with no time or text chunk: the same bytes on every run.
std::vector<unsigned char> encodePng(cairo_surface_t* s) {
    int w = 0, h = 0;
    const std::vector<unsigned char> px = straightRgba(s, w, h);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = &px[static_cast<std::size_t>(y) * rowBytes];
        raw.push_back(1); // "Sub": each byte minus the one of the pixel to its left
        for (std::size_t b = 0; b < rowBytes; ++b) {
            // The difference wraps modulo 256 and a decoder adds it back the same way: 10 after
            // 250 is stored as 16. The neighbour is read from the unfiltered row, and the first
            // pixel has none, so it is stored as it is.
            raw.push_back(static_cast<unsigned char>(row[b] - (b >= 4 ? row[b - 4] : 0)));
        }
    }
    // Room for the worst case. compress2 replaces packedSize with the length really used, and the
    // resize then cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    putBe32(ihdr, static_cast<std::uint32_t>(w));
    putBe32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no interlace
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", packed);
    // The end chunk has an empty body but still gets its length and checksum. It must come last,
    // as IHDR must come first.
    putChunk(out, "IEND", {});
    return out;
}
} // namespace

bool writePng(cairo_surface_t* s, const std::string& path) {
    // The picture is encoded before the file is opened, so an existing file is not emptied until
    // the new bytes are ready.
    const std::vector<unsigned char> bytes = encodePng(s);
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    return f && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

// Gives the same bytes that writePng stores, for a caller that wants them in memory.
std::vector<unsigned char> pngBytes(cairo_surface_t* s) {
    return encodePng(s);
}

// Meant for pictures that are opaque throughout, since alpha is dropped without blending. Pixels
// are repacked and written row by row, so only one row is held besides the surface.
bool writeJpeg(cairo_surface_t* s, const std::string& path, int quality) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and must come before jpeg_set_quality because it
    // resets the quality tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        const auto* px =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = px[x];
            // Opaque background: premultiplied equals straight colour.
            row[static_cast<std::size_t>(x) * 3 + 0] =
                static_cast<unsigned char>((v >> 16) & 0xffu);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>((v >> 8) & 0xffu);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(v & 0xffu);
        }
        // libjpeg takes an array of row pointers, here an array of one. Exactly image_height rows
        // must be written before the compressor may finish.
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    // Writes the remaining data through the open file, so it has to run before f closes it on
    // return.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace artgen
