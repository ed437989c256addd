// A tiny stroke alphabet for the two words the pictures carry ("Mendova", "Tolvane"), so the
// title and splash never depend on which fonts a machine has installed.
#pragma once

#include "canvas.hpp"

#include <string_view>

namespace artgen {

// Width of the word at the given letter height.
double wordWidth(std::string_view word, double height);
// Draw with thick rounded strokes: an outline, a fill and a light highlight. (x, top) is the
// top-left corner of the word's box.
void drawWord(cairo_t* cr, std::string_view word, double x, double top, double height,
              const Rgb& fill, const Rgb& outline);

} // namespace artgen
