/*
 * Lets the player rub ten pulsing dust spots off a nose close-up with a dragged cleaner. The setup
 * creates the dust and the cleaner first, then moves the dust to the places listed for the current
 * patient. From then on a touch on the cleaner picks it up, moves drag it and fade the spots under
 * its tip, and a lift checks whether the work is done. Progress is kept in the spots' opacities
 * alone, so there is no separate counter to keep in step.
 */
#include "NoseView.h"

#include "AppGlobals.h"

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <string>

using namespace engine;

namespace {

constexpr NoseView::SpotPoint kCleanerRest{502, 98};
// The cleaner's tip, up and right of the finger, in screen points.
constexpr Vec2 kTipOffset{27, 71};
// 255 reaches exactly 0 after 85 rubs.
constexpr unsigned char kRubFade = 3;
constexpr const char* kRubSound = "Injury_Remover.mp3";

} // namespace

bool NoseView::init() {
    beginTreatment();

    background = addSprite("noseview_bg.png", 512, 384);
    buildMenuPanel(50);
    nose = addSprite("character1_nose.png", 512, 384);
    nose->setName("nose");
    DustCreate();
    noseCleanerAnimation();
    placeForPatient(CharacterSelGlobal);

    applySoundFlag();
    schedulePopAction();
    finishTreatment("Node_View");
    return true;
}

void NoseView::DustCreate() {
    for (int k = 1; k <= 5; ++k) {
        const std::string image = "nose_dust" + std::to_string(k) + ".png";
        for (const bool right : {false, true}) {
            Sprite* s = addParked(image);
            s->setFlipX(right);
            s->runAction(pulse(sx, sy, 0.1f * meanScale()));
            // With k = 3, the left spot goes to index 2 and the right one to index 7;
            // placeForPatient relies on this split.
            dust[static_cast<std::size_t>((right ? 5 : 0) + k - 1)] = s;
            // dust0 to dust4 on the left, dust5 to dust9 on the right.
            s->setName("dust" + std::to_string((right ? 5 : 0) + k - 1));
        }
    }
    cleaner = addSprite("noseview_nosecleaner1.png", kCleanerRest.x, kCleanerRest.y);
    cleaner->setName("cleaner");
    // An invisible sprite stands in for the cleaner's tip, so rubbing is tested against its box
    // rather than the whole cleaner.
    hitArea = addSprite("allview_hide.png", kCleanerRest.x, kCleanerRest.y);
    hitArea->setName("cleanerHitArea");
    hitArea->setVisible(false);
}

void NoseView::noseCleanerAnimation() {
    cleaner->runAction(RepeatForever::create(Animate::create(Animation::create(
        {"noseview_nosecleaner1.png", "noseview_nosecleaner2.png", "noseview_nosecleaner3.png"},
        0.3f))));
}

void NoseView::placeForPatient(int n) {
    if (n < 1 || n > 5)
        return; // the default close-up, the dust parked
    const PatientNose& patient = kPatients[n - 1];
    nose->setImage(patient.image);
    for (std::size_t k = 0; k < 5; ++k) {
        dust[k]->setPosition(at(patient.left[k].x, patient.left[k].y));
        dust[5 + k]->setPosition(at(patient.right[k].x, patient.right[k].y));
    }
}

bool NoseView::allClean() const {
    for (const Sprite* s : dust)
        if (s->getOpacity() != 0)
            return false;
    return true;
}

void NoseView::touchBegan(Vec2 p) {
    if (cleaner->boundingBox().containsPoint(p) && cleanerHeld == 0) {
        loopSoundPending = 1;
        cleanerHeld = 1;
    }
}

// A lift does not reset cleanerHeld, so after the first pick-up a drag starting anywhere moves the
// cleaner. The rubbing loop starts with the first move, not with the touch.
void NoseView::touchMoved(Vec2 p) {
    if (cleanerHeld != 1)
        return;
    cleaner->setPosition(p);
    hitArea->setPosition(p + kTipOffset);
    if (loopSoundPending == 1) {
        cleanerSound = playLoop(kRubSound);
        loopSoundPending = 0;
    }
    const Rect tip = hitArea->boundingBox();
    for (Sprite* s : dust) {
        if (!s->boundingBox().intersectsRect(tip))
            continue;
        s->stopAllActions();
        // Each move event over a spot takes 3 off its opacity. The test for 0 keeps the unsigned
        // value from wrapping round to 253.
        if (s->getOpacity() != 0)
            s->setOpacity(static_cast<unsigned char>(s->getOpacity() - kRubFade));
    }
}

void NoseView::touchEnded(Vec2) {
    if (!allClean())
        return;
    // No latch: a later lift repeats this, and the pending push stays as it is.
    celebrate(544, 384, 40);
    AudioEngine& audio = Runtime::current().audio();
    audio.stopAllEffects();
    audio.stopEffect(cleanerSound);
    cleaner->runAction(FadeTo::create(0.5f, 0));
}
