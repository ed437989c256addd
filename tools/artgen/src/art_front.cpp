// Splash, main menu, help, reward screen and the in-scene menu panel.
#include "animals.hpp"
#include "lettering.hpp"
#include "painters.hpp"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {
// Paints the full-screen pictures, buttons and small symbols of the screens around the game
// scenes, each directly into the cairo context carried by a Paint. The painters take their size
// from p.w and p.h, and where a picture has several frames or pages, p.i selects one, counted from
// 1. Small helpers draw reusable motifs around a given anchor, and the painters stack them from
// back to front, so the order of calls decides what covers what. Coordinates are pixels with y
// down, except for the animal figures on the help pages, which are given in y-up design space.
// Code that moves, turns or mirrors the context does so between cairo_save and cairo_restore, so
// later drawing starts from an unchanged origin.
constexpr double kPi = std::numbers::pi;
const Rgb kWhite = hex(0xFFFFFF);
const Rgb kInk = hex(0x2B2233);
const Rgb kRed = hex(0xE8504A);
const Rgb kGreen = hex(0x5CC46A);
const Rgb kBlue = hex(0x4DA3E8);
const Rgb kYellow = hex(0xFFD84A);
const Rgb kOrange = hex(0xFF9F43);

// The puffs carry no outline, so the overlapping white circles merge into one shape. It reaches
// from 1.6 * s left of x to 1.65 * s right of it, so s = 42 gives a cloud about 136 pixels wide.
void cloud(cairo_t* cr, double x, double y, double s) {
    // Only the first entry spells out std::tuple: it fixes the element type of the list, and the
    // other brace lists convert to it.
    for (const auto& [dx, dy, rr] :
         {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.15, 0.75}, {-0.9, 0.2, 0.7}, {0.3, -0.45, 0.75}}) {
        circle(cr, x + dx * s, y + dy * s, rr * s, kWhite, 0);
    }
}

// `ground` is the pixel row of the trunk's foot and everything else grows upwards from it. With s
// = 120 and ground = 500 the trunk starts at row 392, while the main crown circle reaches down to
// row 422 and hides the trunk's top.
void tree(cairo_t* cr, double x, double ground, double s) {
    roundRect(cr, x - 0.12 * s, ground - 0.9 * s, 0.24 * s, 0.9 * s, 0.05 * s, hex(0x9A6B45), 3);
    circle(cr, x, ground - 1.2 * s, 0.55 * s, hex(0x6CC46E), 4);
    circle(cr, x - 0.3 * s, ground - 0.95 * s, 0.4 * s, hex(0x5AB55E), 0);
    circle(cr, x + 0.32 * s, ground - 1.0 * s, 0.38 * s, hex(0x7ED27E), 0);
}

void confetti(cairo_t* cr, int w, int h, unsigned seed, int count) {
    Rand r(seed);
    const Rgb cols[] = {kRed, kYellow, kBlue, kGreen, hex(0xB07CE8), kOrange};
    for (int n = 0; n < count; ++n) {
        cairo_save(cr);
        // The origin moves to the piece's place before the turn, and the 18 x 8 shape is laid out
        // around (0, 0), so each piece spins about its own middle. In the other order the rotation
        // would swing the positions around the picture's corner.
        cairo_translate(cr, r.range(0, w), r.range(0, h));
        // Half a turn covers every orientation, because the rectangle looks the same after 180
        // degrees.
        cairo_rotate(cr, r.range(0, kPi));
        pathRoundRect(cr, -9, -4, 18, 8, 3);
        fillOnly(cr, cols[r.next() % 6].alpha(0.8));
        cairo_restore(cr);
    }
}

// Six points: the small box at the back, then the cone widening to the right. The shape ends at cx
// + 0.05 * s, so it lies mostly left of cx and leaves room for whatever is drawn on its right.
void speaker(cairo_t* cr, double cx, double cy, double s) {
    pathPolygon(cr, {cx - 0.5 * s, cy - 0.2 * s, cx - 0.25 * s, cy - 0.2 * s, cx + 0.05 * s,
                     cy - 0.45 * s, cx + 0.05 * s, cy + 0.45 * s, cx - 0.25 * s, cy + 0.2 * s,
                     cx - 0.5 * s, cy + 0.2 * s});
    fillOnly(cr, kWhite);
}

void house(cairo_t* cr, double cx, double cy, double s) {
    pathPolygon(cr, {cx - 0.55 * s, cy - 0.02 * s, cx, cy - 0.5 * s, cx + 0.55 * s, cy - 0.02 * s});
    fillOnly(cr, kWhite);
    // The walls start 0.03 * s above the roof's lower edge, so the two white fills overlap and no
    // seam shows between them.
    cairo_rectangle(cr, cx - 0.38 * s, cy - 0.05 * s, 0.76 * s, 0.5 * s);
    fillOnly(cr, kWhite);
    roundRect(cr, cx - 0.1 * s, cy + 0.12 * s, 0.2 * s, 0.33 * s, 0.04 * s, hex(0x3A8FD8), 0);
}

void questionMark(cairo_t* cr, double cx, double cy, double s) {
    // Drops any current point; otherwise cairo_arc would first draw a line from it to the start of
    // the hook.
    cairo_new_path(cr);
    // With y down, growing angles run clockwise on screen: from the left end over the top and the
    // right side to 63 degrees below the horizontal. The next line then pulls the stroke back to
    // the centre as the stem.
    cairo_arc(cr, cx, cy - 0.18 * s, 0.22 * s, kPi, 2.35 * kPi);
    cairo_line_to(cr, cx, cy + 0.15 * s);
    strokeOnly(cr, kWhite, 0.13 * s);
    circle(cr, cx, cy + 0.36 * s, 0.08 * s, kWhite, 0);
}

// The tip is 0.45 * s from cx but the back only 0.35 * s. This moves the shape's weight towards
// cx, as a triangle is heavier at its wide end.
void triangleRight(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
    pathPolygon(cr,
                {cx - 0.35 * s, cy - 0.45 * s, cx + 0.45 * s, cy, cx - 0.35 * s, cy + 0.45 * s});
    fillOutline(cr, c, c.darker(0.8), 0.08 * s);
}

// A pointing hand, used on the help pages to show where to tap.
void hand(cairo_t* cr, double x, double y, double s) {
    // (x, y) is the fingertip, so callers pass the spot to be tapped and the hand hangs below it.
    // The fist is painted second and covers the finger's lower end, from y + 0.38 * s on.
    roundRect(cr, x - 0.12 * s, y, 0.24 * s, 0.55 * s, 0.12 * s, hex(0xFFE0C2), 4);
    roundRect(cr, x - 0.3 * s, y + 0.38 * s, 0.62 * s, 0.55 * s, 0.2 * s, hex(0xFFE0C2), 4);
}

void arrowRight(cairo_t* cr, double x0, double y, double x1, const Rgb& c) {
    // The shaft stops 30 pixels before x1 while the head begins 40 before it, so they overlap by
    // 10 and the thick line never pokes out beside the tip. x1 is the exact point of the arrow.
    line(cr, x0, y, x1 - 30, y, c, 16);
    pathPolygon(cr, {x1 - 40, y - 30, x1, y, x1 - 40, y + 30});
    fillOnly(cr, c);
}
} // namespace

void splash(const Paint& p) {
    cairo_t* cr = p.cr;
    gradientRect(cr, 0, 0, p.w, p.h, hex(0xFFE9A8), hex(0xFFB36B));
    Rand r(11);
    for (int n = 0; n < 40; ++n) {
        circle(cr, r.range(0, p.w), r.range(0, p.h), r.range(6, 22), kWhite.alpha(0.25), 0);
    }
    // The studio card, centred on the play button (design (538, 203), pixel row 565), which
    // sits in its lower part.
    const double cx = 538;
    roundRect(cr, cx - 300, 140, 600, 500, 40, kWhite.alpha(0.92), 6);
    const double h = 110;
    // The measured width at this height is needed to centre the word, since drawWord is given its
    // left edge.
    const double w = wordWidth("Tolvane", h);
    drawWord(cr, "Tolvane", cx - w / 2, 200, h, kOrange, hex(0xB5562A));
    // A paw print as the studio's mark.
    circle(cr, cx, 400, 34, hex(0xB5562A), 0);
    for (int k = 0; k < 4; ++k) {
        // The four toes sit at 207, 248, 290 and 331 degrees. Sines are negative there, which with
        // y down places them in an arch above the pad, almost symmetrical about the vertical.
        const double a = kPi * (1.15 + 0.23 * k);
        circle(cr, cx + 58 * std::cos(a), 400 + 50 * std::sin(a), 14, hex(0xB5562A), 0);
    }
}

void playButton(const Paint& p) {
    buttonPill(p.cr, 0, 0, p.w, p.h, kGreen);
    triangleRight(p.cr, p.w / 2.0 + 4, p.h / 2.0 - 3, p.h * 0.55, kWhite);
}

// Works from far to near: the sky runs down to row 560, the grass covers it from row 470, and the
// road covers the grass from 520 to 630, leaving a green strip in front. The buildings and trees
// come after the grass because their feet stand on it, at rows 490 and 500. The rows are fixed
// numbers for a picture 768 high; only the widths of sky, grass and road follow p.w.
void mainBackground(const Paint& p) {
    cairo_t* cr = p.cr;
    gradientRect(cr, 0, 0, p.w, 560, hex(0x8FD3FF), hex(0xD8F1FF));
    glow(cr, 880, 110, 140, kYellow.alpha(0.7));
    circle(cr, 880, 110, 60, kYellow, 0);
    cloud(cr, 180, 110, 42);
    cloud(cr, 600, 80, 36);
    cloud(cr, 420, 190, 28);
    // Grass, road (the ambulance stops on it at y 220 in design space) and the hospital.
    cairo_rectangle(cr, 0, 470, p.w, 298);
    fillOnly(cr, hex(0x8BD36F));
    cairo_rectangle(cr, 0, 520, p.w, 110);
    fillOnly(cr, hex(0x7D7F8C));
    for (int x = 20; x < p.w; x += 120) {
        // Each dash is 10 high from row 570, so its middle is row 575, halfway between the road's
        // edges at 520 and 630.
        roundRect(cr, x, 570, 60, 10, 5, kWhite, 0);
    }
    roundRect(cr, 420, 160, 500, 330, 16, hex(0xFFF6EC), 6);
    roundRect(cr, 580, 90, 180, 120, 14, hex(0xFFF6EC), 6);
    hospitalMark(cr, 670, 150, 42);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The second row of windows ends at row 390, just above the entrance, which starts at
            // 400. A third row or a larger step would run into the door.
            roundRect(cr, 450 + col * 120, 230 + row * 100, 80, 60, 10, hex(0x9ED8F5), 4);
        }
    }
    roundRect(cr, 620, 400, 100, 90, 12, hex(0x4DA3E8), 5);
    tree(cr, 110, 500, 120);
    tree(cr, 330, 500, 90);
    tree(cr, 980, 500, 100);
    for (int n = 0; n < 12; ++n) {
        circle(cr, 40 + n * 85, 700 + (n % 2) * 20, 10, hex(0xFFB3C6), 0);
    }
}

void blackShadow(const Paint& p) {
    // A dimmer behind the title and the buttons, lighter in the middle.
    cairo_t* cr = p.cr;
    vignette(cr, p.w, p.h, 80, p.w * 0.7, Rgb{0, 0, 0.05, 1}, 0.55, 1.0);
}

// Lengths scale with the picture's width but the rows are fixed: the wheels reach down to row 252
// before their outline, so the picture must be higher than that.
void ambulance(const Paint& p) {
    cairo_t* cr = p.cr;
    const double w = p.w;
    roundRect(cr, 10, 60, w * 0.66, 150, 24, kWhite, 6);
    // The cab begins at 0.66 * w while the box behind it ends 10 pixels further right, so the two
    // overlap without a gap.
    pathPolygon(cr, {w * 0.66, 90, w * 0.82, 95, w - 12, 150, w - 12, 210, w * 0.66, 210});
    fillOutline(cr, kWhite, 6);
    pathPolygon(cr, {w * 0.7, 102, w * 0.81, 106, w * 0.93, 150, w * 0.7, 150});
    fillOutline(cr, hex(0x9ED8F5), 4);
    cairo_rectangle(cr, 14, 160, w - 30, 18);
    fillOnly(cr, kRed);
    hospitalMark(cr, w * 0.33, 120, 38);
    roundRect(cr, w * 0.44, 30, 60, 32, 12, kBlue, 4);
    glow(cr, w * 0.44 + 30, 40, 50, kBlue.alpha(0.4));
    for (double x : {w * 0.2, w * 0.78}) {
        // The wheels come last because they must cover the lower edge of the body, which ends at
        // row 210.
        circle(cr, x, 212, 40, hex(0x3A3A48), 5);
        circle(cr, x, 212, 17, hex(0xC9CCD6), 0);
    }
}

void title(const Paint& p) {
    cairo_t* cr = p.cr;
    const bool bright = p.i == 2;
    // Ribbon behind the name; the second frame glows and carries sparkles.
    if (bright) {
        glow(cr, p.w / 2.0, p.h / 2.0, p.w * 0.5, kYellow.alpha(0.45));
    }
    roundRect(cr, 16, 40, p.w - 32, 150, 60, bright ? hex(0xFFF3B0) : hex(0xFFFFFF), 7);
    // The name fits between the hospital mark on the left and the ribbon's right end.
    const double left = 96, right = p.w - 40.0;
    double h = 104;
    // Shrinks the lettering only when it is too wide, relying on its width growing in proportion
    // to its height. With 364 pixels of room and a full width of 500, h falls from 104 to about
    // 76.
    if (const double full = wordWidth("Mendova", h); full > right - left)
        h *= (right - left) / full;
    const double w = wordWidth("Mendova", h);
    // Centred both ways: half of the spare width goes on the left, and row 115 is the middle of
    // the ribbon, which spans rows 40 to 190.
    drawWord(cr, "Mendova", left + (right - left - w) / 2, 115 - h / 2, h,
             bright ? hex(0xFF6B5E) : kRed, hex(0x8E2F3C));
    hospitalMark(cr, 58, 115, 34);
    if (bright) {
        star(cr, 40, 30, 22, kYellow);
        star(cr, p.w - 40, 190, 20, kYellow);
        star(cr, p.w - 70, 28, 14, kYellow);
    }
}

// c serves as centre column, centre row and radius alike, so the picture has to be square. Frame 2
// is the lit one and any other frame is drawn unlit.
void plusLight(const Paint& p) {
    cairo_t* cr = p.cr;
    const bool on = p.i == 2;
    const double c = p.w / 2.0;
    if (on) {
        glow(cr, c, c, c, hex(0xFF5A4E, 0.7));
    }
    circle(cr, c, c, c * 0.72, on ? kWhite : hex(0xE6E0E6), 5);
    pathPlus(cr, c, c, c * 1.05, c * 0.36);
    fillOutline(cr, on ? hex(0xFF3B30) : hex(0xB88A8A), 4);
}

void mainPlay(const Paint& p) {
    playButton(p);
}

// Picks the disc colour first, then paints the white symbol on it. The picture is taken to be
// square, and s, half its width, is the unit for the symbols. An icon number without a case still
// gives a plain blue disc.
void roundIcon(const Paint& p, int icon) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    const double s = p.w * 0.5;
    Rgb base = kBlue;
    if (icon == kIconSoundOff) {
        base = hex(0x9AA3B5);
    } else if (icon == kIconMore) {
        base = kOrange;
    } else if (icon == kIconHelp) {
        base = hex(0xB07CE8);
    } else if (icon == kIconHome) {
        base = kGreen;
    } else if (icon == kIconOpen) {
        base = kRed;
    }
    buttonDisc(cr, c, c, c, base);
    switch (icon) {
    case kIconSoundOn:
    case kIconSoundOff:
        // Moved left so that the speaker ends at c - 0.1 * s, leaving the right half free for the
        // sound waves or the cross.
        speaker(cr, c - s * 0.15, c, s);
        if (icon == kIconSoundOn) {
            for (int k = 1; k <= 2; ++k) {
                cairo_new_path(cr);
                // Two arcs with radii 0.32 * s and 0.54 * s, each opening 54 degrees above and
                // below the horizontal on the right-hand side.
                cairo_arc(cr, c, c, s * 0.22 * k + s * 0.1, -0.3 * kPi, 0.3 * kPi);
                strokeOnly(cr, kWhite, s * 0.08);
            }
        } else {
            line(cr, c + s * 0.18, c - s * 0.22, c + s * 0.55, c + s * 0.22, kRed, s * 0.11);
            line(cr, c + s * 0.55, c - s * 0.22, c + s * 0.18, c + s * 0.22, kRed, s * 0.11);
        }
        break;
    case kIconMore:
        for (int k = -1; k <= 1; ++k) {
            circle(cr, c + k * s * 0.38, c, s * 0.13, kWhite, 0);
        }
        break;
    case kIconHelp:
        questionMark(cr, c, c, s);
        break;
    case kIconOpen:
        for (int k = -1; k <= 1; ++k) {
            line(cr, c - s * 0.35, c + k * s * 0.28, c + s * 0.35, c + k * s * 0.28, kWhite,
                 s * 0.13);
        }
        break;
    case kIconHome:
        house(cr, c, c, s * 1.1);
        break;
    default:
        break;
    }
}

// The shared card and page dots come first, then the scene of page p.i. Figures go through
// Place{0, 768}, which turns design height y into pixel row 768 - y; furniture and hands are given
// directly in pixel rows, so the two must be converted when one is moved to fit the other.
void helpPage(const Paint& p) {
    cairo_t* cr = p.cr;
    gradientRect(cr, 0, 0, p.w, p.h, hex(0xFFF1D6), hex(0xFFD9A8));
    roundRect(cr, 110, 90, 804, 560, 40, kWhite.alpha(0.9), 6);
    for (int k = 0; k < 3; ++k) {
        // The dots count from 0 and the pages from 1, hence k + 1. They sit at x 452, 512 and 572,
        // centred on the card.
        circle(cr, 452 + k * 60, 700, 16, k + 1 == p.i ? kOrange : hex(0xE0C9A6), 3);
    }
    switch (p.i) {
    case 1: {
        // Tap the door: the patient comes in and takes a seat.
        roundRect(cr, 170, 200, 180, 300, 14, hex(0x8FC3E8), 6);
        circle(cr, 320, 360, 12, kYellow, 3);
        hand(cr, 260, 380, 120);
        arrowRight(cr, 380, 350, 560, kOrange);
        // The bench (pixel rows 560..600, design y 168..208) with the bear sitting on it, in
        // the same design-space placement as the other pages.
        roundRect(cr, 590, 560, 240, 40, 14, hex(0x9A6B45), 5);
        // The seat's top edge as a design height: row 560 becomes 208. The head centre then lies
        // 2.25 radii higher, at 208 + 135 = 343, which is row 425.
        const double bench = 768 - 560;
        const double r = 60;
        const Figure f = sittingFigure(710, bench + 2.25 * r, r);
        paintFigure(cr, Place{0, 768}, Animal::Bear, f, kAll, Mood::Sad);
        break;
    }
    case 2: {
        // Tap a waiting patient: it goes to bed; tap it in bed to treat it.
        Figure f = sittingFigure(270, 340, 60);
        paintFigure(cr, Place{0, 768}, Animal::Bunny, f, kAll, Mood::Sad);
        // The fingertip on the bunny's side, below its head, so its face stays in view.
        hand(cr, 318, 525, 100);
        arrowRight(cr, 400, 380, 560, kOrange);
        // The same bunny lying in bed, its head on the pillow above the blanket.
        roundRect(cr, 590, 330, 260, 160, 24, hex(0x8FC3E8), 6);
        paintHead(cr, Place{0, 768}, Animal::Bunny, 660, 768 - 360, 40, kAll, Mood::Sad, 0.4);
        // Must follow the head: the face spans rows 320 to 400, and the blanket starting at row
        // 400 closes over its lower edge.
        roundRect(cr, 600, 400, 240, 120, 20, hex(0xFFB3C6), 5);
        break;
    }
    // Catches page 3 and any other number; with a number outside 1..3 none of the dots is
    // highlighted.
    default: {
        // Use the tools on the patient until the stars come.
        Figure f = standingFigure(330, 470, 60);
        paintFigure(cr, Place{0, 768}, Animal::Cat, f, kAll, Mood::Happy);
        roundRect(cr, 520, 250, 190, 46, 16, kWhite, 5);
        roundRect(cr, 520, 250, 60, 46, 16, hex(0x9ED8F5), 5);
        line(cr, 710, 273, 770, 273, hex(0x9AA3B5), 8);
        hand(cr, 620, 300, 110);
        for (int k = 0; k < 3; ++k) {
            star(cr, 600 + k * 90, 480, 36, kYellow, 4);
        }
        break;
    }
    }
}

void arrowButton(const Paint& p, bool next) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2.0;
    const double cy = p.h / 2.0;
    buttonDisc(cr, cx, cy, p.w / 2.0 - 2, kOrange);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!next) {
        // Mirrors left and right about the button's centre, which works only because the origin
        // was moved there first. The 4 pixel shift of the triangle is mirrored too, so both
        // buttons are exact reflections.
        cairo_scale(cr, -1, 1);
    }
    triangleRight(cr, 4, 0, p.w * 0.5, kWhite);
    cairo_restore(cr);
}

void closeButton(const Paint& p) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    buttonDisc(cr, c, c, c - 1, kRed);
    line(cr, c - c * 0.38, c - c * 0.38, c + c * 0.38, c + c * 0.38, kWhite, c * 0.24);
    line(cr, c + c * 0.38, c - c * 0.38, c - c * 0.38, c + c * 0.38, kWhite, c * 0.24);
}

void completeBackground(const Paint& p) {
    gradientRect(p.cr, 0, 0, p.w, p.h, hex(0x7FD1FF), hex(0xC8A8FF));
    confetti(p.cr, p.w, p.h, 5, 90);
}

// Sixteen wedges start 22.5 degrees apart and are 11.25 degrees wide, so rays and gaps are equal.
// They stop at radius c, which leaves the picture's corners unpainted.
void sunburst(const Paint& p) {
    cairo_t* cr = p.cr;
    const double c = p.w / 2.0;
    const int rays = 16;
    for (int k = 0; k < rays; ++k) {
        const double a0 = 2 * kPi * k / rays;
        const double a1 = a0 + kPi / rays;
        // Starting at the centre makes cairo_arc add the first straight edge of the wedge, and
        // closing the path adds the second.
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
        fillOnly(cr, hex(0xFFF2A0, 0.55));
    }
    glow(cr, c, c, c * 0.6, hex(0xFFFFFF, 0.8));
}

void nextButton(const Paint& p) {
    buttonPill(p.cr, 0, 0, p.w, p.h, kGreen);
    triangleRight(p.cr, p.w / 2.0 + 4, p.h / 2.0 - 3, p.h * 0.5, kWhite);
}

void menuPanel(const Paint& p) {
    cairo_t* cr = p.cr;
    // The dark plate ends at row p.h - 4 and the light one above it at p.h - 10, so a dark rim of
    // about 6 pixels stays visible at the bottom and gives the panel thickness. Corner radii of
    // half the height round the ends completely.
    roundRect(cr, 4, 8, p.w - 8, p.h - 12, (p.h - 12) / 2.0, hex(0x2F6FB5), 0);
    roundRect(cr, 4, 4, p.w - 8, p.h - 14, (p.h - 14) / 2.0, hex(0x5FB2F0), 6);
    gloss(cr, p.w * 0.5, p.h * 0.25, p.w * 0.4, p.h * 0.1, 0.35);
}

void arrowNotify(const Paint& p) {
    // Points up; the scenes rotate it to point down.
    cairo_t* cr = p.cr;
    const double w = p.w;
    const double h = p.h;
    // Seven points clockwise from the tip: the head takes the upper 45 percent and the shaft the
    // middle 36 percent of the width. The 4 pixel inset leaves room for the half of the outline
    // that falls outside the path.
    pathPolygon(cr, {w / 2, 4, w - 4, h * 0.45, w * 0.68, h * 0.45, w * 0.68, h - 4, w * 0.32,
                     h - 4, w * 0.32, h * 0.45, 4, h * 0.45});
    fillOutline(cr, kYellow, hex(0xD08A10), 5);
}

// Paints nothing, so the picture stays as it was handed in. The cast only marks the parameter as
// deliberately unused.
void invisible(const Paint& p) {
    (void)p;
}

} // namespace artgen
