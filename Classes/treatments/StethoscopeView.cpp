/*
 * Plays the heart check as three states held in one integer: in the bag, in the hand, on the
 * chest. A touch on the button and then a drag onto the target mark advance it, and placing the
 * stethoscope starts a one-second timer that shows the readings and ends the scene. The sprites
 * must be created before the action that slides the button in and places the target.
 */
#include "StethoscopeView.h"

#include "AppGlobals.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <cstdint>
#include <string>

using namespace engine;

namespace {

// Where the bag and the stethoscope's button stand once they slid in.
constexpr Vec2 kBagIn{50, 250};
constexpr Vec2 kButtonIn{100, 170};
// The stethoscope cannot be dragged left of this.
constexpr float kLeftmostX = 565;
constexpr int kReadings = 6;

} // namespace

bool StethoscopeView::init() {
    beginTreatment();

    buildDressingRoom(CharacterSelGlobal);
    eyeAnimation();
    tools = addToolBag("dressing_bag_move.png", kBagIn);

    applySoundFlag();
    StethoscopeCreate();
    StethoscopeAction();
    schedulePopAction();
    finishTreatment("Stethoscope_View");
    return true;
}

void StethoscopeView::eyeAnimation() {
    blinkPatientEyes(CharacterSelGlobal);
}

void StethoscopeView::StethoscopeCreate() {
    button = addParked("dressing_stethoscope_button.png");
    button->setName("stethoscopeButton");
    target = addParked("injectionview_indicate.png");
    target->setName("target");
    moving = addParked("dressing_stethoscope_move.png");
    moving->setName("stethoscope");
    moving->setAnchorPoint({0.1f, 0.85f}); // held by its chest piece
    monitor = addParked("dressing_tv.png");
    monitor->setName("monitor");
    heart = addParked("dressing_heart1.png");
    heart->setName("heart");
    rate = Label::create("00", "BEBAS", 70);
    rate->setName("rate");
    rate->setColor({255, 255, 255});
    rate->setScaleX(sx);
    rate->setScaleY(sy);
    park(rate);
    addChild(rate, 15);
}

void StethoscopeView::StethoscopeAction() {
    stethoscope = 0;
    tools.bringIn(button, kButtonIn);
    target->setPosition(at(kHeartPoint.x, kHeartPoint.y));
}

void StethoscopeView::touchBegan(Vec2 p) {
    if (stethoscope == 0 && button->boundingBox().containsPoint(p)) {
        soundPending = true;
        stethoscope = 1;
        tools.take(button);
        moving->setPosition(at(847, 209)); // by the patient, not under the finger
    }
}

// A move left of the limit is ignored whole, so the stethoscope stays at its last place. The limit
// is a design value and p is in screen points, hence the factor: with sx = 0.5 the border lies at
// 282.5.
void StethoscopeView::touchMoved(Vec2 p) {
    if (stethoscope != 1 || p.x < kLeftmostX * sx)
        return;
    moving->setPosition(p);
    if (!moving->boundingBox().intersectsRect(target->boundingBox()))
        return;
    if (soundPending) {
        soundId = playLoop("heartbeat_sound.mp3");
        soundPending = false;
    }
    // Touching boxes are enough to count as placed, so the stethoscope snaps to one fixed spot
    // wherever the contact happened.
    moving->setPosition(at(547, 284));
    park(target);
    monitor->setPosition(at(1300, 86));
    monitor->runAction(MoveTo::create(1.0f, at(862, 86)));
    heart->setPosition(at(1300, 101));
    heart->runAction(MoveTo::create(1.0f, at(809, 101)));
    rate->setPosition(at(1300, 101));
    rate->runAction(MoveTo::create(1.0f, at(940, 101)));
    // From here on touchMoved returns early, which keeps the slide-ins and the timer from starting
    // again.
    stethoscope = 2;
    // The first reading is shown at once; the timer would bring it a second later.
    Display_Hearbeat_Count();
    unschedule(&StethoscopeView::Display_Hearbeat_Count);
    schedule(&StethoscopeView::Display_Hearbeat_Count, 1.0f);
}

void StethoscopeView::Display_Hearbeat_Count() {
    if (readings < kReadings) {
        const std::uint32_t r = Runtime::current().random().nextU32();
        // The remainder is 0 to 4, so the rate stays between 70 and 74; r = 13 gives 73.
        rate->setString(std::to_string(r % 5 + 70));
        // Each reading adds one more pulse; they all run until the end.
        heart->runAction(pulse(sx, sy, 0.1f * meanScale()));
        ++readings;
        return;
    }
    // Six readings come at 0 to 5 seconds, so this end is reached by the seventh call, about 6
    // seconds after placing.
    heart->stopAllActions();
    celebrate(384, 544, 100);
    AudioEngine& audio = Runtime::current().audio();
    audio.stopAllEffects();
    audio.stopEffect(soundId);
    unschedule(&StethoscopeView::Display_Hearbeat_Count);
}
