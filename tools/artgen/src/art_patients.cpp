// Patient pictures. Each one places the same animal painter in design space where the scene
// puts its sprite, so layers drawn as separate sprites (body, face, eyes) line up exactly.
#include "animals.hpp"
#include "painters.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

struct Pt {
    double x, y;
};

// How far the head's silhouette (ears included) reaches above its centre, in radii.
double headTop(Animal a) {
    switch (a) {
    case Animal::Bear:
        return 1.05;
    case Animal::Bunny:
        return 2.05;
    case Animal::Cat:
        return 1.16;
    case Animal::Elephant:
        return 1.0;
    case Animal::Mouse:
        return 1.28;
    }
    return 1.0;
}

// Head centre for eyes that must sit at design point e.
Pt headForEyes(Animal a, Pt e, double r) {
    return {e.x, e.y + eyeRise(a) * r};
}

// Dressing, stethoscope and temperature share one standing pose: eyes at the eye point, paws
// and feet under the injury spots so every band-aid lands on the animal.
const Pt kDressEye[5] = {{519, 448}, {522, 469}, {531, 482}, {526, 456}, {523, 512}};
const Pt kDressSpot[5][7] = {
    {{348, 321}, {607, 207}, {575, 553}, {402, 114}, {710, 323}, {474, 547}, {649, 117}},
    {{372, 351}, {591, 193}, {581, 582}, {403, 97}, {677, 344}, {458, 582}, {643, 94}},
    {{345, 296}, {617, 195}, {585, 595}, {387, 98}, {687, 292}, {457, 601}, {665, 99}},
    {{408, 303}, {594, 205}, {579, 589}, {389, 119}, {639, 291}, {453, 580}, {623, 105}},
    {{364, 329}, {583, 177}, {570, 553}, {397, 87}, {679, 328}, {465, 549}, {640, 87}},
};
constexpr double kDressR = 130;

// Big heads, their skulls raised above the eyes: the ice pack lands at (514, 624) and wounds 3
// and 6 sit on the forehead, so every skull reaches above design y 636.
struct DressHead {
    double r, crown;
};
constexpr DressHead kDressHead[5] = {{150, 0.42}, {130, 0.5}, {150, 0.3}, {150, 0.42}, {140, 0.15}};

Figure dressingFigure(int c) {
    const Animal a = animalOf(c);
    const int k = std::clamp(c, 1, 5) - 1;
    const Pt h = headForEyes(a, kDressEye[k], kDressHead[k].r);
    Figure f = standingFigure(h.x, h.y, kDressR);
    f.r = kDressHead[k].r;
    f.crown = kDressHead[k].crown;
    const Pt* s = kDressSpot[k];
    f.lhx = s[0].x + 10;
    f.lhy = s[0].y;
    f.rhx = s[4].x - 10;
    f.rhy = s[4].y;
    f.lfx = s[3].x;
    f.lfy = s[3].y - 4;
    f.rfx = s[6].x;
    f.rfy = s[6].y - 4;
    const double neck = h.y - 0.75 * kDressR;
    const double hip = std::min(f.lfy, f.rfy) + 0.55 * kDressR;
    f.ty = (neck + hip) / 2;
    f.try_ = (neck - hip) / 2;
    f.trx = 0.98 * kDressR;
    return f;
}

// Eye drops: a big head whose eyes sit exactly under the two red-dust spots.
const Pt kEyeDust[5][2] = {{{394, 427}, {633, 426}},
                           {{396, 455}, {640, 456}},
                           {{395, 472}, {668, 480}},
                           {{396, 435}, {651, 442}},
                           {{446, 532}, {591, 531}}};
const Pt kEyePoint[5] = {{512, 434}, {515, 467}, {530, 489}, {522, 453}, {519, 532}};

struct BigHead {
    double hx, hy, r;
};
BigHead eyeHead(int c) {
    const Animal a = animalOf(c);
    const int k = std::clamp(c, 1, 5) - 1;
    const Pt l = kEyeDust[k][0];
    const Pt rr = kEyeDust[k][1];
    const double r = (rr.x - l.x) / (2 * eyeSpread(a));
    const Pt e{(l.x + rr.x) / 2, (l.y + rr.y) / 2};
    const Pt h = headForEyes(a, e, r);
    return {h.x, h.y, r};
}

// Bed: head small enough that nothing reaches above y 386 in the room, where the room-2
// bed-change buttons start (a tap on them must not also hit the patient).
constexpr double kBedTop = 384;
constexpr double kBedR = 40;

Figure bedFigure(Animal a, double cx, double faceY) {
    (void)faceY;
    const double hy = kBedTop - headTop(a) * kBedR;
    Figure f = sittingFigure(cx, hy, kBedR);
    f.ty = hy - 1.7 * kBedR;
    f.trx = 1.35 * kBedR;
    f.try_ = 1.2 * kBedR;
    f.lhx = cx - 1.25 * kBedR;
    f.rhx = cx + 1.25 * kBedR;
    f.lhy = f.rhy = hy - 2.35 * kBedR;
    f.lfx = cx - 0.6 * kBedR;
    f.rfx = cx + 0.6 * kBedR;
    f.lfy = f.rfy = hy - 3.2 * kBedR;
    return f;
}

Animal bunnyEarsDown(Animal a) {
    return a;
}

void drawTearDrop(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.8, y, x + s * 0.6, y + s * 0.8, x, y + s * 0.8);
    cairo_curve_to(cr, x - s * 0.6, y + s * 0.8, x - s * 0.8, y, x, y - s);
    fillOnly(cr, hex(0x7CC8F2, 0.9));
}

} // namespace

int eyeFrames(int character) {
    return character == 2 ? 20 : 21;
}

// Waiting room: small seated figure. Body and eye overlay share size and centre.
void welcomeSad(const Paint& p) {
    const Animal a = animalOf(p.i);
    const double r = 44;
    const Place pl = centeredAt(0, 0, p.w, p.h);
    const double hy = p.h / 2.0 - 4 - headTop(a) * r;
    Figure f = sittingFigure(0, hy, r);
    paintFigure(p.cr, pl, a, f, kBody | kFace | kBrows, Mood::Sad);
}

void welcomeEyes(const Paint& p) {
    const Animal a = animalOf(p.i);
    const double r = 44;
    const Place pl = centeredAt(0, 0, p.w, p.h);
    const double hy = p.h / 2.0 - 4 - headTop(a) * r;
    paintHead(p.cr, pl, a, 0, hy, r, kEyes, Mood::Sad, 0.0);
}

// Bed patient: body sprite at (269, 254) and face band at (264, 362) in room 1 bed 1.
void roomBody(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(269, 254, p.w, p.h);
    const Figure f = bedFigure(a, 264, 362);
    paintFigure(p.cr, pl, a, f, kBody | kFace, Mood::Sad);
}

void roomFace(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(264, 362, p.w, p.h);
    const Figure f = bedFigure(a, 264, 362);
    paintHead(p.cr, pl, a, f.hx, f.hy, f.r, kBrows | kEyes, Mood::Sad, 0.55);
}

void dressingBody(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(522, 389, p.w, p.h);
    paintFigure(p.cr, pl, a, dressingFigure(p.i), kBody, Mood::Sad);
}

void dressingFace(const Paint& p, bool happy) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(527, 480, p.w, p.h);
    const Figure f = dressingFigure(p.i);
    paintHead(p.cr, pl, a, f.hx, f.hy, f.r, kFace | kBrows, happy ? Mood::Happy : Mood::Sad);
}

void dressingEyes(const Paint& p, int character) {
    const Animal a = animalOf(character);
    const int k = std::clamp(character, 1, 5) - 1;
    const Place pl = centeredAt(kDressEye[k].x, kDressEye[k].y, p.w, p.h);
    const Figure f = dressingFigure(character);
    const double closed = static_cast<double>(p.i - 1) / (eyeFrames(character) - 1);
    paintHead(p.cr, pl, a, f.hx, f.hy, f.r, kEyes, Mood::Calm, closed);
}

// Eye drops: head and shoulders filling the screen.
void eyeBody(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(512, 384, p.w, p.h);
    const BigHead b = eyeHead(p.i);
    const Look& L = lookOf(a);
    cairo_t* cr = p.cr;
    // Shoulders under the head, cut by the bottom edge.
    pathEllipse(cr, b.hx - pl.left, pl.top - (b.hy - 1.25 * b.r), 1.35 * b.r, 0.7 * b.r);
    fillOutline(cr, L.fur, 6);
    pathEllipse(cr, b.hx - pl.left, pl.top - (b.hy - 1.3 * b.r), 0.7 * b.r, 0.45 * b.r);
    fillOnly(cr, L.light);
    paintHead(cr, pl, a, b.hx, b.hy, b.r, kBody, Mood::Sad);
}

void eyeFace(const Paint& p, bool happy) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(523, 445, p.w, p.h);
    const BigHead b = eyeHead(p.i);
    paintHead(p.cr, pl, a, b.hx, b.hy, b.r, kFace | kBrows, happy ? Mood::Happy : Mood::Sad);
}

void eyeEyes(const Paint& p, int character) {
    const Animal a = animalOf(character);
    const int k = std::clamp(character, 1, 5) - 1;
    const Place pl = centeredAt(kEyePoint[k].x, kEyePoint[k].y, p.w, p.h);
    const BigHead b = eyeHead(character);
    const double closed = static_cast<double>(p.i - 1) / (eyeFrames(character) - 1);
    // Closing lids cover the red dust around each eye (the dust sprite lies under the eyes),
    // so shut eyes read as calm lids, not as sore ones.
    const double lid = std::clamp((closed - 0.5) * 2.0, 0.0, 1.0);
    if (lid > 0) {
        const double k5 = character == 5 ? 0.5 : 1.0; // the scene shows the mouse's dust at 0.5
        for (const Pt& d : kEyeDust[k]) {
            pathEllipse(p.cr, d.x - pl.left, pl.top - d.y, 76 * k5, 56 * k5);
            fillOnly(p.cr, lookOf(a).fur.alpha(lid));
        }
    }
    // The mouse's small beady eyes leave its (half-size) dust in sight around them.
    paintHead(p.cr, pl, a, b.hx, b.hy, b.r, kEyes, Mood::Calm, closed, character == 5 ? 0.6 : 1.0);
}

// Blood pressure and X-ray: seated patient at (626, 383); the cuff sits on its right arm.
void bpPatient(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(626, 383, p.w, p.h);
    const double r = 112;
    const double hy = 383 + p.h / 2.0 - 8 - headTop(a) * r;
    Figure f = sittingFigure(626, hy, r);
    f.rhx = 760;
    f.rhy = 300;
    f.lhx = 500;
    f.lhy = 300;
    paintFigure(p.cr, pl, a, f, kAll, Mood::Calm);
}

// Injection: the patient sits half turned; patients 1-4 get the shot in the right arm
// (indicator at (617, 293)), the mouse in its right knee (indicator at (601, 146)).
void injectionPatient(const Paint& p, bool ouch) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(512, 384, p.w, p.h);
    Figure f;
    if (a == Animal::Mouse) {
        const double r = 140;
        f = sittingFigure(514, 468, r);
        f.rfx = 610;
        f.rfy = 130;
        f.lfx = 420;
        f.lfy = 130;
    } else {
        const double r = 150;
        const double hy = std::min(590.0, 384 + p.h / 2.0 - 10 - headTop(a) * r);
        f = sittingFigure(470, hy, r);
        f.rhx = 640;
        f.rhy = 260;
        f.ty = hy - 1.5 * r;
    }
    paintFigure(p.cr, pl, a, f, kAll, ouch ? Mood::Ouch : Mood::Sad);
}

void completeCharacter(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Place pl = centeredAt(0, 0, p.w, p.h);
    const double r = 92;
    const double hy = p.h / 2.0 - 10 - headTop(a) * r;
    Figure f = standingFigure(0, hy, r);
    // Arms up: a happy cheer.
    f.lhx = -1.5 * r;
    f.lhy = hy - 0.2 * r;
    f.rhx = 1.5 * r;
    f.rhy = hy - 0.2 * r;
    paintFigure(p.cr, pl, a, f, kAll, Mood::Happy);
    // Little sparkles around the cheering patient.
    for (int s : {-1, 1}) {
        star(p.cr, p.w / 2.0 + s * 1.7 * r, p.h / 2.0 - (hy + 0.3 * r), 18, hex(0xFFD84A));
    }
}

// Dental close-up: the wide open mouth fills the screen, teeth rows where the gems sit.
namespace {
const Pt kUpper[5] = {{533, 524}, {534, 486}, {533, 519}, {528, 494}, {520, 515}};
const Pt kLower[5] = {{498, 240}, {499, 266}, {505, 249}, {512, 265}, {504, 255}};

void teethRow(cairo_t* cr, const Place& pl, Pt centre, bool upper, double width, int count,
              const Rgb& fill) {
    const double tw = width / count;
    for (int t = 0; t < count; ++t) {
        const double u = (t + 0.5) / count - 0.5; // -0.5 .. 0.5
        const double x = centre.x + u * width;
        // Rows bend with the smile of the mouth.
        const double bend = (upper ? -1 : 1) * 60 * (u * u);
        const double y = centre.y + bend * -1;
        const double th = (upper ? 95 : 90) * (1 - 0.35 * std::abs(u));
        roundRect(cr, x - pl.left - tw * 0.46, pl.top - y - th / 2, tw * 0.92, th, tw * 0.3, fill,
                  4);
    }
}
} // namespace

void dentalFace(const Paint& p) {
    const Animal a = animalOf(p.i);
    const Look& L = lookOf(a);
    const int k = std::clamp(p.i, 1, 5) - 1;
    cairo_t* cr = p.cr;
    const Place pl{0, 768};
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    fillOnly(cr, L.fur);
    // Cheeks.
    ellipse(cr, 90, 420, 140, 200, L.light, 0);
    ellipse(cr, 934, 420, 140, 200, L.light, 0);
    // Mouth: lips, dark inside, tongue.
    const double my = (kUpper[k].y + kLower[k].y) / 2;
    pathEllipse(cr, 512, pl.top - my, 470, 275);
    fillOutline(cr, hex(0xE0707E), hex(0xB04858), 10);
    pathEllipse(cr, 512, pl.top - my, 440, 250);
    fillOnly(cr, hex(0x6E1F2E));
    ellipse(cr, 512, pl.top - (kLower[k].y + 40), 260, 90, hex(0xF27C8C), 0);
    // Gums then teeth.
    pathEllipse(cr, 512, pl.top - (kUpper[k].y + 30), 400, 70);
    fillOnly(cr, hex(0xF59AA8));
    pathEllipse(cr, 512, pl.top - (kLower[k].y - 30), 390, 70);
    fillOnly(cr, hex(0xF59AA8));
    teethRow(cr, pl, kUpper[k], true, 760, 8, hex(0xFFFDF6));
    teethRow(cr, pl, kLower[k], false, 740, 8, hex(0xFFFDF6));
    // Who it is: the nose above the lip.
    const double ny = 745;
    switch (a) {
    case Animal::Bear:
        ellipse(cr, 512, pl.top - ny, 120, 60, L.nose, 0);
        break;
    case Animal::Bunny:
        ellipse(cr, 512, pl.top - ny, 70, 40, L.nose, 4);
        break;
    case Animal::Cat:
        pathPolygon(cr, {432, pl.top - ny - 30, 592, pl.top - ny - 30, 512, pl.top - ny + 40});
        fillOutline(cr, L.nose, 4);
        break;
    case Animal::Elephant:
        roundRect(cr, 412, 0, 200, 40, 20, L.fur.darker(0.85), 4);
        break;
    case Animal::Mouse:
        circle(cr, 512, pl.top - ny, 50, L.nose, 4);
        break;
    }
    if (a == Animal::Cat || a == Animal::Mouse || a == Animal::Bunny) {
        for (int s : {-1, 1}) {
            for (int w = 0; w < 3; ++w) {
                line(cr, 512 + s * 120, 40 + w * 22, 512 + s * 380, 10 + w * 40, L.fur.darker(0.5),
                     5);
            }
        }
    }
}

void dentalOverlay(const Paint& p, bool upper) {
    // Yellow plaque over the teeth row; it disappears once the teeth are brushed.
    const int k = std::clamp(p.i, 1, 5) - 1;
    const Pt c = upper ? kUpper[k] : kLower[k];
    const Place pl = centeredAt(c.x, c.y, p.w, p.h);
    cairo_t* cr = p.cr;
    Rand rnd(static_cast<unsigned>(p.i * 7 + (upper ? 1 : 2)));
    for (int n = 0; n < 26; ++n) {
        const double u = rnd.range(-0.46, 0.46);
        const double x = c.x + u * 740;
        const double bend = (upper ? 1 : -1) * 60 * (u * u);
        const double y = c.y + bend + rnd.range(-25, 25);
        pathEllipse(cr, x - pl.left, pl.top - y, rnd.range(14, 30), rnd.range(10, 20));
        fillOnly(cr, hex(0xD9B84A, 0.55));
    }
}

void noseCloseUp(const Paint& p) {
    // The muzzle fills the screen; the dust sits on the cheeks either side, below the nose.
    // Each animal gets its own nose (no two round nostrils on a disc: that reads as a snout).
    const Animal a = animalOf(p.i);
    const Look& L = lookOf(a);
    cairo_t* cr = p.cr;
    const double cx = p.w / 2.0;
    const Rgb ink = L.fur.darker(0.45);
    ellipse(cr, cx, 470, 540, 380, L.fur, 8);
    ellipse(cr, cx, 520, 420, 270, L.light, 0);
    auto slit = [&](double x, double y, double s) {
        curve(cr, x, y, x + s * 12, y + 14, x + s * 26, y + 16, x + s * 34, y + 8,
              L.nose.darker(0.5), 9);
    };
    auto whiskerSet = [&](const Rgb& c) {
        for (int s : {-1, 1}) {
            for (int k = 0; k < 3; ++k) {
                line(cr, cx + s * 300, 470 + k * 34, cx + s * 500, 420 + k * 60, c, 6);
            }
            for (int k = 0; k < 3; ++k) {
                circle(cr, cx + s * (230 + k * 24), 480 + (k % 2) * 22, 7, c.alpha(0.6), 0);
            }
        }
    };
    switch (a) {
    case Animal::Bear:
        // A big soft button nose, wider at the top, with a shine.
        cairo_move_to(cr, cx - 170, 320);
        cairo_curve_to(cr, cx - 170, 250, cx + 170, 250, cx + 170, 320);
        cairo_curve_to(cr, cx + 170, 400, cx + 60, 460, cx, 460);
        cairo_curve_to(cr, cx - 60, 460, cx - 170, 400, cx - 170, 320);
        cairo_close_path(cr);
        fillOutline(cr, L.nose, 8);
        gloss(cr, cx - 60, 300, 60, 22, 0.4);
        slit(cx - 90, 400, 1);
        slit(cx + 90, 400, -1);
        break;
    case Animal::Bunny:
        // A small pink heart-shaped nose with a Y below it.
        pathHeart(cr, cx, 380, 230);
        fillOutline(cr, L.nose, 7);
        gloss(cr, cx - 40, 330, 30, 12, 0.5);
        whiskerSet(hex(0xB9A8A0));
        break;
    case Animal::Mouse:
        // A round pink button nose, whiskers either side.
        circle(cr, cx, 380, 90, L.nose, 7);
        gloss(cr, cx - 28, 350, 28, 14, 0.5);
        whiskerSet(hex(0x6E6680));
        break;
    case Animal::Cat:
        pathPolygon(cr, {cx - 150, 320, cx + 150, 320, cx, 470});
        fillOutline(cr, L.nose, 8);
        gloss(cr, cx - 40, 345, 40, 14, 0.45);
        slit(cx - 70, 400, 1);
        slit(cx + 70, 400, -1);
        whiskerSet(L.fur.darker(0.55));
        break;
    case Animal::Elephant: {
        // The trunk coming towards us from the top, wrinkled, its round tip with two
        // nostrils.
        roundRect(cr, cx - 200, -40, 400, 470, 190, L.fur.darker(0.95), 8);
        for (int k = 0; k < 5; ++k) {
            curve(cr, cx - 150, 40 + k * 60, cx - 60, 60 + k * 60, cx + 60, 60 + k * 60, cx + 150,
                  40 + k * 60, L.fur.darker(0.75), 6);
        }
        ellipse(cr, cx, 420, 190, 110, L.fur.lighter(0.15), 8);
        ellipse(cr, cx - 70, 425, 34, 46, L.nose.darker(0.5), 0);
        ellipse(cr, cx + 70, 425, 34, 46, L.nose.darker(0.5), 0);
        break;
    }
    }
    // Mouth under the nose.
    if (a != Animal::Elephant) {
        line(cr, cx, 465, cx, 590, ink, 9);
    }
    curve(cr, cx - 160, 600, cx - 60, 660, cx + 60, 660, cx + 160, 600, ink, 9);
    (void)drawTearDrop;
    (void)bunnyEarsDown;
}

} // namespace artgen
