/*
 * Plays an eye-drop treatment with one state for the bottle and one for each eye, driven first by
 * touches and then by timers. A held bottle follows the finger until it snaps at an untreated eye;
 * a tap there releases a drop and gives the bottle back to the finger for the other eye. Once both
 * eyes have had their drop, lifting starts a timed chain that closes the eyes, turns the clock and
 * celebrates 9.5 s after the lift.
 */
#include "EyeView.h"

#include "AppGlobals.h"
#include "EyeBlink.h"

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Where the bag and the bottle's button stand once they slid in.
constexpr Vec2 kBagIn{80, 250};
constexpr Vec2 kBottleButtonIn{140, 170};
constexpr const char* kEyePattern[5] = {
    "eyeview_character1_eye_%d.png", "eyeview_character2_eye_%d.png",
    "eyeview_character3_eye_%d.png", "eyeview_character4_eye_%d.png",
    "eyeview_character5_eye_%d.png"};
// The eyes close from this frame on at the end of the drops.
constexpr int kClosingFrame = 10;

std::string eyeFrame(int character, int frame) {
    return "eyeview_character" + std::to_string(character) + "_eye_" + std::to_string(frame) +
           ".png";
}

} // namespace

bool EyeView::init() {
    beginTreatment();

    background = addSprite("eyeview_bg.png", 512, 384);
    buildMenuPanel(50);
    body = addSprite("eyeview_character1_body.png", 512, 384);
    face = addSprite("eyeview_character1_sad.png", 523, 445);
    face->setName("face");
    for (std::size_t k = 0; k < dust.size(); ++k) {
        dust[k] = addParked("eyeview_eye_red_dust.png");
        dust[k]->setName("dust" + std::to_string(k + 1));
    }
    for (int c = 1; c <= 5; ++c) {
        eyeSprites[c - 1] = addParked(eyeFrame(c, 1));
        eyeSprites[c - 1]->setName("eyes" + std::to_string(c));
    }
    // A character outside 1 to 5 keeps patient 1's body and face, while the eyes and the dust stay
    // parked.
    const int c = CharacterSelGlobal;
    if (c >= 1 && c <= 5) {
        place = kPlacements[c - 1];
        body->setImage("eyeview_character" + std::to_string(c) + "_body.png");
        face->setImage("eyeview_character" + std::to_string(c) + "_sad.png");
        eyeSprites[c - 1]->setPosition(at(place.eyePoint.x, place.eyePoint.y));
        dust[0]->setPosition(at(place.dust1.x, place.dust1.y));
        dust[1]->setPosition(at(place.dust2.x, place.dust2.y));
        // The smallest patient's eyes are close together: half-size dust.
        if (c == 5)
            for (Sprite* d : dust)
                d->setScale(0.5f);
    }
    mat = addSprite("eyeview_met.png", 512, 118);
    tools = addToolBag("injectionview_bag.png", kBagIn);
    bottleButton = addParked("eyeview_eyedrop_bottle_button.png");
    bottleButton->setName("bottleButton");
    tools.bringIn(bottleButton, kBottleButtonIn);
    movingBottle = addParked("eyeview_eyedrop_bottle_move.png");
    movingBottle->setName("bottle");
    drop = addParked("eyeview_drop.png");
    drop->setName("drop");
    clock = addParked("eyeview_clock.png");
    clock->setName("clock");
    clockHand = addParked("eyeview_clockstick.png");
    clockHand->setName("clockHand");
    clockHand->setAnchorPoint({0.5f, 0}); // turns about its bottom centre

    applySoundFlag();
    eyeAnimation();
    schedulePopAction();
    finishTreatment("Eye_view");
    return true;
}

void EyeView::eyeAnimation() {
    const int c = CharacterSelGlobal;
    if (c >= 1 && c <= 5)
        startEyeBlink(eyeSprites[c - 1], c, kEyePattern[c - 1]);
}

// The limits are design points and the finger is in scene points, so the limits are scaled first:
// with sx = 2, eye 1 of patient 1 spans x 1260 to 1660.
bool EyeView::inRegion(const Region& r, Vec2 p) const noexcept {
    return p.x >= sx * r.left && p.x <= sx * r.right && p.y >= sy * r.bottom && p.y <= sy * r.top;
}

// Resets all five pairs, so it needs no check of the character. Stopping the actions ends the
// blinking as well as the closing animation.
void EyeView::openEyes() {
    for (int c = 1; c <= 5; ++c) {
        eyeSprites[c - 1]->setImage(eyeFrame(c, 1));
        eyeSprites[c - 1]->stopAllActions();
    }
}

void EyeView::letDropFall() {
    // Converted back to design points, because at() scales again. At eye 1 of patient 1 the bottle
    // stands at (760, 594), so the drop swells at (650, 477), falls to (644, 432) and, shrunk to
    // almost nothing, returns to (650, 477).
    const Vec2 b{movingBottle->getPosition().x / sx, movingBottle->getPosition().y / sy};
    drop->setPosition(at(b.x - 110, b.y - 117));
    // Absolute scales: the drop swells, falls and vanishes, then waits under the bottle.
    drop->runAction(Sequence::create(
        {ScaleTo::create(0.3f, 0.8f), MoveTo::create(0.3f, at(b.x - 116, b.y - 162)),
         ScaleTo::create(0.3f, 0.00000001f), MoveTo::create(0.0001f, at(b.x - 110, b.y - 117))}));
}

void EyeView::touchBegan(Vec2 p) {
    if (bottle == 0 && bottleButton->boundingBox().containsPoint(p)) {
        openEyes(); // the blinking stops with the eyes open
        movingBottle->setPosition(p);
        tools.take(bottleButton);
        bottle = 1;
    }
    // A drop sets the bottle back to held, so one touch gives at most one drop.
    for (int& eye : eyes) {
        // An eye leaves state 1 here for good, since snapping needs state 0, so it gets one drop
        // in the whole treatment.
        if (eye == 1 && bottle == 2 && movingBottle->boundingBox().containsPoint(p)) {
            bottle = 1;
            eye = 2;
            letDropFall();
        }
    }
}

// For patient 5 the design point (700, 600) lies in both regions, and eye 1 wins because
// touchMoved asks for it first. After its drop eye 1 is at 2, so the same point then snaps the
// bottle at eye 2.
void EyeView::snapAt(int eye, const Region& region, Vec2 bottlePoint) {
    // Only a held bottle snaps, so one move never snaps it at both eyes where their regions
    // overlap.
    if (bottle == 1 && eyes[eye - 1] == 0 && inRegion(region, touchPoint)) {
        movingBottle->setPosition(at(bottlePoint.x, bottlePoint.y));
        eyes[eye - 1] = 1;
        bottle = 2;
    }
}

// A snapped bottle ignores moves and stays at the eye until it is tapped. The bottle goes to the
// finger before the snap tests, so that a snap has the last word on its position.
void EyeView::touchMoved(Vec2 p) {
    if (bottle != 1)
        return;
    movingBottle->setPosition(p);
    snapAt(1, place.region1, place.bottle1);
    snapAt(2, place.region2, place.bottle2);
}

// The lift that ends the second drop's tap starts the ending. Moving both eyes to 3 keeps later
// lifts from scheduling it again.
void EyeView::touchEnded(Vec2) {
    if (eyes[0] == 2 && eyes[1] == 2) {
        eyes = {3, 3};
        scheduleOnce(&EyeView::completeDrop, 1.0f);
    }
}

// The blinking ended when the bottle was taken, so it does not compete with this closing run.
// Frames play for 0.1 s each: a last frame of 14 would make five frames and 0.5 s.
void EyeView::completeDrop() {
    movingBottle->runAction(FadeOut::create(0.5f));
    clock->setPosition(at(162, 169));
    clockHand->setPosition(at(165, 173));
    const int c = CharacterSelGlobal;
    if (c >= 1 && c <= 5) {
        std::vector<std::string> closing;
        for (int n = kClosingFrame; n <= lastEyeFrame(c); ++n)
            closing.push_back(eyeFrame(c, n));
        eyeSprites[c - 1]->runAction(Animate::create(Animation::create(closing, 0.1f)));
    }
    scheduleOnce(&EyeView::watchAction, 1.5f);
}

// The hand's 6.0 s turn is over before completeWatchAction, which switches touch on again, runs at
// 7.0 s.
void EyeView::watchAction() {
    setTouchEnabled(false);
    clockHand->setRotation(1);
    clockHand->runAction(RotateBy::create(6.0f, 360));
    scheduleOnce(&EyeView::completeWatchAction, 7.0f);
}

void EyeView::completeWatchAction() {
    setTouchEnabled(true);
    clock->runAction(FadeOut::create(0.5f));
    clockHand->runAction(FadeOut::create(0.5f));
    openEyes();
    for (Sprite* d : dust)
        park(d);
    const int c = CharacterSelGlobal;
    if (c >= 1 && c <= 5)
        face->setImage("eyeview_character" + std::to_string(c) + "_happy_2.png");
    celebrate(544, 384, 40);
}
