/*
 * Runs the dental treatment as three stages: the remover knocks the gems off, the brush covers the
 * teeth with foam, and the shower washes the foam away. A touch on a tool picks it up, drags move
 * it and mark what its hit area meets, and lifting the finger checks whether the stage is
 * complete. Each stage has a state array whose entries go from 0 to 1 as the work is done and are
 * filled with 2 when the stage closes. Closing one stage brings in the tool of the next, and the
 * last one celebrates.
 */
#include "DentalView.h"

#include "AppGlobals.h"
#include "GemAnimation.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// A bare pair used in two ways: as a place in design space, or as an offset from the finger that
// is multiplied by meanScale().
struct Spot {
    float x;
    float y;
};

// Where patient n's teeth are: the character image, its two lip overlays and the five gems.
struct Patient {
    const char* image;
    Spot upper;
    Spot lower;
    Spot gems[DentalView::kGems];
};
// Entry k of `gems` is the place of gem picture k + 1. The patients share the same five places in
// a different order, so a given gem sits on another tooth: gem 1 is at {348, 521} for patient 1
// and at {654, 502} for patient 2.
constexpr Patient kPatients[5] = {
    {"dentview_character1.png",
     {533, 524},
     {498, 240},
     {{348, 521}, {654, 502}, {255, 290}, {496, 226}, {771, 272}}},
    {"dentview_character2.png",
     {534, 486},
     {499, 266},
     {{654, 502}, {255, 290}, {496, 226}, {771, 272}, {348, 521}}},
    {"dentview_character3.png",
     {533, 519},
     {505, 249},
     {{255, 290}, {496, 226}, {771, 272}, {348, 521}, {654, 502}}},
    {"dentview_character4.png",
     {528, 494},
     {512, 265},
     {{496, 226}, {771, 272}, {348, 521}, {654, 502}, {255, 290}}},
    {"dentview_character5.png",
     {520, 515},
     {504, 255},
     {{255, 290}, {771, 272}, {348, 521}, {496, 226}, {654, 502}}},
};

// Foam bubbles over the teeth, the same for every patient.
constexpr Spot kBubbleSpots[DentalView::kBubbles] = {
    {189, 481}, {281, 563}, {302, 478}, {384, 569}, {420, 496}, {481, 560}, {517, 452},
    {577, 585}, {645, 546}, {748, 542}, {880, 508}, {808, 454}, {661, 440}, {900, 393},
    {891, 308}, {781, 277}, {654, 252}, {730, 186}, {519, 230}, {630, 145}, {464, 200},
    {370, 183}, {326, 260}, {226, 269}, {173, 348}, {108, 429},
};

// Where each tool's working end sits from the finger, in mean-scale units.
constexpr Spot kRemoverTip{-182, 122};
constexpr Spot kBrushBristles{-100, 18};
constexpr Spot kShowerSpray{-139, -117};
constexpr Spot kShowerParticle{-121, -77};
// The gem knocked off falls by this much, in mean-scale units.
constexpr Spot kGemFall{-100, -1000};

// The shower ignores drags above this design-space line (the menu panel's strip).
constexpr float kShowerTopLine = 690;

// Where the bag and the remover's and the brush's buttons stand once they slid in.
constexpr Vec2 kBagIn{50, 250};
constexpr Vec2 kButtonIn{120, 200};
constexpr int kToolZ = 10;
constexpr int kEffectZ = 40;

// Patients count from 1. For any other number the result is null, and init() then keeps the first
// character's picture and leaves lips and gems parked.
const Patient* patientOf(int n) {
    return n >= 1 && n <= 5 ? &kPatients[n - 1] : nullptr;
}

// Compares whole bounding boxes, not pixels, and ignores visibility and opacity. That is why
// hidden hit areas and foam at opacity 0 can still meet.
bool boxesMeet(const Node* a, const Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

} // namespace

bool DentalView::init() {
    beginTreatment();

    character = addSprite("dentview_character1.png", 0, 0);
    character->setName("patient");
    character->setPosition(winSize.width / 2, winSize.height / 2);
    buildMenuPanel(50);

    // The overlays of all five patients are loaded, but only the pair of the current one is moved
    // into view below.
    for (std::size_t k = 0; k < upper.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        upper[k] = addParked("dentview_character" + n + "_up.png");
        upper[k]->setName("upper" + n);
        lower[k] = addParked("dentview_character" + n + "_down.png");
        lower[k]->setName("lower" + n);
    }
    for (int k = 1; k <= kGems; ++k) {
        gems[k - 1] = addParked(gemImage(k));
        gems[k - 1]->setName("gem" + std::to_string(k));
    }

    const int n = CharacterSelGlobal;
    if (const Patient* patient = patientOf(n)) {
        character->setImage(patient->image);
        upper[n - 1]->setPosition(at(patient->upper.x, patient->upper.y));
        lower[n - 1]->setPosition(at(patient->lower.x, patient->lower.y));
        for (int k = 0; k < kGems; ++k)
            gems[k]->setPosition(at(patient->gems[k].x, patient->gems[k].y));
    }

    gems1Animation();
    gems2Animation();
    gems3Animation();
    gems4Animation();
    gems5Animation();

    tools = addToolBag("injectionview_bag.png", kBagIn);
    removerButton = addParked("dentview_dentremover_btn.png");
    removerButton->setName("removerButton");
    tools.bringIn(removerButton, kButtonIn);
    remover = addParked("dentview_gems_remover.png");
    remover->setName("remover");
    removerHit = addHitArea();

    applySoundFlag();
    BrushCreate();
    ShowerCreate();

    schedulePopAction();
    finishTreatment("Dental_view");
    return true;
}

// Takes the gem's number from 1, as gemImage() does, while the array counts from 0.
void DentalView::startGem(int k) {
    startGemAnimation(gems[k - 1], k, sx, sy);
}
void DentalView::gems1Animation() {
    startGem(1);
}
void DentalView::gems2Animation() {
    startGem(2);
}
void DentalView::gems3Animation() {
    startGem(3);
}
void DentalView::gems4Animation() {
    startGem(4);
}
void DentalView::gems5Animation() {
    startGem(5);
}

void DentalView::BrushCreate() {
    brushButton = addParked("dentview_brush_btn.png");
    brushButton->setName("brushButton");
    brush = addParked("dentview_brush.png");
    brush->setName("brush");
    brushHit = addHitArea();
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        // The five bubble pictures repeat in turn: i = 4 takes picture 5, i = 5 starts again with
        // picture 1.
        bubbles[i] = addSprite("dentalview_bubble_" + std::to_string(i % 5 + 1) + ".png",
                               kBubbleSpots[i].x, kBubbleSpots[i].y);
        bubbles[i]->setName("bubble" + std::to_string(i));
    }
    for (Sprite* bubble : bubbles)
        bubble->setOpacity(0);
}

void DentalView::ShowerCreate() {
    shower = addParked("dentview_watersaver.png");
    shower->setName("shower");
    // The anchor is the middle of the top edge, so the shower hangs below the finger, and its
    // position in ShowerAction() is that of its top.
    shower->setAnchorPoint({0.5f, 1.0f});
    showerHit = addHitArea();
    showerParticle = addParticles("Shower_Particle.plist", 0, 0, kEffectZ);
    if (showerParticle) {
        showerParticle->setName("showerSpray");
        park(showerParticle);
        // The scene keeps moving it, so it must outlive any finite emission in its file.
        showerParticle->setAutoRemoveOnFinish(false);
    }
}

// Opens the brush stage. The sound is only marked as pending here; the first drag with the brush
// in hand starts the loop, so it stays silent while the button waits.
void DentalView::BrushAction() {
    loopSoundPending = 1;
    brushHeld = 0;
    tools.bringIn(brushButton, kButtonIn);
}

void DentalView::ShowerAction() {
    showerHeld = 0;
    // With the anchor on the top edge, y = -50 puts the whole shower below the screen before it
    // rises.
    shower->setPosition(at(890, -50));
    shower->runAction(MoveTo::create(2.0f, at(890, 230)));
}

// Makes the box that stands for a tool's working end. touchMoved() keeps it at a fixed offset from
// the finger, so the tool's handle does not count as a hit.
Sprite* DentalView::addHitArea() {
    // Only its size matters: whatever the art, it is never drawn.
    Sprite* area = addParked("allview_hide.png");
    area->setVisible(false);
    return area;
}

void DentalView::touchBegan(Vec2 p) {
    lastTouchY = p.y;

    // The held flags outlive the touch: touchEnded() clears them only when a stage closes. A tool
    // once taken therefore follows every later drag, wherever that begins.
    if (removerButton->boundingBox().containsPoint(p) && removerHeld == 0) {
        remover->setPosition(p);
        tools.take(removerButton);
        removerHeld = 1;
    }
    if (brushButton->boundingBox().containsPoint(p) && brushHeld == 0) {
        brush->setPosition(p);
        tools.take(brushButton);
        brushHeld = 1;
    }
    if (shower->boundingBox().containsPoint(p) && showerHeld == 0 && !showerStageOver()) {
        // The brush and the shower share this flag, so it is set again for the shower's own loop.
        loopSoundPending = 1;
        showerHeld = 1;
    }
}

void DentalView::touchMoved(Vec2 p) {
    lastTouchY = p.y;
    const float m = meanScale();
    // Offsets grow with the screen. At a mean scale of 1, a finger at (600, 400) puts the
    // remover's hit area at (418, 522); at 0.5 it is at (509, 461).
    const auto from = [&](Spot offset) { return p + Vec2{offset.x, offset.y} * m; };
    AudioEngine& audio = Runtime::current().audio();

    if (removerHeld == 1) {
        remover->setPosition(p);
        removerHit->setPosition(from(kRemoverTip));
        for (std::size_t k = 0; k < gems.size(); ++k) {
            // A gem that is already falling is skipped, otherwise each further drag step would
            // replay the sound and add another fall.
            if (gemState[k] != 0 || !boxesMeet(removerHit, gems[k]))
                continue;
            audio.playEffect("Craker Remove.mp3", false);
            gems[k]->runAction(
                MoveTo::create(1.0f, gems[k]->getPosition() + Vec2{kGemFall.x, kGemFall.y} * m));
            // Counts as removed when the fall starts, not when it ends, so lifting the finger
            // within that second can already close the stage.
            gemState[k] = 1;
        }
    }

    if (brushHeld == 1) {
        if (loopSoundPending == 1) {
            brushSound = playLoop("brush sound.mp3");
            loopSoundPending = 0;
        }
        reorderChild(brush, kToolZ);
        reorderChild(brushHit, kToolZ);
        brush->setPosition(p);
        brushHit->setPosition(from(kBrushBristles));
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            if (!boxesMeet(brushHit, bubbles[i]))
                continue;
            // The foam was in place from the start at opacity 0; brushing only makes it visible.
            // Meeting the same bubble again changes nothing.
            bubbles[i]->setOpacity(255);
            litState[i] = 1;
        }
    }

    if (showerHeld == 1) {
        if (loopSoundPending == 1) {
            showerSound = playLoop("Water_Shower.m4a");
            loopSoundPending = 0;
        }
        // Compared in screen units, hence the factor sy. This is the last block, so returning
        // skips only the shower's move and washing; its sound may already have started above.
        if (lastTouchY > kShowerTopLine * sy)
            return;
        reorderChild(shower, kToolZ);
        reorderChild(showerHit, kToolZ);
        shower->setPosition(p);
        showerHit->setPosition(from(kShowerSpray));
        if (showerParticle)
            showerParticle->setPosition(from(kShowerParticle));
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            if (!boxesMeet(showerHit, bubbles[i]))
                continue;
            bubbles[i]->setOpacity(0);
            washedState[i] = 1;
        }
    }
}

// Stages close only when a finger lifts, however early the last gem or bubble was reached. Filling
// an array with 2 makes its check fail from then on, so each closing step runs once.
void DentalView::touchEnded(Vec2) {
    AudioEngine& audio = Runtime::current().audio();
    const auto all = [](const auto& states) {
        return std::all_of(states.begin(), states.end(), [](int s) { return s == 1; });
    };

    if (all(gemState)) {
        park(remover);
        park(removerHit);
        gemState.fill(2);
        removerHeld = 0;
        // Comes after the remover has been parked and its flag cleared, so the two tools are not
        // dragged together.
        BrushAction();
    }

    if (all(litState)) {
        park(brush);
        park(brushHit);
        // Only a known patient's overlays were placed; the stage cannot be reached otherwise.
        const int n = CharacterSelGlobal;
        if (n >= 1 && n <= 5) {
            // The lip overlays leave together with the brush, before the shower comes up.
            park(upper[static_cast<std::size_t>(n - 1)]);
            park(lower[static_cast<std::size_t>(n - 1)]);
        }
        litState.fill(2);
        audio.stopAllEffects();
        audio.stopEffect(brushSound);
        brushHeld = 0;
        ShowerAction();
    }

    if (all(washedState)) {
        // Finished while still rising: parking stops the rise, which would bring it back.
        park(shower);
        park(showerHit);
        showerHeld = 0;
        if (showerParticle)
            park(showerParticle);
        washedState.fill(2);
        audio.stopAllEffects();
        audio.stopEffect(showerSound);
        celebrate(544, 384, kEffectZ);
    }
}
