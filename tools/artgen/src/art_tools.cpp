// Treatment scenes: backgrounds, tools, targets and effects.
#include "animals.hpp"
#include "painters.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kWhite = hex(0xFFFFFF);
const Rgb kInk = hex(0x2B2233);
const Rgb kRed = hex(0xE8504A);
const Rgb kSteel = hex(0xC9D2DE);
const Rgb kBlood = hex(0xD2323C);

// --- small tool icons drawn into a box; shared by buttons, the packing game and tools ---

void iconSyringe(cairo_t* cr, double x, double y, double w, double h) {
    const double cy = y + h / 2;
    const double bh = h * 0.42;
    roundRect(cr, x + w * 0.02, cy - bh * 0.7, w * 0.06, bh * 1.4, 3, kSteel, 3);
    roundRect(cr, x + w * 0.08, cy - bh * 0.12, w * 0.16, bh * 0.24, 2, kSteel, 3);
    roundRect(cr, x + w * 0.24, cy - bh / 2, w * 0.5, bh, 6, hex(0xE8F6FF), 3);
    roundRect(cr, x + w * 0.42, cy - bh * 0.36, w * 0.3, bh * 0.72, 4, hex(0x7CC8F2), 0);
    pathPolygon(cr, {x + w * 0.74, cy - bh * 0.3, x + w * 0.8, cy - 3, x + w * 0.8, cy + 3,
                     x + w * 0.74, cy + bh * 0.3});
    fillOutline(cr, kSteel, 3);
    line(cr, x + w * 0.8, cy, x + w * 0.98, cy, hex(0x8A95A5), std::max(2.0, h * 0.05));
}

void iconBandaid(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
    roundRect(cr, x + 2, y + 2, w - 4, h - 4, (h - 4) / 2, c, 3);
    roundRect(cr, x + w * 0.34, y + h * 0.16, w * 0.32, h * 0.68, 6, c.lighter(0.5), 2);
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 2; ++j) {
            circle(cr, x + w * (0.42 + 0.08 * k), y + h * (0.38 + 0.24 * j),
                   std::max(1.5, h * 0.04), c.darker(0.75), 0);
        }
    }
}

void iconBottle(cairo_t* cr, double x, double y, double w, double h, const Rgb& liquid) {
    roundRect(cr, x + w * 0.3, y + 2, w * 0.4, h * 0.16, 4, hex(0xF2F2F2), 3);
    roundRect(cr, x + w * 0.34, y + h * 0.14, w * 0.32, h * 0.12, 3, hex(0xDDE9F2), 3);
    roundRect(cr, x + w * 0.08, y + h * 0.24, w * 0.84, h * 0.74, w * 0.2, hex(0xEAF6FF), 4);
    roundRect(cr, x + w * 0.14, y + h * 0.5, w * 0.72, h * 0.44, w * 0.16, liquid, 0);
    pathPlus(cr, x + w / 2, y + h * 0.62, w * 0.36, w * 0.12);
    fillOnly(cr, kWhite);
}

void iconCotton(cairo_t* cr, double x, double y, double w, double h) {
    for (const auto& [dx, dy, r] :
         {std::tuple{0.3, 0.55, 0.28}, {0.55, 0.45, 0.3}, {0.75, 0.58, 0.24}, {0.5, 0.68, 0.26}}) {
        circle(cr, x + dx * w, y + dy * h, r * h, kWhite, 3);
    }
}

void iconThermometer(cairo_t* cr, double x, double y, double w, double h) {
    const double cy = y + h / 2;
    roundRect(cr, x + h * 0.3, cy - h * 0.22, w - h * 0.4, h * 0.44, h * 0.22, kWhite, 3);
    circle(cr, x + h * 0.38, cy, h * 0.34, kRed, 3);
    roundRect(cr, x + h * 0.5, cy - h * 0.08, (w - h) * 0.55, h * 0.16, h * 0.08, kRed, 0);
    for (int k = 1; k < 6; ++k) {
        line(cr, x + h * 0.6 + k * (w - h) * 0.13, cy - h * 0.2, x + h * 0.6 + k * (w - h) * 0.13,
             cy - h * 0.08, hex(0x8A95A5), 2);
    }
}

void iconStethoscope(cairo_t* cr, double x, double y, double w, double h) {
    const Rgb tube = hex(0x4D7FD8);
    curve(cr, x + w * 0.3, y + h * 0.1, x + w * 0.25, y + h * 0.6, x + w * 0.75, y + h * 0.6,
          x + w * 0.7, y + h * 0.1, tube, std::max(4.0, w * 0.06));
    curve(cr, x + w * 0.5, y + h * 0.55, x + w * 0.5, y + h * 0.75, x + w * 0.7, y + h * 0.9,
          x + w * 0.78, y + h * 0.78, tube, std::max(4.0, w * 0.06));
    circle(cr, x + w * 0.78, y + h * 0.76, w * 0.12, kSteel, 3);
    circle(cr, x + w * 0.3, y + h * 0.1, w * 0.05, kInk, 0);
    circle(cr, x + w * 0.7, y + h * 0.1, w * 0.05, kInk, 0);
}

void iconPlasterRoll(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x + w * 0.05, y + h * 0.2, w * 0.6, h * 0.6, h * 0.3, hex(0xF8F4EA), 3);
    circle(cr, x + w * 0.35, y + h * 0.5, h * 0.14, hex(0xE0D8C8), 2);
    roundRect(cr, x + w * 0.45, y + h * 0.56, w * 0.5, h * 0.24, 4, hex(0xF8F4EA), 3);
}

void sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
    pathStar(cr, x, y, r, r * 0.25, 4);
    fillOnly(cr, Rgb{1, 1, 1, alpha});
}

// A cartoon bone from (x0, y0) to (x1, y1).
void boneShape(cairo_t* cr, double x0, double y0, double x1, double y1, double width, bool knob0,
               bool knob1, const Rgb& c) {
    const double ang = std::atan2(y1 - y0, x1 - x0);
    const double nx = -std::sin(ang) * width * 0.42;
    const double ny = std::cos(ang) * width * 0.42;
    const Rgb edge = c.darker(0.7);
    auto knobs = [&](double x, double y) {
        circle(cr, x + nx, y + ny, width * 0.42, c, 3);
        circle(cr, x - nx, y - ny, width * 0.42, c, 3);
    };
    line(cr, x0, y0, x1, y1, edge, width * 0.7 + 6);
    if (knob0) {
        knobs(x0, y0);
    }
    if (knob1) {
        knobs(x1, y1);
    }
    line(cr, x0, y0, x1, y1, c, width * 0.7);
}

const Rgb kBone = hex(0xFAF6EC);
} // namespace

// --- treatment rooms ---

void treatmentRoom(const Paint& p, int variant) {
    cairo_t* cr = p.cr;
    static const unsigned walls[] = {0xD9F0E8, 0xE8E4FA, 0xFFE9D6, 0xE0F1FF, 0xFFF3D6, 0xF4E2F8};
    const Rgb wall = hex(walls[variant % 6]);
    gradientRect(cr, 0, 0, p.w, 520, wall.lighter(0.3), wall);
    cairo_rectangle(cr, 0, 520, p.w, p.h - 520);
    fillOnly(cr, wall.mix(hex(0xC98B55), 0.45));
    line(cr, 0, 520, p.w, 520, wall.darker(0.7), 6);
    for (double x = 0; x < p.w; x += 128) {
        line(cr, x, 520, x - 60, p.h, wall.mix(hex(0xC98B55), 0.45).darker(0.85), 3);
    }
    // A hospital mark and a little window on the wall, clear of the side curtains that some
    // rooms hang in front (up to x 110 from either edge at the top).
    hospitalMark(cr, 872, 90, 36);
    roundRect(cr, 112, 70, 110, 120, 14, hex(0xBFE8FF), 6);
    line(cr, 167, 70, 167, 190, kWhite, 5);
}

void treatmentFront(const Paint& p, int variant) {
    // Foreground frame drawn over the first background: side curtains and a floor rug, the
    // middle stays clear for the patient and the tools.
    cairo_t* cr = p.cr;
    const Rgb c = variant == 0 ? hex(0x7FCF8A) : hex(0xFF9FB4);
    for (int s : {-1, 1}) {
        const double x = s < 0 ? 0 : p.w;
        cairo_move_to(cr, x, 0);
        const double in = -s; // towards the middle
        cairo_line_to(cr, x + in * 110, 0);
        cairo_curve_to(cr, x + in * 60, 200, x + in * 90, 380, x + in * 40, 470);
        cairo_line_to(cr, x, 470);
        cairo_close_path(cr);
        fillOutline(cr, c, 5);
    }
    roundRect(cr, 0, 0, p.w, 26, 8, c.darker(0.8), 4);
    ellipse(cr, 600, 700, 330, 50, c.lighter(0.4).alpha(0.85), 5);
}

// --- blood pressure ---

// Dial 260 x 540 at (183, 293): the gauge turns around the needle's pivot at design
// (189, 444), i.e. picture (136, 119); the reading label (188, 366) falls inside its face.
void bpMeter(const Paint& p) {
    cairo_t* cr = p.cr;
    const double px = 136, py = 119, R = 112;
    roundRect(cr, 40, 240, 180, 290, 26, hex(0x5FA8E0), 5);
    roundRect(cr, 112, 260, 36, 250, 14, kWhite, 4);
    roundRect(cr, 118, 380, 24, 124, 10, kRed, 0);
    for (int k = 0; k < 9; ++k) {
        line(cr, 152, 280 + k * 26, 168, 280 + k * 26, kInk, 3);
    }
    line(cr, px, 230, 130, 250, hex(0x5FA8E0).darker(0.7), 10);
    circle(cr, px, py, R, hex(0x3F7FC0), 6);
    circle(cr, px, py, R - 12, kWhite, 4);
    // Scale arc: the needle sweeps clockwise from 217.7 degrees (rest) through the top.
    for (int t = 0; t <= 250; t += 10) {
        const double a = -(217.7 - t) * kPi / 180.0;
        const double r0 = (t % 50 == 0) ? R - 34 : R - 26;
        const Rgb c = t < 130 ? hex(0x4FB85A) : t < 200 ? hex(0xF2B233) : hex(0xE8504A);
        line(cr, px + r0 * std::cos(a), py + r0 * std::sin(a), px + (R - 16) * std::cos(a),
             py + (R - 16) * std::sin(a), c, t % 50 == 0 ? 6 : 3);
    }
}

// Needle 90 x 79, pivot at (0.83, 0.73) from the bottom left, tip at the bottom-left corner.
void bpNeedle(const Paint& p) {
    cairo_t* cr = p.cr;
    const double ax = p.w * 0.83;
    const double ay = p.h * (1 - 0.73);
    cairo_move_to(cr, 5, p.h - 5);
    cairo_line_to(cr, ax - 4, ay - 6);
    cairo_line_to(cr, ax + 5, ay + 5);
    cairo_close_path(cr);
    fillOutline(cr, kRed, 2);
    circle(cr, ax, ay, 9, kInk, 0);
    circle(cr, ax, ay, 3.5, kSteel, 0);
}

void bpPad(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 4, 8, p.w - 8, p.h - 16, 18, hex(0x5B6FA8), 5);
    roundRect(cr, p.w * 0.3, 14, p.w * 0.4, p.h - 28, 10, hex(0x8FA2D8), 0);
    for (int k = 0; k < 5; ++k) {
        line(cr, 20 + k * 10, 18, 20 + k * 10, p.h - 18, hex(0x48598A), 3);
    }
}

void bpTube(const Paint& p) {
    // Two hoses from under the cuff: one hangs down and runs up into the dial's hose end
    // (design (186, 318)), the other runs to the pump's hose (design (690, 202)). Pixels are
    // design (x - 173, 367 - y).
    cairo_t* cr = p.cr;
    const Rgb c = hex(0x3C3F55);
    curve(cr, 467, 2, 467, 110, 480, 165, 517, 165, c, 12);
    curve(cr, 447, 2, 430, 260, 20, 250, 13, 49, c, 12);
}

void bpPump(const Paint& p, bool squeezed) {
    // Hose from the left edge (design x 658, where the tube from the cuff ends) through the
    // valve into the bulb, whose centre (pixel 292) is design x 950: under the hint arrow.
    cairo_t* cr = p.cr;
    const Rgb bulb = hex(0x3C3F55);
    const double cy = p.h * 0.5;
    const double bx = 292;
    line(cr, 0, cy, bx - 40, cy, bulb, 12);
    roundRect(cr, 180, cy - 14, 60, 28, 10, kSteel, 4);
    const double rx = squeezed ? 34 : 44;
    const double ry = squeezed ? 70 : 62;
    ellipse(cr, bx, cy, rx, ry, bulb.lighter(0.15), 5);
    gloss(cr, bx - 14, cy - 26, rx * 0.4, 12, 0.3);
    if (squeezed) {
        for (int s : {-1, 1}) {
            line(cr, bx + s * 42, cy - 30, bx + s * 50, cy - 38, kInk, 4);
            line(cr, bx + s * 42, cy + 30, bx + s * 50, cy + 38, kInk, 4);
        }
    }
}

// --- bag and small tools ---

void medBag(const Paint& p) {
    doctorBag(p, 0);
}

void spiritBottle(const Paint& p) {
    iconBottle(p.cr, 0, 0, p.w, p.h, hex(0x7CC8F2));
}

void indicator(const Paint& p) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    circle(cr, c, c, c - 4, hex(0xFFD84A, 0.35), 0);
    pathEllipse(cr, c, c, c - 6, c - 6);
    cairo_set_dash(cr, std::array{12.0, 8.0}.data(), 2, 0);
    strokeOnly(cr, hex(0xFF8A00), 5);
    cairo_set_dash(cr, nullptr, 0, 0);
    circle(cr, c, c, c * 0.3, hex(0xFF8A00), 3);
}

void cottonSwab(const Paint& p) {
    cairo_t* cr = p.cr;
    line(cr, 20, p.h / 2.0, p.w - 20, p.h / 2.0, hex(0xF5E6C8), 8);
    ellipse(cr, 22, p.h / 2.0, 20, 14, kWhite, 3);
    ellipse(cr, p.w - 22, p.h / 2.0, 20, 14, hex(0xBFE4FA), 3);
}

void toolButton(const Paint& p, int tool) {
    // A raised tray holding the tool: 0 syringe, 1 band-aid, 2 remover, 3 brush, 4 plaster.
    cairo_t* cr = p.cr;
    roundRect(cr, 2, 6, p.w - 4, p.h - 8, 16, hex(0xFFF6EC), 4);
    const double x = 10, y = 10, w = p.w - 20, h = p.h - 20;
    switch (tool) {
    case 0:
        iconSyringe(cr, x, y, w, h);
        break;
    case 1:
        iconBandaid(cr, x + 6, y + 4, w - 12, h - 8, hex(0xF2C9A0));
        break;
    case 2:
        line(cr, x + 10, y + h * 0.5, x + w * 0.7, y + h * 0.5, hex(0x4D7FD8), 14);
        line(cr, x + w * 0.7, y + h * 0.5, x + w - 4, y + h * 0.2, kSteel.darker(0.8), 6);
        circle(cr, x + w - 4, y + h * 0.2, 5, kSteel, 2);
        break;
    case 3:
        roundRect(cr, x + w * 0.3, y + h * 0.4, w * 0.66, h * 0.24, 6, hex(0x5CC46A), 3);
        roundRect(cr, x + 4, y + h * 0.3, w * 0.3, h * 0.44, 4, kWhite, 3);
        break;
    default:
        iconPlasterRoll(cr, x, y, w, h);
        break;
    }
}

void spiritMark(const Paint& p) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    circle(cr, c, c, c - 6, hex(0x9ED8F5, 0.65), 0);
    circle(cr, c - 10, c - 10, c * 0.3, hex(0xFFFFFF, 0.6), 0);
}

// Syringe, drawn needle-up and turned 225 degrees by the scene. Along its axis s (up towards
// the needle) parts 1, 3 and 4 are centred at s = 0, part 2 (the liquid) is anchored at s = 101
// and the needle tip reaches s = 256, where the scene keeps the invisible tip marker.
void syringePart(const Paint& p, int part) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2.0;
    switch (part) {
    case 1: { // barrel and needle, picture height 512: y = 256 - s
        auto Y = [](double s) { return 256 - s; };
        roundRect(cr, cx - 26, Y(131), 52, 131 + 60, 10, hex(0xE8F6FF, 0.55), 4);
        for (int k = 0; k < 6; ++k) {
            line(cr, cx + 6, Y(-40 + k * 28), cx + 22, Y(-40 + k * 28), hex(0x6B84A8), 3);
        }
        pathPolygon(cr, {cx - 20, Y(131), cx + 20, Y(131), cx + 5, Y(150), cx - 5, Y(150)});
        fillOutline(cr, kSteel, 3);
        // The needle tapers to its tip at s = 252, inside the picture.
        pathPolygon(cr, {cx - 2.5, Y(150), cx + 2.5, Y(150), cx + 2.5, Y(236), cx, Y(252), cx - 2.5,
                         Y(236)});
        fillOutline(cr, hex(0xB8C2CF), hex(0x6B7585), 1.5);
        break;
    }
    case 2: // liquid, fills its picture
        roundRect(cr, 2, 0, p.w - 4, p.h, 6, hex(0x7CC8F2), 0);
        break;
    case 3: { // plunger, picture height 300: y = 150 - s
        auto Y = [](double s) { return 150 - s; };
        roundRect(cr, cx - 36, Y(-136) - 3, 72, 14, 6, hex(0xFF9F43), 3);
        roundRect(cr, cx - 7, Y(11), 14, 147, 4, hex(0xFFC48A), 3);
        roundRect(cr, cx - 22, Y(31), 44, 20, 6, kInk.lighter(0.3), 3);
        break;
    }
    default: { // finger grip at the back of the barrel, picture height 140: y = 70 - s
        roundRect(cr, cx - 56, 70 + 60 - 12, 112, 16, 8, kSteel, 3);
        break;
    }
    }
}

void bloodDrop(const Paint& p) {
    cairo_t* cr = p.cr;
    circle(cr, p.w / 2.0, p.h / 2.0, p.w * 0.28, kBlood, 2);
    gloss(cr, p.w * 0.42, p.h * 0.4, 3, 2, 0.6);
}

Rgb bandaidColour(int c) {
    if (c <= 0) {
        return hex(0xF2C9A0);
    }
    // Twenty clearly different colours around the wheel, alternating light and deep.
    const double hue = std::fmod((c - 1) * 0.618034, 1.0) * 6.0;
    const double f = hue - std::floor(hue);
    const double v = (c % 2 == 0) ? 0.95 : 0.85;
    const double s = (c % 2 == 0) ? 0.45 : 0.75;
    const double pp = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(hue)) {
    case 0:
        return {v, t, pp, 1};
    case 1:
        return {q, v, pp, 1};
    case 2:
        return {pp, v, t, 1};
    case 3:
        return {pp, q, v, 1};
    case 4:
        return {t, pp, v, 1};
    default:
        return {v, pp, q, 1};
    }
}

void bandaid(const Paint& p, int colour) {
    cairo_t* cr = p.cr;
    const Rgb c = bandaidColour(colour);
    iconBandaid(cr, 0, 0, p.w, p.h, c);
    if (colour > 0) {
        // A little pattern per colour: dots, hearts or stars on the wings.
        for (int s : {-1, 1}) {
            const double x = p.w / 2.0 + s * p.w * 0.32;
            switch (colour % 3) {
            case 0:
                circle(cr, x, p.h / 2.0, 6, kWhite.alpha(0.8), 0);
                break;
            case 1:
                pathHeart(cr, x, p.h / 2.0, 14);
                fillOnly(cr, kWhite.alpha(0.8));
                break;
            default:
                pathStar(cr, x, p.h / 2.0, 8, 3.5, 5);
                fillOnly(cr, kWhite.alpha(0.8));
                break;
            }
        }
    }
}

void bandaidThumb(const Paint& p) {
    cairo_t* cr = p.cr;
    buttonDisc(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - 2, bandaidColour(p.i).lighter(0.6));
    cairo_save(cr);
    cairo_translate(cr, p.w * 0.12, p.h * 0.32);
    const Paint inner{cr, p.i, static_cast<int>(p.w * 0.76), static_cast<int>(p.h * 0.34)};
    bandaid(inner, p.i);
    cairo_restore(cr);
}

void chooserBackground(const Paint& p) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    fillOnly(cr, hex(0x2B2233, 0.45));
    roundRect(cr, 20, 20, p.w - 40, p.h - 40, 40, hex(0xFFF6EC, 0.96), 8);
}

// --- gems (dental, ear, stomach): five kinds, each frame moves the sparkle ---

void gem(const Paint& p, int kind, int frames) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    const double r = p.w * 0.4;
    static const unsigned cols[] = {0xFF4D6D, 0x4DA3FF, 0x3FD08A, 0xB36BFF, 0xFFC233};
    const Rgb col = hex(cols[(kind - 1) % 5]);
    switch (kind) {
    case 1:
        pathPolygon(cr, {c, c - r, c + r, c - r * 0.2, c, c + r, c - r, c - r * 0.2});
        break;
    case 2:
        pathEllipse(cr, c, c, r, r);
        break;
    case 3:
        pathPolygon(cr, {c - r * 0.5, c - r, c + r * 0.5, c - r, c + r, c - r * 0.3, c, c + r,
                         c - r, c - r * 0.3});
        break;
    case 4:
        pathHeart(cr, c, c + r * 0.1, r * 2.1);
        break;
    default:
        pathStar(cr, c, c + 2, r, r * 0.5, 5);
        break;
    }
    fillOutline(cr, col, col.darker(0.55), 3);
    line(cr, c - r * 0.5, c - r * 0.15, c + r * 0.5, c - r * 0.15, col.lighter(0.5), 2);
    gloss(cr, c - r * 0.3, c - r * 0.4, r * 0.25, r * 0.14, 0.55);
    const double t = frames > 1 ? static_cast<double>(p.i - 1) / (frames - 1) : 0.0;
    sparkle(cr, c + r * (0.6 - 1.1 * t), c - r * (0.7 - 0.5 * t), r * (0.25 + 0.3 * t), 0.95);
}

// Remover 420 x 300, held at its centre; the hit area sits at (-182, +122) from the finger,
// which is the pick's tip near the top-left corner.
void gemRemover(const Paint& p) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2.0, cy = p.h / 2.0;
    line(cr, cx + 20, cy + 10, p.w - 34, p.h - 40, hex(0x2F6FB5), 44);
    line(cr, cx + 20, cy + 10, p.w - 34, p.h - 40, hex(0x4D9FE8), 34);
    for (int k = 0; k < 4; ++k) {
        const double u = 0.3 + 0.15 * k;
        circle(cr, cx + 20 + (p.w - 40 - cx) * u, cy + 10 + (p.h - 40 - cy) * u, 4, kWhite, 0);
    }
    line(cr, cx + 20, cy + 10, 40, 40, kSteel.darker(0.7), 14);
    line(cr, cx + 20, cy + 10, 40, 40, kSteel, 9);
    curve(cr, 40, 40, 28, 30, 24, 22, 30, 18, kSteel.darker(0.7), 8);
}

// Brush 260 x 90: the bristles sit at (-100, +18) from the finger (its centre).
void toothbrush(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 60, 38, p.w - 70, 24, 12, hex(0x5CC46A), 4);
    roundRect(cr, 8, 34, 62, 30, 8, hex(0x5CC46A), 4);
    for (int k = 0; k < 6; ++k) {
        roundRect(cr, 12 + k * 9.5, 8, 7, 28, 3, k % 2 ? kWhite : hex(0x9ED8F5), 2);
    }
}

void foamBubble(const Paint& p) {
    cairo_t* cr = p.cr;
    Rand r(static_cast<unsigned>(p.i) * 31u);
    const double c = p.w / 2.0;
    for (int k = 0; k < 5; ++k) {
        const double x = c + r.range(-14, 14);
        const double y = c + r.range(-14, 14);
        const double rr = r.range(10, 17);
        circle(cr, x, y, rr, hex(0xFFFFFF, 0.95), 2.5);
        gloss(cr, x - rr * 0.3, y - rr * 0.35, rr * 0.3, rr * 0.18, 0.8);
    }
}

// Shower 300 x 150, anchored at its top centre (the finger): nozzle at (-121, -77).
void shower(const Paint& p) {
    cairo_t* cr = p.cr;
    line(cr, 60, 60, p.w - 20, 16, hex(0x9AA3B5), 26);
    line(cr, 60, 60, p.w - 20, 16, kSteel, 18);
    pathEllipse(cr, 38, 72, 34, 34);
    fillOutline(cr, kSteel, 4);
    for (int k = -1; k <= 1; ++k) {
        for (int j = -1; j <= 1; ++j) {
            circle(cr, 32 + k * 10, 78 + j * 10, 3, hex(0x4DA3E8), 0);
        }
    }
}

// --- ear and stomach search ---

void earBackground(const Paint& p) {
    // A big ear seen from the side: the outer rim (helix) curling round the top and the back,
    // the inner fold, the hollow leading into the dark ear canal, and the lobe at the bottom.
    cairo_t* cr = p.cr;
    const Rgb skin = hex(0xF2C4A8);
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    fillOnly(cr, skin.darker(0.9));
    // Soft hair round the ear.
    Rand r(41);
    for (int k = 0; k < 70; ++k) {
        const double x = r.range(0, p.w), y = r.range(0, p.h);
        line(cr, x, y, x + r.range(-14, 14), y - r.range(10, 24), skin.darker(0.8).alpha(0.5), 4);
    }
    // Outer ear: rim, then the skin inside it.
    cairo_move_to(cr, 300, 740);
    cairo_curve_to(cr, 120, 700, 10, 520, 40, 330);
    cairo_curve_to(cr, 70, 90, 330, -20, 600, 20);
    cairo_curve_to(cr, 900, 60, 1040, 260, 1000, 460);
    cairo_curve_to(cr, 970, 640, 800, 760, 560, 768);
    cairo_line_to(cr, 300, 768);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xF7B9A0), hex(0xC97F68), 8);
    cairo_move_to(cr, 330, 660);
    cairo_curve_to(cr, 170, 620, 110, 480, 140, 340);
    cairo_curve_to(cr, 180, 150, 380, 80, 600, 110);
    cairo_curve_to(cr, 820, 140, 910, 300, 880, 460);
    cairo_curve_to(cr, 850, 600, 720, 680, 560, 690);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xF0A58E), hex(0xD98C75), 6);
    // The inner fold (antihelix), a curved ridge inside the rim.
    curve(cr, 300, 560, 230, 420, 300, 230, 520, 200, hex(0xF8BFA8), 46);
    curve(cr, 520, 200, 700, 190, 800, 330, 760, 470, hex(0xF8BFA8), 40);
    // The hollow (concha) and the ear canal, darkening inwards.
    ellipse(cr, 560, 430, 190, 150, hex(0xE0866F), 5);
    for (int k = 0; k < 5; ++k) {
        ellipse(cr, 540 - k * 6, 440 + k * 4, 110 - k * 18, 90 - k * 15,
                hex(0xB85A4C).mix(hex(0x3A1418), k / 4.0), 0);
    }
    // Tragus: the little flap in front of the canal.
    ellipse(cr, 390, 470, 46, 64, hex(0xF4AE97), 5);
    // The lobe.
    ellipse(cr, 430, 700, 120, 70, hex(0xF7B9A0), 6);
    gloss(cr, 300, 220, 80, 30, 0.25);
}

void finder(const Paint& p) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    glow(cr, c, c, c, hex(0xFFF6C0, 0.6));
    pathEllipse(cr, c, c, c - 10, c - 10);
    strokeOnly(cr, hex(0xFFD84A), 8);
    sparkle(cr, c + c * 0.35, c - c * 0.35, 10, 0.9);
}

// Dark mask with a clear window at its centre, big enough to cover the screen wherever its
// centre goes (2 x the screen plus a margin): the ear shows it at 1.5x, the stomach at 1x.
void blackHider(const Paint& p) {
    cairo_t* cr = p.cr;
    vignette(cr, p.w, p.h, 120, 175, Rgb{0.04, 0.03, 0.08, 1}, 0.0, 0.94);
}

void stomachBack(const Paint& p) {
    // Inside the tummy: the stomach (a big bean) up left, the heart's place in the middle, the
    // coiled intestines below, on a warm pink.
    cairo_t* cr = p.cr;
    gradientRect(cr, 0, 0, p.w, p.h, hex(0xFFD0C0), hex(0xF7B3A3));
    // Intestines: a fat coiled tube.
    const Rgb gut = hex(0xF59A8E);
    for (int k = 0; k < 4; ++k) {
        const double y = 520 + k * 52;
        curve(cr, 250, y, 380, y - 60, 640, y + 60, 830, y - 10, gut.darker(0.8), 52);
        curve(cr, 250, y, 380, y - 60, 640, y + 60, 830, y - 10, gut, 40);
    }
    // The stomach.
    cairo_move_to(cr, 250, 250);
    cairo_curve_to(cr, 220, 120, 420, 90, 480, 190);
    cairo_curve_to(cr, 520, 260, 600, 250, 640, 220);
    cairo_curve_to(cr, 700, 190, 730, 300, 640, 360);
    cairo_curve_to(cr, 520, 430, 280, 420, 250, 250);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xFF9F7A), hex(0xD8704E), 8);
    curve(cr, 300, 260, 360, 330, 480, 340, 600, 300, hex(0xFFC2A0), 10);
    // Liver-ish lobe on the right.
    ellipse(cr, 820, 250, 150, 100, hex(0xE87A8A), 7);
    gloss(cr, 330, 200, 60, 22, 0.35);
}

void stomachFront(const Paint& p) {
    // The patient's tummy around the window (design centre (590, 320), radii 380 x 290): soft
    // belly skin, the shirt rolled up at the top, the paws holding it at the sides.
    cairo_t* cr = p.cr;
    const Rgb skin = hex(0xF6D2B8);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    pathEllipse(cr, 590, 768 - 320, 380, 290);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    fillOnly(cr, skin);
    // Flanks shaded at the sides.
    for (const double x : {0.0, static_cast<double>(p.w)}) {
        glow(cr, x, 500, 260, skin.darker(0.8).alpha(0.8));
    }
    cairo_restore(cr);
    pathEllipse(cr, 590, 768 - 320, 384, 294);
    strokeOnly(cr, hex(0xE7A98E), 14);
    pathEllipse(cr, 590, 768 - 320, 392, 302);
    strokeOnly(cr, hex(0xFFE6D4, 0.8), 4);
    // The rolled-up shirt along the top edge.
    roundRect(cr, -20, -30, p.w + 40, 88, 30, hex(0x5FB2F0), 6);
    for (double x = 10; x < p.w; x += 70) {
        line(cr, x, 8, x + 20, 52, hex(0xFFFFFF, 0.7), 10);
    }
    // Paws at the lower corners.
    for (const double x : {70.0, static_cast<double>(p.w) - 70}) {
        ellipse(cr, x, 640, 70, 58, skin.darker(0.85), 5);
        for (int k = -1; k <= 1; ++k) {
            circle(cr, x + k * 30, 596, 18, skin.darker(0.85), 4);
        }
    }
}

void stomachHeart(const Paint& p) {
    const double s = p.i == 2 ? 1.0 : 0.82;
    heart(p.cr, p.w / 2.0, p.h / 2.0 + 6, p.w * s, hex(0xFF4D6D), 5);
    gloss(p.cr, p.w * 0.36, p.h * 0.36, p.w * 0.1 * s, p.h * 0.06 * s, 0.5);
}

// --- nose ---

void noseBackground(const Paint& p) {
    gradientRect(p.cr, 0, 0, p.w, p.h, hex(0xFFF1D6), hex(0xFFD3B0));
}

void noseDust(const Paint& p) {
    cairo_t* cr = p.cr;
    Rand r(static_cast<unsigned>(p.i) * 13u);
    const double c = p.w / 2.0;
    for (int k = 0; k < 6; ++k) {
        circle(cr, c + r.range(-16, 16), c + r.range(-16, 16), r.range(9, 16), hex(0x9C8A5A, 0.85),
               0);
    }
    circle(cr, c, c, 10, hex(0x7A6A40, 0.9), 0);
}

// Nose cleaner 120 x 200: held at its centre, the tip (hit area at (+27, +71)) at the top right.
void noseCleaner(const Paint& p) {
    cairo_t* cr = p.cr;
    const double wig = (p.i - 2) * 0.06;
    cairo_save(cr);
    cairo_translate(cr, p.w / 2.0, p.h * 0.62);
    cairo_rotate(cr, wig);
    const double squeeze = p.i == 3 ? 0.85 : 1.0;
    ellipse(cr, 0, 20, 42 * squeeze, 50, hex(0x4DA3E8), 5);
    gloss(cr, -14, 0, 12, 8, 0.5);
    pathPolygon(cr, {-12, -26, 12, -26, 32, -96, 22, -100});
    fillOutline(cr, hex(0xE8F6FF), 4);
    cairo_restore(cr);
}

// --- bone puzzles ---

namespace {
struct PieceBox {
    double x0, y0, x1, y1; // design box when set
};
// Set positions and anchors of the pieces, turned into each piece's design box.
PieceBox pieceBox(int view, int piece, int w, int h) {
    struct A {
        double x, y, ax, ay;
    };
    static const A v1[5] = {{474, 616, 1, 1},
                            {844, 210, 1, 0},
                            {682, 351, 0.9, 1},
                            {635, 382, 0.9, 1},
                            {601, 402, 0.9, 1}};
    static const A v2[5] = {{123, 83, 0.5, 0.5},
                            {214, 503, 0.5, 0.5},
                            {563, 336, 0.5, 0.5},
                            {497, 295, 0.5, 0.5},
                            {858, 495, 0.5, 0.5}};
    const A a = (view == 1 ? v1 : v2)[piece - 1];
    const double x0 = a.x - a.ax * w;
    const double y0 = a.y - a.ay * h;
    return {x0, y0, x0 + w, y0 + h};
}

int pieceW(int view, int piece) {
    static const int v1[5] = {200, 64, 110, 110, 110};
    static const int v2[5] = {150, 140, 80, 150, 150};
    return (view == 1 ? v1 : v2)[piece - 1];
}
int pieceH(int view, int piece) {
    static const int v1[5] = {64, 200, 56, 56, 56};
    static const int v2[5] = {70, 70, 150, 60, 70};
    return (view == 1 ? v1 : v2)[piece - 1];
}

// The bone inside a piece box, in that box's own pixels.
void pieceBone(cairo_t* cr, int w, int h, const Rgb& c) {
    const double m = std::min(w, h) * 0.5;
    if (w >= h) {
        const bool rib = h < 60 && w < 120;
        if (rib) {
            curve(cr, 10, h * 0.7, w * 0.35, h * 0.2, w * 0.65, h * 0.2, w - 10, h * 0.6,
                  c.darker(0.7), 20);
            curve(cr, 10, h * 0.7, w * 0.35, h * 0.2, w * 0.65, h * 0.2, w - 10, h * 0.6, c, 14);
            return;
        }
        boneShape(cr, m * 0.9, h / 2.0, w - m * 0.9, h / 2.0, m * 1.1, true, true, c);
    } else {
        boneShape(cr, w / 2.0, m * 0.9, w / 2.0, h - m * 0.9, m * 1.1, true, true, c);
    }
}
} // namespace

void boneBack(const Paint& p, int view) {
    // view 1: the light box (first picture); 2: view 1's body and fixed bones (second
    // picture, transparent elsewhere); 3: view 2's single picture with everything.
    cairo_t* cr = p.cr;
    if (view != 2) {
        gradientRect(cr, 0, 0, p.w, p.h, hex(0x1E3A5F), hex(0x0E1C33));
        for (int x = 0; x < p.w; x += 64) {
            line(cr, x, 0, x, p.h, hex(0xFFFFFF, 0.04), 2);
        }
        if (view == 1) {
            return;
        }
    }
    const int v = view == 2 ? 1 : 2;
    const Rgb ghost = hex(0xFFFFFF, 0.18);
    const Rgb fixed = hex(0xDDE8F5, 0.85);
    // Soft body silhouette.
    pathEllipse(cr, 540, 768 - 390, 400, 330);
    fillOnly(cr, hex(0x7FB4E8, 0.16));
    auto Y = [](double y) { return 768 - y; };
    if (v == 1) {
        // A little skeleton: spine, skull, ribs and limbs; the pieces complete it.
        boneShape(cr, 512, Y(600), 512, Y(160), 34, false, true, fixed);
        circle(cr, 512, Y(670), 70, fixed, 4);
        circle(cr, 488, Y(680), 14, hex(0x1E3A5F), 0);
        circle(cr, 536, Y(680), 14, hex(0x1E3A5F), 0);
        boneShape(cr, 550, Y(584), 750, Y(584), 40, false, true, fixed);
        for (const double y : {323.0, 354.0, 374.0}) {
            curve(cr, 500, Y(y), 470, Y(y + 30), 380, Y(y + 30), 330, Y(y - 8), fixed, 14);
        }
        boneShape(cr, 212, Y(200), 212, Y(410), 44, true, true, fixed);
        boneShape(cr, 420, Y(170), 604, Y(170), 40, true, true, fixed);
    } else {
        const double hubX = 540, hubY = 330;
        for (int k = 1; k <= 5; ++k) {
            const PieceBox b = pieceBox(2, k, pieceW(2, k), pieceH(2, k));
            line(cr, hubX, Y(hubY), (b.x0 + b.x1) / 2, Y((b.y0 + b.y1) / 2), fixed, 16);
        }
        circle(cr, hubX, Y(hubY), 50, fixed, 4);
    }
    // Where each piece goes.
    for (int k = 1; k <= 5; ++k) {
        const int w = pieceW(v, k), h = pieceH(v, k);
        const PieceBox b = pieceBox(v, k, w, h);
        cairo_save(cr);
        cairo_translate(cr, b.x0, Y(b.y1));
        pieceBone(cr, w, h, ghost);
        cairo_restore(cr);
    }
}

void bonePiece(const Paint& p, int view) {
    (void)view;
    pieceBone(p.cr, p.w, p.h, kBone);
}

int bonePieceW(int view, int piece) {
    return pieceW(view, piece);
}
int bonePieceH(int view, int piece) {
    return pieceH(view, piece);
}

void boneOverlay(const Paint& p) {
    boneBack(p, 2);
}

// --- dressing, stethoscope, temperature ---

void injuryBlood(const Paint& p) {
    cairo_t* cr = p.cr;
    Rand r(static_cast<unsigned>(p.i) * 17u);
    const double c = p.w / 2.0;
    circle(cr, c, c, c * 0.62, hex(0xFF9A9A, 0.9), 0);
    for (int k = 0; k < 3; ++k) {
        const double y = c + (k - 1) * 9 + r.range(-2, 2);
        line(cr, c - c * 0.5, y, c + c * 0.5, y - 5, kBlood, 5);
    }
}

void cottonPad(const Paint& p) {
    iconCotton(p.cr, 0, 0, p.w, p.h);
}

void stethoscopeButton(const Paint& p) {
    iconStethoscope(p.cr, 4, 4, p.w - 8, p.h - 8);
}

// Held at anchor (0.1, 0.85): the chest piece sits right there, tubes run to the right.
void stethoscopeMove(const Paint& p) {
    cairo_t* cr = p.cr;
    const Rgb tube = hex(0x4D7FD8);
    const double cx = p.w * 0.1, cy = p.h * 0.15;
    curve(cr, cx, cy, cx + 80, cy + 40, cx + 80, cy + 140, cx + 140, cy + 150, tube, 10);
    curve(cr, cx + 140, cy + 150, cx + 190, cy + 150, cx + 200, cy + 60, cx + 170, cy + 20, tube,
          9);
    curve(cr, cx + 140, cy + 150, cx + 212, cy + 160, cx + 222, cy + 80, cx + 212, cy + 30, tube,
          9);
    circle(cr, cx + 170, cy + 20, 8, kInk, 0);
    circle(cr, cx + 212, cy + 30, 8, kInk, 0);
    circle(cr, cx, cy, 21, kSteel, 4);
    circle(cr, cx, cy, 12, hex(0xE8F6FF), 2);
}

void heartMonitor(const Paint& p) {
    // Left half shows the heart (design x 809), right half the number (design x 940).
    cairo_t* cr = p.cr;
    roundRect(cr, 4, 4, p.w - 8, p.h - 8, 22, hex(0x3C3F55), 5);
    roundRect(cr, 18, 18, p.w - 36, p.h - 36, 14, hex(0x0F2A2A), 0);
    cairo_move_to(cr, 26, p.h / 2.0);
    for (double x = 26; x < p.w - 26; x += 12) {
        const double phase = std::fmod(x, 72.0);
        cairo_line_to(cr, x, p.h / 2.0 + (phase < 12 ? -20 : phase < 24 ? 16 : 0));
    }
    strokeOnly(cr, hex(0x3FD08A, 0.5), 3);
}

void smallHeart(const Paint& p) {
    heart(p.cr, p.w / 2.0, p.h / 2.0 + 4, p.w * 0.95, hex(0xFF4D6D), 4);
}

void thermometerSmall(const Paint& p) {
    iconThermometer(p.cr, 0, 0, p.w, p.h);
}

void feverBag(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 6, 18, p.w - 12, p.h - 24, 26, hex(0x7CC8F2), 5);
    roundRect(cr, p.w / 2.0 - 20, 4, 40, 22, 8, kWhite, 4);
    for (int k = 0; k < 3; ++k) {
        pathStar(cr, 35 + k * 40, p.h / 2.0 + 8, 10, 4, 6);
        fillOnly(cr, kWhite.alpha(0.85));
    }
}

void thermoStand(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 20, 10, p.w - 40, p.h - 40, 30, hex(0xFFF6EC), 6);
    roundRect(cr, 30, p.h - 40, p.w - 60, 30, 12, hex(0x9AA3B5), 4);
}

// Scale 120 x 460 at (863, 282): the bulb sits at design y 62..112, where the red column
// (30 x 380, anchor (0.3, 0) at (857, 105)) starts and grows up the tube.
void thermoScale(const Paint& p) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2.0;
    roundRect(cr, cx - 22, 24, 44, 400, 22, kWhite, 5);
    circle(cr, cx, 408, 42, kRed, 5);
    for (int k = 0; k < 12; ++k) {
        line(cr, cx + 26, 60 + k * 28, cx + (k % 3 == 0 ? 50 : 40), 60 + k * 28, kInk, 3);
    }
}

void thermoColumn(const Paint& p) {
    roundRect(p.cr, 3, 0, p.w - 6, p.h, (p.w - 6) / 2.0, kRed, 0);
}

// --- eye drops ---

void eyeBackground(const Paint& p) {
    treatmentRoom(p, 4);
}

void eyeDust(const Paint& p) {
    cairo_t* cr = p.cr;
    pathEllipse(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - 6, p.h / 2.0 - 6);
    fillOnly(cr, hex(0xFF5A5A, 0.35));
    Rand r(3);
    for (int k = 0; k < 7; ++k) {
        const double a = r.range(0, 2 * kPi);
        curve(cr, p.w / 2.0 + 30 * std::cos(a), p.h / 2.0 + 20 * std::sin(a),
              p.w / 2.0 + 50 * std::cos(a + 0.3), p.h / 2.0 + 34 * std::sin(a + 0.3),
              p.w / 2.0 + 55 * std::cos(a - 0.2), p.h / 2.0 + 40 * std::sin(a - 0.2),
              p.w / 2.0 + 68 * std::cos(a), p.h / 2.0 + 48 * std::sin(a), hex(0xE03030, 0.7), 3);
    }
    for (int k = 0; k < 6; ++k) {
        circle(cr, r.range(20, p.w - 20.0), r.range(20, p.h - 20.0), r.range(3, 6),
               hex(0x8A7A50, 0.8), 0);
    }
}

// Held bottle 230 x 250: the drop leaves its nozzle at (-110, -117) from the centre.
void eyeDropBottle(const Paint& p, bool held) {
    cairo_t* cr = p.cr;
    if (!held) {
        iconBottle(cr, 4, 4, p.w - 8, p.h - 8, hex(0x9ED8F5));
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, p.w / 2.0, p.h / 2.0);
    cairo_rotate(cr, -0.75 * kPi); // nozzle towards the lower left
    roundRect(cr, -45, -70, 90, 130, 26, hex(0xEAF6FF), 5);
    roundRect(cr, -38, -20, 76, 74, 20, hex(0x9ED8F5), 0);
    pathPlus(cr, 0, 12, 34, 12);
    fillOnly(cr, kWhite);
    roundRect(cr, -24, -110, 48, 44, 10, hex(0xFF9F43), 4);
    pathPolygon(cr, {-12, -110, 12, -110, 4, -150, -4, -150});
    fillOutline(cr, kWhite, 4);
    cairo_restore(cr);
}

void eyeDrop(const Paint& p) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2.0;
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 14, p.h * 0.5, cx + 12, p.h - 2, cx, p.h - 2);
    cairo_curve_to(cr, cx - 12, p.h - 2, cx - 14, p.h * 0.5, cx, 2);
    fillOutline(cr, hex(0x7CC8F2), 2);
}

void eyeClock(const Paint& p) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    circle(cr, c, c, c - 6, hex(0xFF9F43), 6);
    circle(cr, c, c, c - 20, kWhite, 3);
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * kPi * k / 12;
        line(cr, c + (c - 34) * std::cos(a), c + (c - 34) * std::sin(a), c + (c - 26) * std::cos(a),
             c + (c - 26) * std::sin(a), kInk, 4);
    }
}

void clockHand(const Paint& p) {
    roundRect(p.cr, p.w / 2.0 - 4, 2, 8, p.h - 4, 4, hex(0x2B2233), 0);
    circle(p.cr, p.w / 2.0, p.h - 6, 6, kRed, 0);
}

void eyeMat(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 10, 20, p.w - 20, p.h - 30, 30, hex(0x8ECDB8), 6);
    for (int x = 40; x < p.w - 40; x += 80) {
        circle(cr, x, p.h / 2.0 + 6, 10, hex(0xFFFFFF, 0.5), 0);
    }
}

// --- X-ray ---

// Machine 740 x 640. Down at (481, 321) its window hole (pixels x 356..716, y 29..389)
// frames the scan window at (647, 432). The body on the left ends at pixel row 235 (design
// y 406 when down): below it the switch (232, 197) and the arrow pointing at it (221, 322,
// design y 272..372) stay in sight. Its lower part is empty so, hanging up at (481, 750), it
// ends above the hint arrow.
void xrayMachine(const Paint& p) {
    cairo_t* cr = p.cr;
    const Rgb body = hex(0xE8EEF6);
    roundRect(cr, 170, 0, 60, 40, 8, hex(0x9AA3B5), 4);
    roundRect(cr, 40, 20, 330, 215, 30, body, 6);
    pathRoundRect(cr, 334, 7, 404, 404, 26);
    pathRoundRect(cr, 356, 29, 360, 360, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutline(cr, hex(0x9AA3B5), 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circle(cr, 135, 127, 68, hex(0xFFD84A), 6);
    pathStar(cr, 135, 127, 48, 19, 3);
    fillOnly(cr, hex(0x2B2233));
    roundRect(cr, 235, 50, 70, 160, 14, hex(0x5FA8E0), 4);
    for (int k = 0; k < 4; ++k) {
        circle(cr, 270, 75 + k * 37, 11, k % 2 ? hex(0x3FD08A) : hex(0xFF4D6D), 3);
    }
}

void xraySwitch(const Paint& p, bool on) {
    cairo_t* cr = p.cr;
    roundRect(cr, 6, 10, p.w - 12, p.h - 16, 16, hex(0x3C3F55), 5);
    if (on) {
        glow(cr, p.w / 2.0, p.h / 2.0 + 2, p.w * 0.45, hex(0x3FD08A, 0.6));
    }
    buttonDisc(cr, p.w / 2.0, p.h / 2.0 + 2, p.h * 0.3, on ? hex(0x3FD08A) : hex(0xE8504A));
}

void xrayWindow(const Paint& p) {
    roundRect(p.cr, 0, 0, p.w, p.h, 10, hex(0x0B1830), 0);
}

void xrayPicture(const Paint& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 0, 0, p.w, p.h, 10, hex(0x10264A), 0);
    // The leg's soft tissue glows along the bone's diagonal.
    cairo_save(cr);
    cairo_translate(cr, p.w / 2.0, p.h / 2.0);
    cairo_rotate(cr, -std::atan2(292.0, 249.0));
    pathEllipse(cr, 0, 0, 260, 70);
    fillOnly(cr, hex(0x7FB4E8, 0.25));
    cairo_restore(cr);
}

void scanLine(const Paint& p) {
    cairo_t* cr = p.cr;
    glow(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0, hex(0x3FD08A, 0.0));
    roundRect(cr, 0, p.h / 2.0 - 6, p.w, 12, 6, hex(0x6CFFB0, 0.5), 0);
    roundRect(cr, 0, p.h / 2.0 - 2, p.w, 4, 2, hex(0xE0FFF0), 0);
}

// Bone halves: half 1 (249 x 292, anchor at its top-right corner (891, 732)) and half 2
// (233 x 286, anchor at its bottom-left corner (409, 154)) meet at (642, 440). Only the part
// inside the scan window (design x 467..827, y 252..612) is drawn.
void boneHalf(const Paint& p, int half) {
    cairo_t* cr = p.cr;
    if (half == 1) {
        boneShape(cr, 8, 284, 147, 120, 46, false, true, kBone);
        pathPolygon(cr, {-4, 270, 10, 262, 18, 282, 28, 270, 24, 300, -4, 300});
        fillOnly(cr, hex(0x10264A));
    } else {
        boneShape(cr, 225, 8, 80, 188, 46, false, true, kBone);
        pathPolygon(cr, {240, 20, 226, 26, 218, 6, 206, 16, 210, -6, 240, -6});
        fillOnly(cr, hex(0x10264A));
    }
}

void plaster(const Paint& p, bool button) {
    cairo_t* cr = p.cr;
    if (button) {
        iconPlasterRoll(cr, 2, 2, p.w - 4, p.h - 4);
        return;
    }
    roundRect(cr, 4, 4, p.w - 8, p.h - 8, 20, hex(0xF8F4EA), 5);
    for (double x = 20; x < p.w - 10; x += 22) {
        line(cr, x, 8, x - 14, p.h - 8, hex(0xE0D8C8), 4);
    }
}

// --- packing game tools (same drawings as the treatment tools) ---

void bagTool(const Paint& p, int tool) {
    cairo_t* cr = p.cr;
    switch (tool) {
    case 1:
        iconBandaid(cr, 0, 0, p.w, p.h, hex(0xFFB3C6));
        break;
    case 2:
        iconBottle(cr, 0, 0, p.w, p.h, kBlood);
        break;
    case 3:
        iconCotton(cr, 0, 0, p.w, p.h);
        break;
    case 4: {
        cairo_save(cr);
        cairo_translate(cr, p.w / 2.0, p.h / 2.0);
        cairo_rotate(cr, -kPi / 4);
        // Diagonal, with a margin all round: the syringe starts at the scene's right edge, so a
        // needle cut at the picture's edge would look cut off by the screen.
        iconSyringe(cr, -p.w * 0.55, -p.h * 0.16, p.w * 1.1, p.h * 0.32);
        cairo_restore(cr);
        break;
    }
    case 5:
        iconPlasterRoll(cr, 0, 0, p.w, p.h);
        break;
    case 6:
        iconStethoscope(cr, 0, 0, p.w, p.h);
        break;
    default:
        iconThermometer(cr, 0, 0, p.w, p.h);
        break;
    }
}

} // namespace artgen
