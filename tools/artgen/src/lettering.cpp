/*
 * Draws words as stroked outlines instead of font glyphs. letterPath describes a letter in a box
 * of height 1, advance gives its width, and wordPath places the scaled letters side by side as one
 * path. drawWord strokes that path several times, from the dark backing up to the highlight.
 * wordWidth uses the same advances and gap, so a caller can position a word before drawing it.
 */
#include "lettering.hpp"

#include <numbers>

namespace artgen {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kGap = 0.14;

// Widths in units of the letter height. They must agree with the shapes in letterPath: M, for
// example, ends at x = 0.85. The default serves e, n, d and a; a character without a shape takes
// up the same room but draws nothing.
double advance(char c) {
    switch (c) {
    case 'M':
        return 0.85;
    case 'T':
        return 0.7;
    case 'l':
        return 0.12;
    case 'v':
        return 0.55;
    case 'o':
        return 0.56;
    default:
        return 0.52;
    }
}

// Path of one letter in a box of height 1 (y down, baseline at 1, x-height from 0.45).
void letterPath(cairo_t* cr, char c) {
    switch (c) {
    case 'M':
        cairo_move_to(cr, 0, 1);
        cairo_line_to(cr, 0.02, 0);
        cairo_line_to(cr, 0.42, 0.62);
        cairo_line_to(cr, 0.82, 0);
        cairo_line_to(cr, 0.85, 1);
        break;
    case 'T':
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0.7, 0);
        cairo_move_to(cr, 0.35, 0);
        cairo_line_to(cr, 0.35, 1);
        break;
    case 'e':
        cairo_move_to(cr, 0.02, 0.72);
        cairo_line_to(cr, 0.5, 0.72);
        // Runs from the right end of the bar over the top, left and bottom through 306 degrees,
        // leaving the gap at the lower right.
        cairo_arc_negative(cr, 0.26, 0.72, 0.25, 0, -1.7 * kPi);
        break;
    case 'n':
        cairo_move_to(cr, 0, 1);
        cairo_line_to(cr, 0, 0.47);
        cairo_move_to(cr, 0, 0.74);
        // With y pointing down, going from pi to 2 pi passes over the top, forming the arch
        // between the stem and the right leg.
        cairo_arc(cr, 0.26, 0.74, 0.26, kPi, 2 * kPi);
        cairo_line_to(cr, 0.52, 1);
        break;
    case 'd':
        // Without a new sub-path, cairo would join the arc to the previous letter's end with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.25, 0.73, 0.26, 0, 2 * kPi);
        cairo_move_to(cr, 0.52, 0);
        cairo_line_to(cr, 0.52, 1);
        break;
    case 'o':
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.28, 0.73, 0.27, 0, 2 * kPi);
        break;
    case 'v':
        cairo_move_to(cr, 0, 0.47);
        cairo_line_to(cr, 0.27, 1);
        cairo_line_to(cr, 0.55, 0.47);
        break;
    case 'a':
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.25, 0.73, 0.26, 0, 2 * kPi);
        cairo_move_to(cr, 0.52, 0.47);
        cairo_line_to(cr, 0.52, 1);
        break;
    case 'l':
        cairo_move_to(cr, 0.06, 0);
        cairo_line_to(cr, 0.06, 1);
        break;
    default:
        break;
    }
}

void wordPath(cairo_t* cr, std::string_view word, double x, double top, double h) {
    double pen = x;
    for (const char c : word) {
        // Restoring the transform does not discard the path. The letters therefore add up, while
        // the later stroke width is not multiplied by h.
        cairo_save(cr);
        cairo_translate(cr, pen, top);
        cairo_scale(cr, h, h);
        letterPath(cr, c);
        cairo_restore(cr);
        pen += (advance(c) + kGap) * h;
    }
}
} // namespace

double wordWidth(std::string_view word, double height) {
    double w = 0;
    for (const char c : word) {
        w += (advance(c) + kGap) * height;
    }
    // Drops the gap after the last letter: "To" at height 100 is 84 + 70 - 14 = 140. Stroke
    // thickness is not included, so the outline reaches about 0.13 of the height beyond the
    // strokes' centre lines.
    return w - kGap * height;
}

void drawWord(cairo_t* cr, std::string_view word, double x, double top, double height,
              const Rgb& fill, const Rgb& outline) {
    // At height 100 the fill is 17 wide and the outline 26, so 4.5 shows on each side. The dark
    // backing is shifted right and down, the thin highlight left and up.
    const double stroke = height * 0.17;
    cairo_new_path(cr);
    wordPath(cr, word, x + stroke * 0.1, top + stroke * 0.18, height);
    strokeOnly(cr, outline.darker(0.6), stroke + height * 0.09);
    wordPath(cr, word, x, top, height);
    strokeOnly(cr, outline, stroke + height * 0.09);
    wordPath(cr, word, x, top, height);
    strokeOnly(cr, fill, stroke);
    wordPath(cr, word, x - stroke * 0.12, top - stroke * 0.15, height);
    strokeOnly(cr, fill.lighter(0.55).alpha(0.7), stroke * 0.3);
}

} // namespace artgen
