// The five animal patients. One painter per animal draws it in every scene, so the bear of the
// waiting room is the bear of the bed, of the close-ups and of the reward screen.
#pragma once

#include "canvas.hpp"

namespace artgen {

// Character numbers 1..5 as the game numbers its patients.
enum class Animal { Bear = 1, Bunny = 2, Cat = 3, Elephant = 4, Mouse = 5 };

Animal animalOf(int character);

enum class Mood { Sad, Happy, Ouch, Calm };

struct Look {
    Rgb fur, light, inner, nose;
};
const Look& lookOf(Animal a);

// Design space (y up) to image pixels for an image whose top-left corner lies at (left, top).
struct Place {
    double left = 0, top = 0;
};
Place centeredAt(double cx, double cy, int w, int h);
// Move the cairo origin to design point (x, y); drawing below uses y-down pixels around it.
void originAt(cairo_t* cr, const Place& p, double x, double y);

// Heads are drawn around their centre (0, 0) with radius r, y down.
// Eye centres are at (+-eyeSpread(a) * r, eyeRise(a) * r).
double eyeSpread(Animal a);
double eyeRise(Animal a);

// Silhouette and ears. `crown` raises the top of the skull by crown * r (a taller forehead)
// while the features keep their places around the centre.
void drawHead(cairo_t* cr, Animal a, double r, double crown = 0.0);
void drawFace(cairo_t* cr, Animal a, double r, Mood m, bool brows); // muzzle, mouth, brows
void drawBrows(cairo_t* cr, Animal a, double r, Mood m);
// closed: 0 wide open .. 1 shut. eyeScale grows or shrinks the eyes around their centres.
void drawEyes(cairo_t* cr, Animal a, double r, double closed, Mood m, double eyeScale = 1.0);

// A full figure in design space: the head and where the paws go.
struct Figure {
    double hx = 0, hy = 0, r = 100;            // head centre and radius
    double tx = 0, ty = 0, trx = 0, try_ = 0;  // torso ellipse
    double lhx = 0, lhy = 0, rhx = 0, rhy = 0; // hands
    double lfx = 0, lfy = 0, rfx = 0, rfy = 0; // feet
    bool sitting = false;
    double crown = 0; // see drawHead
};
// Default standing proportions around a head centre.
Figure standingFigure(double hx, double hy, double r);
Figure sittingFigure(double hx, double hy, double r);

// Paint a figure in design coordinates into an image placed at p.
enum Layers : unsigned { kBody = 1, kFace = 2, kBrows = 4, kEyes = 8, kAll = 15 };
void paintFigure(cairo_t* cr, const Place& p, Animal a, const Figure& f, unsigned layers, Mood m,
                 double closed = 0.0);
// The head alone (no body), same layers.
void paintHead(cairo_t* cr, const Place& p, Animal a, double hx, double hy, double r,
               unsigned layers, Mood m, double closed = 0.0, double eyeScale = 1.0);

// A thick limb stroke with the soft outline.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c);

} // namespace artgen
