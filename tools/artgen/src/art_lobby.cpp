// Waiting room, the two decorated rooms and the doctor's-bag packing game.
#include "animals.hpp"
#include "painters.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kWhite = hex(0xFFFFFF);
const Rgb kWood = hex(0xC98B55);
const Rgb kRed = hex(0xE8504A);

// Waiting room wall: shared by the back picture and the foreground frame so they meet
// seamlessly. The doorway is where the door sprite sits: centre (179, 417), 230 x 310,
// i.e. pixels x 64..294, y 196..506 of the 1024 x 768 picture.
constexpr double kDoorL = 64, kDoorR = 294, kDoorT = 196, kDoorB = 506;
constexpr double kFloorY = 506; // wall meets floor at design y 262

void waitingWall(cairo_t* cr, double w) {
    gradientRect(cr, 0, 0, w, kFloorY, hex(0xFFE8CC), hex(0xFFD9B0));
    cairo_rectangle(cr, 0, kFloorY - 70, w, 70);
    fillOnly(cr, hex(0x8ECDB8));
    cairo_rectangle(cr, 0, kFloorY - 74, w, 8);
    fillOnly(cr, hex(0x6FB59E));
}

void doorCasing(cairo_t* cr) {
    pathRoundRect(cr, kDoorL - 18, kDoorT - 18, kDoorR - kDoorL + 36, kDoorB - kDoorT + 22, 14);
    pathRoundRect(cr, kDoorL, kDoorT, kDoorR - kDoorL, kDoorB - kDoorT + 10, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutline(cr, hex(0xF6F1EA), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void plant(cairo_t* cr, double x, double y, double s) {
    for (int k = -2; k <= 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y - 0.3 * s);
        cairo_rotate(cr, k * 0.35);
        pathEllipse(cr, 0, -0.45 * s, 0.14 * s, 0.45 * s);
        fillOutline(cr, hex(0x62BF68), 3);
        cairo_restore(cr);
    }
    pathPolygon(cr, {x - 0.32 * s, y - 0.35 * s, x + 0.32 * s, y - 0.35 * s, x + 0.24 * s, y,
                     x - 0.24 * s, y});
    fillOutline(cr, hex(0xE07A4F), 4);
}

const Rgb kDesign[5] = {hex(0x9ED8F5), hex(0xFFC2D1), hex(0xC9E8A0), hex(0xFFE08A), hex(0xD2B8F0)};

Rgb design(int i) {
    return kDesign[(i - 1 + 5) % 5];
}

void pattern(cairo_t* cr, int kind, double x, double y, double w, double h, const Rgb& c) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    switch (kind % 5) {
    case 0:
        for (double xx = x; xx < x + w; xx += 60) {
            cairo_rectangle(cr, xx, y, 28, h);
            fillOnly(cr, c);
        }
        break;
    case 1:
        for (double yy = y + 30; yy < y + h; yy += 70) {
            for (double xx = x + 30 + (static_cast<int>(yy) / 70 % 2) * 35; xx < x + w; xx += 70) {
                circle(cr, xx, yy, 12, c, 0);
            }
        }
        break;
    case 2:
        for (double yy = y + 40; yy < y + h; yy += 90) {
            for (double xx = x + 40; xx < x + w; xx += 90) {
                pathStar(cr, xx, yy, 18, 8, 5);
                fillOnly(cr, c);
            }
        }
        break;
    case 3:
        for (double yy = y + 40; yy < y + h; yy += 90) {
            for (double xx = x + 40 + (static_cast<int>(yy) / 90 % 2) * 45; xx < x + w; xx += 90) {
                pathHeart(cr, xx, yy, 34);
                fillOnly(cr, c);
            }
        }
        break;
    default:
        for (double yy = y; yy < y + h + 60; yy += 60) {
            cairo_move_to(cr, x, yy);
            for (double xx = x; xx <= x + w; xx += 40) {
                cairo_line_to(cr, xx, yy + ((static_cast<int>(xx) / 40) % 2 == 0 ? 0 : 20));
            }
            strokeOnly(cr, c, 6);
        }
        break;
    }
    cairo_restore(cr);
}
} // namespace

void waitingBack(const Paint& p) {
    cairo_t* cr = p.cr;
    waitingWall(cr, p.w);
    // Through the doorway: the bright corridor outside.
    gradientRect(cr, kDoorL, kDoorT, kDoorR - kDoorL, kDoorB - kDoorT, hex(0xDDF3FF),
                 hex(0xB9E2F7));
    cairo_rectangle(cr, kDoorL, kDoorB - 60, kDoorR - kDoorL, 60);
    fillOnly(cr, hex(0xCFD8E6));
    // Floor tiles.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 16; ++col) {
            cairo_rectangle(cr, col * 64, kFloorY + row * 44, 64, 44);
            fillOnly(cr, (row + col) % 2 == 0 ? hex(0xF4E1C1) : hex(0xEBCFA6));
        }
    }
    // Wall decoration: windows, the hospital mark and a clock (right of the door only, the
    // foreground frame covers the left part).
    for (const double x : {470.0, 700.0}) {
        roundRect(cr, x, 120, 170, 150, 16, hex(0xBFE8FF), 7);
        line(cr, x + 85, 120, x + 85, 270, kWhite, 7);
        line(cr, x, 195, x + 170, 195, kWhite, 7);
    }
    hospitalMark(cr, 930, 150, 50);
    circle(cr, 930, 310, 40, kWhite, 5);
    line(cr, 930, 310, 930, 284, hex(0x2B2233), 5);
    line(cr, 930, 310, 950, 318, hex(0x2B2233), 5);
    // The potted plant stands in the gap between waiting places 2 and 3 (design x 554..647),
    // right of the foreground wall (which ends at x 440).
    plant(cr, 600, kFloorY + 20, 100);
    // Three round stools, one under each waiting place (design x 252, 459, 742).
    for (const double x : {252.0, 459.0, 742.0}) {
        ellipse(cr, x, 768 - 170, 90, 22, hex(0x000000, 0.12), 0);
        roundRect(cr, x - 10, 768 - 235, 20, 65, 6, hex(0x9AA3B5), 3);
        ellipse(cr, x, 768 - 240, 78, 24, hex(0x5FB2F0), 5);
    }
    doorCasing(cr);
}

void waitingFront(const Paint& p) {
    // The wall around the doorway only: it hides the patient standing behind the door
    // everywhere but in the open doorway. Its right end fades out over 40 pixels onto the same
    // wall painted in the back picture, so no edge shows at any scale.
    cairo_t* cr = p.cr;
    constexpr double kFadeFrom = 400, kFadeTo = 440;
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kFadeTo, kFloorY);
    cairo_rectangle(cr, kDoorL, kDoorT, kDoorR - kDoorL, kDoorB - kDoorT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    waitingWall(cr, p.w);
    cairo_restore(cr);
    doorCasing(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(kFadeFrom, 0, kFadeTo, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void doorLight(const Paint& p) {
    cairo_t* cr = p.cr;
    const bool on = p.i == 2;
    if (on) {
        glow(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0, hex(0xFF5A4E, 0.6));
    }
    roundRect(cr, 14, 12, p.w - 28, p.h - 24, 14, on ? hex(0xFF6B5E) : hex(0xC98A86), 4);
    pathPlus(cr, p.w / 2.0, p.h / 2.0, p.h * 0.5, p.h * 0.16);
    fillOnly(cr, on ? kWhite : hex(0xEFDCDC));
}

void door(const Paint& p) {
    // Frame 1 closed; the door swings open on its left hinge towards the viewer.
    cairo_t* cr = p.cr;
    const double t = static_cast<double>(p.i - 1) / 11.0;
    const double a = t * 0.47 * kPi;
    const double w = p.w;
    const double h = p.h;
    const double free = w * std::cos(a);
    const double grow = 14 * std::sin(a); // the near edge looks taller
    if (free < 3) {
        return;
    }
    const Rgb c = hex(0x5FA8E0);
    pathPolygon(cr, {0, 0, free, -grow, free, h + grow, 0, h});
    cairo_save(cr);
    cairo_translate(cr, 0, 0);
    cairo_scale(cr, 1, 1);
    cairo_restore(cr);
    fillOutline(cr, c, 5);
    // Door details squeezed with the panel.
    cairo_save(cr);
    cairo_scale(cr, free / w, 1);
    circle(cr, w / 2, h * 0.3, 44, hex(0xDDF3FF), 6);
    pathPlus(cr, w / 2, h * 0.62, 64, 22);
    fillOnly(cr, kWhite);
    roundRect(cr, w * 0.18, h * 0.78, w * 0.64, 40, 10, c.darker(0.85), 4);
    circle(cr, w - 28, h * 0.55, 12, hex(0xFFD84A), 4);
    cairo_restore(cr);
}

void waitingLine(const Paint& p) {
    // Painted queue lines on the floor; the front one (drawn over the patients) is a low
    // green rail. The dashed lines run between the stools: line 1 (x 235..915, at the seats'
    // height) leaves out the seated patients (x 157..347, 364..554, 647..837), line 2
    // (x 256..936, at the stools' feet) the stools (seat x +-85 around 252, 459, 742); line 1
    // also leaves out the potted plant (x 560..640).
    cairo_t* cr = p.cr;
    if (p.i == 3) {
        roundRect(cr, 4, 6, p.w - 8, p.h - 12, (p.h - 12) / 2.0, hex(0x7FCF8A), 4);
        return;
    }
    const double left = p.i == 1 ? 235 : 256;
    const double half = p.i == 1 ? 95 : 85;
    auto clear = [&](double x0, double x1) {
        for (const double seat : {252.0, 459.0, 742.0}) {
            if (x1 > seat - half - 6 && x0 < seat + half + 6) {
                return false;
            }
        }
        return p.i != 1 || x1 <= 560 || x0 >= 640;
    };
    for (double x = 6; x + 20 <= p.w - 6; x += 30) {
        if (clear(left + x, left + x + 20)) {
            roundRect(cr, x, 2, 20, p.h - 4, (p.h - 4) / 2.0,
                      p.i == 1 ? hex(0xFFC94A) : hex(0x6FB8F0), 0);
        }
    }
}

// Pig: a big plush piggy behind the table; its eye overlay sits at (-10, +67) from its centre.
void pig(const Paint& p) {
    cairo_t* cr = p.cr;
    const Rgb pink = hex(0xFFB3C6);
    const bool alt = p.i == 2;
    const double cx = p.w / 2.0;
    ellipse(cr, cx + 6, 130, 72, 50, pink, 4);
    // Curly tail; it flicks up in the second picture.
    curve(cr, cx + 76, 120, cx + 100, alt ? 90 : 110, cx + 90, alt ? 70 : 100, cx + 80,
          alt ? 84 : 104, pink.darker(0.62), 6);
    for (int s : {-1, 1}) {
        const double ex = cx - 10 + s * 40;
        pathPolygon(cr, {ex - 14, 22, ex + s * 22, alt && s > 0 ? -2.0 : 4.0, ex + 16, 26});
        fillOutline(cr, pink.darker(0.95), 4);
    }
    circle(cr, cx - 10, 52, 44, pink, 4);
    ellipse(cr, cx - 10, 66, 22, 15, hex(0xFF8FA8), 3);
    circle(cr, cx - 17, 66, 4, hex(0x8E2F3C), 0);
    circle(cr, cx - 3, 66, 4, hex(0x8E2F3C), 0);
    if (alt) {
        ellipse(cr, cx - 10, 86, 8, 5, hex(0x8E2F3C), 0);
    }
    for (int s : {-1, 1}) {
        ellipse(cr, cx + 6 + s * 40, 172, 14, 8, pink.darker(0.9), 3);
    }
}

void pigEyes(const Paint& p) {
    cairo_t* cr = p.cr;
    const double t = static_cast<double>(p.i - 1) / 14.0; // frame 1 open .. 15 shut
    for (int s : {-1, 1}) {
        const double x = p.w / 2.0 + s * 17;
        const double y = p.h / 2.0;
        if (t > 0.95) {
            curve(cr, x - 8, y, x - 3, y + 5, x + 3, y + 5, x + 8, y, hex(0x2B2233), 3);
            continue;
        }
        cairo_save(cr);
        pathEllipse(cr, x, y, 7, 9);
        cairo_clip(cr);
        pathEllipse(cr, x, y, 7, 9);
        fillOnly(cr, hex(0x2B2233));
        circle(cr, x - 2, y - 3, 2.5, kWhite, 0);
        cairo_rectangle(cr, x - 8, y - 10, 16, t * 18);
        fillOnly(cr, hex(0xF7A3B8));
        cairo_restore(cr);
    }
}

void waitingTable(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 30, 40, 16, p.h - 44, 6, kWood.darker(0.8), 3);
    roundRect(cr, p.w - 46, 40, 16, p.h - 44, 6, kWood.darker(0.8), 3);
    roundRect(cr, 6, 26, p.w - 12, 30, 12, kWood, 4);
}

void doctorBag(const Paint& p, int state) {
    cairo_t* cr = p.cr;
    const Rgb body = hex(0xD8544A);
    const double w = p.w;
    const double h = p.h;
    if (state == 1) {
        // Open bag seen from above: a lining with a slot for each tool, the tool's silhouette
        // in it, so the child sees what goes where. Slots are the tools' own sizes at their
        // places in the bag (picture pixels) and all lie inside the lining.
        roundRect(cr, 6, 6, w - 12, h - 12, 40, body, 6);
        roundRect(cr, 14, 14, w - 28, h - 28, 32, hex(0xFFF1E0), 5);
        struct Slot {
            double x, y, w, h;
            int tool;
        };
        const Slot slots[] = {{128, 65, 110, 46, 1},  {74, 231, 96, 150, 6},
                              {324, 327, 90, 130, 2}, {540, 241, 140, 150, 4},
                              {474, 49, 90, 56, 3},   {300, 55, 100, 60, 5},
                              {297, 171, 170, 50, 7}};
        for (const Slot& s : slots) {
            roundRect(cr, s.x - s.w / 2, s.y - s.h / 2, s.w, s.h, 16, hex(0xE8CDB0), 0);
            cairo_save(cr);
            cairo_translate(cr, s.x - s.w / 2, s.y - s.h / 2);
            cairo_push_group(cr);
            bagTool(Paint{cr, s.tool, static_cast<int>(s.w), static_cast<int>(s.h)}, s.tool);
            cairo_pattern_t* shape = cairo_pop_group(cr);
            setColor(cr, hex(0xC9A27E, 0.75));
            cairo_mask(cr, shape);
            cairo_pattern_destroy(shape);
            cairo_restore(cr);
            pathRoundRect(cr, s.x - s.w / 2, s.y - s.h / 2, s.w, s.h, 16);
            cairo_set_dash(cr, std::array{10.0, 8.0}.data(), 2, 0);
            strokeOnly(cr, hex(0xC9A27E), 4);
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        return;
    }
    // Closed bag: handle, body, clasp and the cross.
    const double top = state == 2 ? h * 0.28 : h * 0.3;
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, top + 4, w * 0.16, kPi, 2 * kPi);
    strokeOnly(cr, body.darker(0.6), std::max(6.0, h * 0.08));
    roundRect(cr, 6, top, w - 12, h - top - 6, h * 0.18, body, std::max(3.0, h * 0.02));
    cairo_rectangle(cr, 6, top + (h - top) * 0.25, w - 12, (h - top) * 0.1);
    fillOnly(cr, body.darker(0.8));
    const double r = std::min(w, h) * 0.16;
    circle(cr, w / 2, top + (h - top) * 0.58, r, kWhite, 3);
    pathPlus(cr, w / 2, top + (h - top) * 0.58, r * 1.3, r * 0.42);
    fillOnly(cr, kRed);
}

void bagViewBackground(const Paint& p) {
    cairo_t* cr = p.cr;
    gradientRect(cr, 0, 0, p.w, p.h, hex(0xFFE3C2), hex(0xF2C08E));
    for (int y = 0; y < p.h; y += 96) {
        line(cr, 0, y, p.w, y, hex(0xE5AE78), 3);
    }
}

void roomWall(const Paint& p) {
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i);
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    fillOnly(cr, c.lighter(0.55));
    pattern(cr, p.i - 1, 0, 0, p.w, 520, c.lighter(0.15).alpha(0.6));
    cairo_rectangle(cr, 0, 440, p.w, 20);
    fillOnly(cr, c.darker(0.85));
}

void roomFloor(const Paint& p) {
    // Transparent above the floor line (design y 300); five floor designs.
    cairo_t* cr = p.cr;
    const double top = 468;
    const Rgb c = design(p.i + 2).mix(hex(0xC98B55), 0.5);
    cairo_rectangle(cr, 0, top, p.w, p.h - top);
    fillOnly(cr, c);
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, p.w, p.h - top);
    cairo_clip(cr);
    switch ((p.i - 1) % 5) {
    case 0:
        for (double y = top; y < p.h; y += 50) {
            line(cr, 0, y, p.w, y, c.darker(0.8), 4);
            for (double x = (static_cast<int>(y) / 50 % 2) * 90; x < p.w; x += 180) {
                line(cr, x, y, x, y + 50, c.darker(0.8), 3);
            }
        }
        break;
    case 1:
        for (double y = top; y < p.h; y += 60) {
            for (double x = (static_cast<int>(y - top) / 60 % 2) * 60; x < p.w; x += 120) {
                cairo_rectangle(cr, x, y, 60, 60);
                fillOnly(cr, c.lighter(0.4));
            }
        }
        break;
    case 2:
        ellipse(cr, p.w / 2.0, 650, 440, 90, c.lighter(0.35), 6);
        ellipse(cr, p.w / 2.0, 650, 360, 60, c.darker(0.9), 0);
        break;
    case 3:
        pattern(cr, 1, 0, top, p.w, p.h - top, c.lighter(0.35));
        break;
    default:
        pattern(cr, 4, 0, top, p.w, p.h - top, c.lighter(0.35));
        break;
    }
    cairo_restore(cr);
    line(cr, 0, top, p.w, top, c.darker(0.7), 6);
}

// Bed sprite centre (276, 220) in room 1: picture rows map to design y = 380 - row.
// The back holds headboard, pillow and sheet; the front is the blanket drawn over the patient.
void bed(const Paint& p, bool front) {
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i);
    const double w = p.w;
    if (!front) {
        roundRect(cr, 20, 6, w - 40, 190, 40, c.darker(0.85), 6);
        roundRect(cr, 40, 26, w - 80, 60, 26, c.lighter(0.3), 0);
        roundRect(cr, 10, 150, w - 20, 80, 20, kWhite, 5);
        roundRect(cr, w / 2 - 100, 40, 200, 70, 30, kWhite, 5);
        return;
    }
    roundRect(cr, 16, 130, w - 32, 130, 26, c, 6);
    pattern(cr, p.i, 22, 150, w - 44, 104, c.lighter(0.4));
    roundRect(cr, 16, 126, w - 32, 30, 14, c.lighter(0.5), 5);
    roundRect(cr, 8, 240, w - 16, 36, 12, c.darker(0.8), 5);
    roundRect(cr, 24, 270, 20, 44, 6, c.darker(0.6), 3);
    roundRect(cr, w - 44, 270, 20, 44, 6, c.darker(0.6), 3);
}

void roomTable(const Paint& p) {
    // A nightstand: its top at the picture's top edge (the flowerpot stands on it), its legs
    // down to the floor at the bottom edge.
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i).mix(kWood, 0.5);
    roundRect(cr, 20, 20, 16, p.h - 22, 5, c.darker(0.75), 3);
    roundRect(cr, p.w - 36, 20, 16, p.h - 22, 5, c.darker(0.75), 3);
    roundRect(cr, 4, 2, p.w - 8, 26, 10, c, 4);
    roundRect(cr, 16, 32, p.w - 32, 70, 8, c.darker(0.9), 4);
    circle(cr, p.w / 2.0, 67, 7, hex(0xFFD84A), 2);
    roundRect(cr, 16, 110, p.w - 32, 18, 6, c.darker(0.85), 3);
}

void roomWindow(const Paint& p) {
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i + 1);
    roundRect(cr, 20, 14, p.w - 40, p.h - 24, 10, hex(0xBFE8FF), 6);
    circle(cr, p.w - 60, 40, 16, hex(0xFFE066), 0);
    line(cr, p.w / 2.0, 14, p.w / 2.0, p.h - 10, kWhite, 6);
    for (int s : {-1, 1}) {
        const double x = s < 0 ? 4 : p.w - 4;
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x + s * -58, 4);
        cairo_curve_to(cr, x + s * -30, p.h * 0.5, x + s * -50, p.h * 0.8, x + s * -40, p.h - 4);
        cairo_line_to(cr, x, p.h - 4);
        cairo_close_path(cr);
        fillOutline(cr, c, 4);
    }
    roundRect(cr, 0, 0, p.w, 14, 6, c.darker(0.8), 3);
}

void flowerpot(const Paint& p) {
    // The pot's foot is the picture's bottom edge: it stands on the nightstand below.
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i + 3);
    const double cx = p.w / 2.0;
    const double rim = p.h - 52.0;
    line(cr, cx, rim, cx, 30, hex(0x4FA85A), 6);
    for (int k = 0; k < 5; ++k) {
        const double a = 2 * kPi * k / 5;
        circle(cr, cx + 14 * std::cos(a), 26 + 14 * std::sin(a), 11, c, 3);
    }
    circle(cr, cx, 26, 9, hex(0xFFD84A), 2);
    ellipse(cr, cx - 16, rim - 8, 12, 6, hex(0x62BF68), 2);
    ellipse(cr, cx + 15, rim - 20, 11, 6, hex(0x62BF68), 2);
    pathPolygon(cr, {cx - 30, rim, cx + 30, rim, cx + 22, p.h - 1.0, cx - 22, p.h - 1.0});
    fillOutline(cr, design(p.i).darker(0.8), 3);
}

void roomLamp(const Paint& p) {
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i + 2);
    const double cx = p.w / 2.0;
    glow(cr, cx, 70, 44, hex(0xFFF3A0, 0.7));
    roundRect(cr, cx - 6, 4, 12, 40, 4, c.darker(0.7), 2);
    pathPolygon(cr, {cx - 20, 40, cx + 20, 40, cx + 40, 86, cx - 40, 86});
    fillOutline(cr, c, 4);
    circle(cr, cx, 96, 12, hex(0xFFF3A0), 3);
    (void)p.h;
}

void roomFan(const Paint& p) {
    // Ceiling fan hanging from the top edge.
    cairo_t* cr = p.cr;
    const Rgb c = design(p.i + 4);
    const double cx = p.w / 2.0;
    line(cr, cx, 0, cx, 40, c.darker(0.6), 6);
    for (int s : {-1, 1}) {
        pathEllipse(cr, cx + s * 46, 52, 40, 12);
        fillOutline(cr, c, 4);
    }
    circle(cr, cx, 50, 16, c.darker(0.85), 4);
    pathPolygon(cr, {cx - 18, 62, cx + 18, 62, cx + 12, 84, cx - 12, 84});
    fillOutline(cr, hex(0xFFF3A0), 3);
}

void smallButton(const Paint& p, int kind) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    const Rgb base = kind == 0 ? hex(0xFF9F43) : kind == 1 ? hex(0x9A6B45) : hex(0xB07CE8);
    buttonDisc(cr, c, c, c - 1, base);
    if (kind == 0) {
        roundRect(cr, c - c * 0.55, c - c * 0.1, c * 1.1, c * 0.35, 4, kWhite, 0);
        roundRect(cr, c - c * 0.55, c - c * 0.45, c * 0.25, c * 0.75, 4, kWhite, 0);
        circle(cr, c - c * 0.1, c - c * 0.28, c * 0.16, kWhite, 0);
    } else if (kind == 1) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                cairo_rectangle(cr, c - c * 0.45 + x * c * 0.47, c - c * 0.45 + y * c * 0.47,
                                c * 0.42, c * 0.42);
                fillOnly(cr, kWhite);
            }
        }
    } else {
        // Paint roller.
        roundRect(cr, c - c * 0.5, c - c * 0.5, c * 0.9, c * 0.34, 5, kWhite, 0);
        line(cr, c + c * 0.4, c - c * 0.33, c + c * 0.5, c - c * 0.33, kWhite, 4);
        line(cr, c + c * 0.5, c - c * 0.33, c + c * 0.5, c, kWhite, 4);
        line(cr, c + c * 0.5, c, c, c + c * 0.05, kWhite, 4);
        line(cr, c, c + c * 0.05, c, c + c * 0.55, kWhite, c * 0.16);
    }
}

} // namespace artgen
