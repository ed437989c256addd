/*
 * Runs the blood pressure treatment: the pump raises the needle, and two timers decide when the
 * child has finished. Pump presses and touches set `idle` back to 0, while the 1.0 s timer counts
 * it up once `pumped` is set. The 0.1 s timer copies the needle's angle to the label until it
 * finds `idle` at 3, then stops both timers, closes input and celebrates.
 */
#include "BloodPressureView.h"

#include "AppGlobals.h"
#include "MenuPanel.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <cstdio>

using namespace engine;

bool BloodPressureView::init() {
    beginTreatment();

    buildExamRoom(CharacterSelGlobal);
    pad = addSprite("Blood_Pressure_Pad.png", 630, 393, 2);
    pad->setName("pad");
    dial = addSprite("Blood_Pressure_Meter.png", 183, 293);
    needle = addSprite("Blood_Pressure_Meterline.png", 189, 444);
    needle->setName("needle");
    // The needle swings about this anchor, so it has to match the point of the picture that stays
    // fixed on the dial.
    needle->setAnchorPoint({0.83f, 0.73f});
    needle->setRotation(0);
    part = addSprite("Blood_Pressure_Part.png", 633, 217);

    pumpItem = makeItem("Blood_Pressure_Pump1.png", "Blood_Pressure_Pump2.png",
                        &BloodPressureView::Blood_Pressure_PumpAction);
    pumpItem->setName("pump");
    pumpItem->setScaleX(sx);
    pumpItem->setScaleY(sy);
    pumpMenu = MenuPanel::createWithItems(pumpItem, {});
    pumpMenu->setPosition(at(828, 202));
    addChild(pumpMenu, 2);

    reading = Label::create("0", "BEBAS", 50);
    reading->setName("reading");
    reading->setColor({0, 0, 0});
    reading->setPosition(at(188, 366));
    reading->setScaleX(sx);
    reading->setScaleY(sy);
    addChild(reading, 0);

    arrow = addSprite("Arrow_Notify.png", 950, 418);
    arrow->setRotation(180);
    arrow->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(1.0f, at(950, 420)), MoveTo::create(1.0f, at(950, 440))})));

    applySoundFlag();
    schedule(&BloodPressureView::Blood_Pressure_Cheking_Done, 0.1f);
    schedule(&BloodPressureView::Blood_Pressure_Cheking_Player, 1.0f);
    schedulePopAction();
    finishTreatment("BloodPressureview");
    return true;
}

void BloodPressureView::Blood_Pressure_PumpAction() {
    arrow->setVisible(false);
    park(arrow);
    idle = 0;
    pumped = true;
    // Grows in 32-bit float steps, so the eleventh press from 1.0 is the last that widens it.
    if (pad->getScaleX() < 1.2f * sx)
        pad->setScaleX(pad->getScaleX() + 0.02f);
    // The target is counted from the angle at this moment, not from the last target: a press while
    // the first swing is at 25 aims for 75. Full swings from rest reach 50, 100, 150, 200 and 250,
    // and from 250 on a press no longer turns the needle.
    if (needle->getRotation() < 250) {
        needle->stopAllActions();
        needle->runAction(RotateTo::create(0.2f, needle->getRotation() + 50));
    }
}

void BloodPressureView::touchBegan(Vec2) {
    idle = 0;
}

void BloodPressureView::touchMoved(Vec2) {
    idle = 0;
}

void BloodPressureView::touchEnded(Vec2) {
    idle = 0;
    const float angle = needle->getRotation();
    // Both bounds are strict, so a needle at exactly 250 holds. The drop is 20 to 29 degrees: r =
    // 37 gives 27, and 200 sinks to 173.
    if (angle > 125 && angle < 250) {
        needle->stopAllActions();
        const std::uint32_t r = Runtime::current().random().nextU32();
        needle->runAction(RotateTo::create(2.0f, angle - static_cast<float>(r % 10 + 20)));
    }
}

void BloodPressureView::Blood_Pressure_Cheking_Player() {
    // Quiet time before the first press does not count, so an untouched scene never ends by
    // itself.
    if (!pumped)
        return;
    if (!soundStarted) {
        AudioEngine& audio = Runtime::current().audio();
        audio.stopAllEffects();
        audio.playEffect("BloodPressure.mp3", false);
        soundStarted = true;
    }
    ++idle;
}

void BloodPressureView::Blood_Pressure_Cheking_Done() {
    if (idle != 3) {
        char text[32];
        std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(needle->getRotation()));
        reading->setString(text);
        return;
    }
    // Input and both timers go off before the closing moves, since a late press would stop the
    // needle on its way back to 0. The label keeps its last reading, because the poll that writes
    // it no longer runs.
    idle = 4;
    unschedule(&BloodPressureView::Blood_Pressure_Cheking_Done);
    unschedule(&BloodPressureView::Blood_Pressure_Cheking_Player);
    pumpMenu->setEnabled(false);
    setTouchEnabled(false);
    pad->runAction(ScaleTo::create(2.0f, sx, sy));
    needle->runAction(RotateTo::create(2.0f, 0));
    celebrate(384, 544, 100);
}
