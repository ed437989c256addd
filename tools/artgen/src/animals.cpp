/*
 * Draws five animal characters with cairo, either as a head alone or as a whole figure. Callers
 * give positions in picture coordinates with y pointing up, and a Place tells where the image's
 * top left corner lies in them. paintFigure and paintHead turn these into cairo's y-down pixels,
 * move the origin to the head's centre and call the head painters, which measure in fractions of
 * the head radius r. A layer mask selects body, face, brows and eyes, so parts painted in separate
 * calls with the same position line up.
 */
#include "animals.hpp"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kInk = hex(0x2B2233);
const Rgb kWhite = hex(0xFFFFFF);
const Rgb kBlush = hex(0xFF8FA3, 0.55);
const Rgb kMouth = hex(0x8E2F3C);
const Rgb kTongue = hex(0xFF7A8A);

// Leaves a path for the caller to fill or stroke. The restore undoes the transform but keeps the
// path, so a later outline is not affected by the rotation.
void ellipseRot(cairo_t* cr, double cx, double cy, double rx, double ry, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    pathEllipse(cr, 0, 0, rx, ry);
    cairo_restore(cr);
}

// A head of radius 100 gets 4.5; below a radius of about 56 the floor of 2.5 takes over so that
// small heads keep a visible outline.
double ow(double r) {
    return std::max(2.5, r * 0.045);
} // outline width scaled with the head
} // namespace

// Numbers outside 1 to 5 fall back to the bear, so the cast yields only values that lookOf can
// index.
Animal animalOf(int character) {
    if (character < 1 || character > 5) {
        return Animal::Bear;
    }
    return static_cast<Animal>(character);
}

// The rows must stay in the order of the Animal values, which start at 1. The table is static, so
// the returned reference stays valid.
const Look& lookOf(Animal a) {
    static const Look looks[5] = {
        {hex(0xB9804F), hex(0xEBC9A0), hex(0xE59A8C), hex(0x4A2E25)}, // bear
        {hex(0xF6EFEA), hex(0xFFFFFF), hex(0xFFB3C6), hex(0xFF7F9E)}, // bunny
        {hex(0xF4A340), hex(0xFFE2B5), hex(0xFFB3A8), hex(0xFF7F8F)}, // cat
        {hex(0x9DB7D8), hex(0xC9DAEE), hex(0xF2B6C6), hex(0x6B84A8)}, // elephant
        {hex(0xB9B2CC), hex(0xE6E1F0), hex(0xFFB7CC), hex(0xFF8AAE)}, // mouse
    };
    return looks[static_cast<int>(a) - 1];
}

// The top is the larger y because y points up: a 40 by 20 image centred at (100, 50) has left 80
// and top 60.
Place centeredAt(double cx, double cy, int w, int h) {
    return {cx - w / 2.0, cy + h / 2.0};
}

// Later drawing at (0, 0) lands on the point (x, y). In the 40 by 20 image above, (100, 50) moves
// the origin to pixel (20, 10). The caller must save and restore the cairo state around it.
void originAt(cairo_t* cr, const Place& p, double x, double y) {
    cairo_translate(cr, x - p.left, p.top - y);
}

// A fraction of the head radius, shared by brows and eyes so that they stay aligned.
double eyeSpread(Animal a) {
    return a == Animal::Mouse ? 0.3 : 0.38;
}
// Negative because y points down here, which puts the eyes above the head's centre.
double eyeRise(Animal a) {
    return a == Animal::Elephant ? -0.18 : -0.12;
}

// Expects the origin at the head's centre. Ears come before the skull, which then covers their
// inner ends. With r 100 and crown 0.2 the skull's centre moves to -10 and its half-height grows
// by 10, so a round skull reaches from -120 to 100 and the chin stays where the face expects it.
void drawHead(cairo_t* cr, Animal a, double r, double crown) {
    const Look& L = lookOf(a);
    const double o = ow(r);
    const double up = crown * r; // how far the top of the skull (and the ears on it) rise
    // The skull: an ellipse whose bottom stays put while its top rises by `up`.
    auto skull = [&](double rx, double ry) { pathEllipse(cr, 0, -up / 2, rx, ry + up / 2); };
    switch (a) {
    case Animal::Bear:
        for (int s : {-1, 1}) {
            circle(cr, s * 0.72 * r, -0.72 * r - up, 0.32 * r, L.fur, o);
            circle(cr, s * 0.72 * r, -0.72 * r - up, 0.17 * r, L.inner, 0);
        }
        skull(r, r);
        fillOutline(cr, L.fur, o);
        break;
    case Animal::Bunny:
        for (int s : {-1, 1}) {
            ellipseRot(cr, s * 0.4 * r, -1.3 * r, 0.24 * r, 0.72 * r, s * 0.18);
            fillOutline(cr, L.fur, o);
            ellipseRot(cr, s * 0.4 * r, -1.25 * r, 0.12 * r, 0.55 * r, s * 0.18);
            fillOnly(cr, L.inner);
        }
        skull(1.0 * r, 0.95 * r);
        fillOutline(cr, L.fur, hex(0xC9B8B0), o);
        break;
    case Animal::Cat:
        for (int s : {-1, 1}) {
            // The points are x, y pairs: outer base, tip, inner base. The sign s mirrors them for
            // the other ear.
            pathPolygon(cr, {s * 0.98 * r, -0.3 * r - up, s * 0.8 * r, -1.15 * r - up, s * 0.18 * r,
                             -0.82 * r - up});
            fillOutline(cr, L.fur, o);
            pathPolygon(cr, {s * 0.82 * r, -0.45 * r - up, s * 0.74 * r, -0.95 * r - up,
                             s * 0.38 * r, -0.78 * r - up});
            fillOnly(cr, L.inner);
        }
        skull(1.08 * r, 0.92 * r);
        fillOutline(cr, L.fur, o);
        // Tabby stripes on the forehead.
        for (int i = -1; i <= 1; ++i) {
            line(cr, i * 0.22 * r, -0.88 * r - up, i * 0.18 * r, -0.6 * r - up, L.fur.darker(0.8),
                 r * 0.07);
        }
        break;
    case Animal::Elephant:
        for (int s : {-1, 1}) {
            // The ears move by half the rise, as the skull's centre does, so they stay level with
            // the middle of the head.
            ellipseRot(cr, s * 1.02 * r, 0.02 * r - up / 2, 0.68 * r, 0.84 * r, s * 0.15);
            fillOutline(cr, L.fur, o);
            ellipseRot(cr, s * 1.05 * r, 0.05 * r - up / 2, 0.48 * r, 0.64 * r, s * 0.15);
            fillOnly(cr, L.inner);
        }
        skull(r, r);
        fillOutline(cr, L.fur, o);
        break;
    case Animal::Mouse:
        for (int s : {-1, 1}) {
            circle(cr, s * 0.85 * r, -0.75 * r - up, 0.52 * r, L.fur, o);
            circle(cr, s * 0.85 * r, -0.75 * r - up, 0.36 * r, L.inner, 0);
        }
        skull(0.95 * r, 0.9 * r);
        fillOutline(cr, L.fur, o);
        break;
    }
}

// The sign s mirrors each brow, so adding to e moves towards the outer end and subtracting moves
// towards the nose. A smaller y is higher. A calm face gets no brows even when they are asked for.
void drawBrows(cairo_t* cr, Animal a, double r, Mood m) {
    const double e = eyeSpread(a) * r;
    const double ey = eyeRise(a) * r;
    const Rgb c = lookOf(a).fur.darker(0.45);
    const double w = r * 0.06;
    for (int s : {-1, 1}) {
        switch (m) {
        case Mood::Sad: // inner ends raised: worried
            line(cr, s * (e + 0.14 * r), ey - 0.24 * r, s * (e - 0.12 * r), ey - 0.34 * r, c, w);
            break;
        case Mood::Happy:
            curve(cr, s * (e + 0.13 * r), ey - 0.25 * r, s * (e + 0.05 * r), ey - 0.36 * r,
                  s * (e - 0.05 * r), ey - 0.36 * r, s * (e - 0.13 * r), ey - 0.27 * r, c, w);
            break;
        case Mood::Ouch: // squeezed down towards the nose
            line(cr, s * (e + 0.14 * r), ey - 0.32 * r, s * (e - 0.12 * r), ey - 0.2 * r, c, w);
            break;
        case Mood::Calm:
            break;
        }
    }
}

// Works in two stages: the animal's muzzle is drawn first and sets where the mouth goes and how
// wide it is, then the mood chooses the mouth's shape at that place. A new animal therefore needs
// only its own muzzle and these two values.
void drawFace(cairo_t* cr, Animal a, double r, Mood m, bool brows) {
    const Look& L = lookOf(a);
    const double o = ow(r) * 0.8;
    if (m == Mood::Happy) {
        for (int s : {-1, 1}) {
            pathEllipse(cr, s * 0.6 * r, 0.28 * r, 0.16 * r, 0.1 * r);
            fillOnly(cr, kBlush);
        }
    }
    double mouthY = 0.5 * r;
    // The bear keeps this width; the other animals set their own.
    double mouthW = 0.22 * r;
    switch (a) {
    case Animal::Bear:
        ellipse(cr, 0, 0.34 * r, 0.42 * r, 0.32 * r, L.light, o);
        ellipse(cr, 0, 0.2 * r, 0.16 * r, 0.11 * r, L.nose, 0);
        gloss(cr, -0.05 * r, 0.16 * r, 0.06 * r, 0.03 * r, 0.5);
        line(cr, 0, 0.3 * r, 0, 0.42 * r, L.nose, r * 0.04);
        mouthY = 0.5 * r;
        break;
    case Animal::Bunny:
        for (int s : {-1, 1}) {
            ellipse(cr, s * 0.13 * r, 0.36 * r, 0.17 * r, 0.13 * r, L.light, o * 0.6);
        }
        ellipse(cr, 0, 0.24 * r, 0.09 * r, 0.065 * r, L.nose, 0);
        roundRect(cr, -0.08 * r, 0.44 * r, 0.16 * r, 0.14 * r, 0.03 * r, kWhite, o * 0.6);
        line(cr, 0, 0.44 * r, 0, 0.58 * r, hex(0xC9B8B0), o * 0.5);
        whiskers(cr, r, 2, 0.3, 0.33, 0.08, 0.72, 0.28, 0.14, hex(0xB9A8A0), r * 0.02);
        mouthY = 0.68 * r;
        mouthW = 0.16 * r;
        break;
    case Animal::Cat:
        ellipse(cr, 0, 0.36 * r, 0.34 * r, 0.22 * r, L.light, 0);
        pathPolygon(cr, {-0.1 * r, 0.2 * r, 0.1 * r, 0.2 * r, 0, 0.3 * r});
        fillOutline(cr, L.nose, o * 0.5);
        whiskers(cr, r, 3, 0.34, 0.3, 0.07, 0.85, 0.22, 0.12, L.fur.darker(0.55), r * 0.022);
        mouthY = 0.46 * r;
        mouthW = 0.18 * r;
        break;
    case Animal::Elephant: {
        // The trunk hangs from between the eyes and curls up a little at its tip.
        cairo_move_to(cr, -0.2 * r, 0.0);
        cairo_curve_to(cr, -0.22 * r, 0.5 * r, -0.2 * r, 0.85 * r, -0.05 * r, 1.05 * r);
        cairo_line_to(cr, 0.2 * r, 1.0 * r);
        cairo_curve_to(cr, 0.1 * r, 0.85 * r, 0.18 * r, 0.5 * r, 0.2 * r, 0.0);
        cairo_close_path(cr);
        fillOutline(cr, L.fur, o);
        // The creases fall at 0.48, 0.66 and 0.84 of r, between the trunk's root and its tip.
        for (int k = 1; k <= 3; ++k) {
            const double y = (0.3 + 0.18 * k) * r;
            line(cr, -0.12 * r, y, 0.1 * r, y + 0.02 * r, L.fur.darker(0.75), r * 0.025);
        }
        ellipse(cr, 0.07 * r, 1.01 * r, 0.1 * r, 0.05 * r, L.nose, 0);
        mouthY = 0.62 * r;
        mouthW = 0.16 * r;
        // Mouth sits beside the trunk.
        cairo_save(cr);
        // This shift must outlast the switch so that the mouth below is drawn with it. The
        // matching restore is after the mood switch, under the same animal test; the two have to
        // change together.
        cairo_translate(cr, 0.34 * r, 0);
        break;
    }
    case Animal::Mouse:
        ellipse(cr, 0, 0.32 * r, 0.3 * r, 0.2 * r, L.light, 0);
        circle(cr, 0, 0.26 * r, 0.09 * r, L.nose, 0);
        whiskers(cr, r, 3, 0.22, 0.3, 0.06, 0.78, 0.2, 0.12, hex(0x6E6680), r * 0.018);
        mouthY = 0.45 * r;
        mouthW = 0.14 * r;
        break;
    }
    const double lw = r * 0.045;
    switch (m) {
    case Mood::Sad:
        // The ends lie lower than the control points between them, which bends the mouth into a
        // frown.
        curve(cr, -mouthW, mouthY + 0.06 * r, -mouthW * 0.4, mouthY - 0.04 * r, mouthW * 0.4,
              mouthY - 0.04 * r, mouthW, mouthY + 0.06 * r, kMouth, lw);
        break;
    case Mood::Happy:
        cairo_move_to(cr, -mouthW * 1.2, mouthY - 0.04 * r);
        cairo_curve_to(cr, -mouthW, mouthY + 0.26 * r, mouthW, mouthY + 0.26 * r, mouthW * 1.2,
                       mouthY - 0.04 * r);
        cairo_close_path(cr);
        fillOutline(cr, kMouth, kMouth.darker(0.7), lw * 0.6);
        // The mouth's lower edge reaches 0.185 r below mouthY at its middle, and the tongue ends
        // at 0.18 r, so it stays inside there.
        pathEllipse(cr, 0, mouthY + 0.12 * r, mouthW * 0.6, 0.06 * r);
        fillOnly(cr, kTongue);
        break;
    case Mood::Ouch:
        ellipse(cr, 0, mouthY + 0.04 * r, mouthW * 0.55, 0.1 * r, kMouth, lw * 0.5);
        break;
    case Mood::Calm:
        curve(cr, -mouthW * 0.8, mouthY, -mouthW * 0.3, mouthY + 0.08 * r, mouthW * 0.3,
              mouthY + 0.08 * r, mouthW * 0.8, mouthY, kMouth, lw);
        break;
    }
    // Ends the sideways shift before the brows, which belong on the head's own centre line.
    if (a == Animal::Elephant) {
        cairo_restore(cr);
    }
    if (brows) {
        drawBrows(cr, a, r, m);
    }
}

// The value closed runs from 0, open, to 1, shut. Ouch ignores it and draws squeezed eyes; from
// 0.97 up a single curved lash line replaces the eye. Anything between draws the open eye and
// slides a lid over it.
void drawEyes(cairo_t* cr, Animal a, double r, double closed, Mood m, double eyeScale) {
    const Look& L = lookOf(a);
    const double e = eyeSpread(a) * r;
    const double ey = eyeRise(a) * r;
    const double k = (a == Animal::Mouse ? 0.8 : 1.0) * eyeScale;
    const double rx = 0.13 * r * k;
    const double ry = 0.165 * r * k;
    for (int s : {-1, 1}) {
        const double cx = s * e;
        if (m == Mood::Ouch) {
            // Squeezed shut: a sideways V pointing at the nose.
            cairo_move_to(cr, cx + s * rx, ey - ry * 0.7);
            cairo_line_to(cr, cx - s * rx * 0.8, ey);
            cairo_line_to(cr, cx + s * rx, ey + ry * 0.7);
            strokeOnly(cr, kInk, r * 0.06);
            continue;
        }
        if (closed >= 0.97) {
            curve(cr, cx - rx * 1.1, ey + ry * 0.1, cx - rx * 0.4, ey + ry * 0.7, cx + rx * 0.4,
                  ey + ry * 0.7, cx + rx * 1.1, ey + ry * 0.1, kInk, r * 0.05);
            continue;
        }
        cairo_save(cr);
        // Clipping uses up the path, so the same ellipse is traced again for the fill. The clip
        // keeps the highlights and the lid inside the eye.
        pathEllipse(cr, cx, ey, rx, ry);
        cairo_clip(cr);
        pathEllipse(cr, cx, ey, rx, ry);
        fillOnly(cr, kInk);
        circle(cr, cx - rx * 0.3, ey - ry * 0.35, rx * 0.38, kWhite, 0);
        circle(cr, cx + rx * 0.35, ey + ry * 0.3, rx * 0.16, kWhite, 0);
        // The lid's edge travels the eye's full height: 0 is the top, 0.5 the middle, 1 the
        // bottom.
        const double lidBottom = ey - ry + closed * 2 * ry;
        if (closed > 0.0) {
            // The 2 extra units at the top and sides make the lid overlap the eye's rim, while its
            // lower edge still ends exactly at lidBottom.
            cairo_rectangle(cr, cx - rx - 2, ey - ry - 2, 2 * rx + 4, lidBottom - (ey - ry) + 2);
            fillOnly(cr, L.fur.darker(0.93));
        }
        // The clip is dropped here so that the lid line and the tear, which reaches below the eye,
        // are not cut off.
        cairo_restore(cr);
        if (closed > 0.02) {
            // The lid line is as wide as the eye at that height. At closed 0.25, t is -0.5 and
            // half is about 0.87 of rx. The max keeps rounding near the ends from giving sqrt a
            // negative number.
            const double t = (lidBottom - ey) / ry;
            const double half = rx * std::sqrt(std::max(0.0, 1 - t * t));
            line(cr, cx - half, lidBottom, cx + half, lidBottom, kInk, r * 0.035);
        }
        if (m == Mood::Sad && closed < 0.3) {
            // A small tear under the outer corner.
            pathEllipse(cr, cx + s * rx * 0.9, ey + ry * 1.25, rx * 0.18, ry * 0.25);
            fillOnly(cr, hex(0x7CC8F2, 0.9));
        }
    }
}

// A wider dark stroke under the coloured one leaves a border. Width 48 adds 7.68, or 3.84 on each
// side; below width 25 the fixed 4 applies.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c) {
    line(cr, x0, y0, x1, y1, c.darker(0.62), width + std::max(4.0, width * 0.16));
    line(cr, x0, y0, x1, y1, c, width);
}

// Derives the whole pose from the head's centre and radius in y-up coordinates, so subtracting
// goes down. The torso's top lies 0.7 r below the head's centre, within the head, which leaves no
// gap at the neck.
Figure standingFigure(double hx, double hy, double r) {
    Figure f;
    f.hx = hx;
    f.hy = hy;
    f.r = r;
    f.tx = hx;
    f.ty = hy - 1.55 * r;
    f.trx = 0.95 * r;
    f.try_ = 0.85 * r;
    f.lhx = hx - 1.35 * r;
    f.lhy = hy - 0.95 * r;
    f.rhx = hx + 1.35 * r;
    f.rhy = hy - 0.95 * r;
    f.lfx = hx - 0.55 * r;
    f.lfy = hy - 2.55 * r;
    f.rfx = hx + 0.55 * r;
    f.rfy = hy - 2.55 * r;
    return f;
}

// Starts from the standing pose and replaces what differs: the torso sits higher, the hands come
// down and inwards, and the feet are raised and set wider apart. The head and the torso's x stay
// as they were.
Figure sittingFigure(double hx, double hy, double r) {
    Figure f = standingFigure(hx, hy, r);
    f.ty = hy - 1.45 * r;
    f.trx = 1.0 * r;
    f.try_ = 0.8 * r;
    f.lhx = hx - 0.95 * r;
    f.lhy = hy - 1.75 * r;
    f.rhx = hx + 0.95 * r;
    f.rhy = hy - 1.75 * r;
    f.lfy = f.rfy = hy - 2.3 * r;
    f.lfx = hx - 0.62 * r;
    f.rfx = hx + 0.62 * r;
    f.sitting = true;
    return f;
}

// Paints from back to front: tail, legs, torso, arms, then the head. Body points are converted one
// by one through X and Y, while the head painters get a moved origin instead.
void paintFigure(cairo_t* cr, const Place& p, Animal a, const Figure& f, unsigned layers, Mood m,
                 double closed) {
    const Look& L = lookOf(a);
    const double r = f.r;
    auto X = [&](double x) { return x - p.left; };
    auto Y = [&](double y) { return p.top - y; };
    if (layers & kBody) {
        // Tails first, behind everything.
        if (a == Animal::Cat) {
            // The tail is drawn twice, dark and then narrower in fur colour, leaving a border of
            // 0.04 r on each side.
            curve(cr, X(f.tx + 0.8 * f.trx), Y(f.ty - 0.5 * f.try_), X(f.tx + 1.5 * f.trx),
                  Y(f.ty - 0.4 * f.try_), X(f.tx + 1.4 * f.trx), Y(f.ty + 0.6 * f.try_),
                  X(f.tx + 1.6 * f.trx), Y(f.ty + 0.8 * f.try_), L.fur.darker(0.62), r * 0.26);
            curve(cr, X(f.tx + 0.8 * f.trx), Y(f.ty - 0.5 * f.try_), X(f.tx + 1.5 * f.trx),
                  Y(f.ty - 0.4 * f.try_), X(f.tx + 1.4 * f.trx), Y(f.ty + 0.6 * f.try_),
                  X(f.tx + 1.6 * f.trx), Y(f.ty + 0.8 * f.try_), L.fur, r * 0.18);
        } else if (a == Animal::Mouse) {
            curve(cr, X(f.tx + 0.7 * f.trx), Y(f.ty - 0.6 * f.try_), X(f.tx + 1.6 * f.trx),
                  Y(f.ty - 0.9 * f.try_), X(f.tx + 1.5 * f.trx), Y(f.ty + 0.4 * f.try_),
                  X(f.tx + 1.3 * f.trx), Y(f.ty + 0.7 * f.try_), L.inner.darker(0.8), r * 0.08);
        } else if (a == Animal::Bunny) {
            circle(cr, X(f.tx + 0.85 * f.trx), Y(f.ty - 0.45 * f.try_), 0.25 * r, kWhite, ow(r));
        }
        const double legW = 0.48 * r;
        for (int s : {-1, 1}) {
            const double fx = s < 0 ? f.lfx : f.rfx;
            const double fy = s < 0 ? f.lfy : f.rfy;
            // The hip lies well inside the torso ellipse, so the torso painted afterwards hides
            // the top of the leg.
            const double hipX = f.tx + s * 0.42 * f.trx;
            const double hipY = f.ty - 0.45 * f.try_;
            limb(cr, X(hipX), Y(hipY), X(fx), Y(fy + 0.1 * r), legW, L.fur);
            ellipse(cr, X(fx + s * 0.06 * r), Y(fy), 0.3 * r, 0.17 * r, L.fur, ow(r));
            ellipse(cr, X(fx + s * 0.06 * r), Y(fy), 0.16 * r, 0.09 * r, L.light, 0);
        }
        // The torso must come after the legs and before the arms, which lie across it.
        pathEllipse(cr, X(f.tx), Y(f.ty), f.trx, f.try_);
        fillOutline(cr, L.fur, ow(r));
        pathEllipse(cr, X(f.tx), Y(f.ty - 0.12 * f.try_), f.trx * 0.6, f.try_ * 0.66);
        fillOnly(cr, L.light);
        for (int s : {-1, 1}) {
            const double hxp = s < 0 ? f.lhx : f.rhx;
            const double hyp = s < 0 ? f.lhy : f.rhy;
            const double shX = f.tx + s * 0.72 * f.trx;
            const double shY = f.ty + 0.55 * f.try_;
            limb(cr, X(shX), Y(shY), X(hxp), Y(hyp), 0.4 * r, L.fur);
            circle(cr, X(hxp), Y(hyp), 0.24 * r, L.fur, ow(r));
            circle(cr, X(hxp), Y(hyp), 0.11 * r, L.light, 0);
        }
    }
    // From here the origin is the head's centre, as the head painters require. Painting the head
    // last covers the top of the torso.
    cairo_save(cr);
    cairo_translate(cr, X(f.hx), Y(f.hy));
    if (layers & kBody) {
        drawHead(cr, a, r, f.crown);
    }
    if (layers & kFace) {
        // drawFace already paints the brows when their bit is set, so this branch serves only
        // brows without a face and they are never drawn twice.
        drawFace(cr, a, r, m, (layers & kBrows) != 0);
    } else if (layers & kBrows) {
        drawBrows(cr, a, r, m);
    }
    if (layers & kEyes) {
        drawEyes(cr, a, r, closed, m);
    }
    cairo_restore(cr);
}

// Uses the same layers and order as paintFigure, but without a torso or limbs, and lets the caller
// scale the eyes. It passes no crown, so the skull keeps the default height.
void paintHead(cairo_t* cr, const Place& p, Animal a, double hx, double hy, double r,
               unsigned layers, Mood m, double closed, double eyeScale) {
    cairo_save(cr);
    originAt(cr, p, hx, hy);
    if (layers & kBody) {
        drawHead(cr, a, r);
    }
    if (layers & kFace) {
        drawFace(cr, a, r, m, (layers & kBrows) != 0);
    } else if (layers & kBrows) {
        drawBrows(cr, a, r, m);
    }
    if (layers & kEyes) {
        drawEyes(cr, a, r, closed, m, eyeScale);
    }
    cairo_restore(cr);
}

} // namespace artgen
