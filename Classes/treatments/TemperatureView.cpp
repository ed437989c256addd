/*
 * Runs two drag steps joined by a timer. Letting go of the thermometer slides in the scale and
 * starts the readings; when the column has risen, the timer's last call offers the fever bag, and
 * letting go of that ends the scene. Each tool has its own state, 0 for free, 1 for held and 2 for
 * used, and the 2 keeps a used tool from being picked up or released again.
 */
#include "TemperatureView.h"

#include "AppGlobals.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"

#include <string>

using namespace engine;

namespace {

// Where the bag, the thermometer and the fever bag's button stand once they slid in.
constexpr Vec2 kBagIn{50, 250};
constexpr Vec2 kThermometerIn{100, 200};
constexpr Vec2 kFeverBagButtonIn{70, 200};

// Where the thermometer settles on each patient character (1 to 5).
constexpr Vec2 kThermometerPoints[] = {{417, 307}, {417, 307}, {432, 318}, {417, 307}, {423, 353}};

// The scale's parts come in from the right edge together.
struct ScalePart {
    Vec2 from;
    Vec2 to;
};
constexpr ScalePart kStand{{1300, 282}, {884, 282}};
constexpr ScalePart kScale{{1300, 282}, {863, 282}};
constexpr ScalePart kRedColumn{{1300, 105}, {857, 105}};

// The red column's height is an absolute scale, whatever the screen's height.
constexpr float kColumnStart = 0.2f;
// Added at each reading: from 0.2 the column goes to 0.4, 0.6 and 0.8.
constexpr float kColumnRise = 0.2f;
constexpr int kReadings = 3;

std::string patientImage(const char* prefix, int character, const char* suffix) {
    return prefix + std::to_string(isPatientCharacter(character) ? character : 1) + suffix;
}

} // namespace

bool TemperatureView::init() {
    beginTreatment();

    // This patient's face covers its eyes and the thermometer.
    buildDressingRoom(CharacterSelGlobal, CharacterSelGlobal == 2);
    eyeAnimation();

    tools = addToolBag("dressing_bag_move.png", kBagIn);
    thermometer = addParked("dressing_tempreture_button.png");
    thermometer->setName("thermometer");
    thermometer->setRotation(50);
    tools.bringIn(thermometer, kThermometerIn);

    applySoundFlag();
    // touchBegan reads the fever bag button's box at any touch, even before the bag is offered, so
    // these sprites must exist before play starts.
    temperatureCreate();
    schedulePopAction();
    finishTreatment("Temperature_View");
    return true;
}

void TemperatureView::eyeAnimation() {
    blinkPatientEyes(CharacterSelGlobal);
}

void TemperatureView::temperatureCreate() {
    feverBagButton = addParked("dressing_feverbag_button.png");
    feverBagButton->setName("feverBagButton");
    // A second sprite with the button's image: the button waits in the bag, while this one follows
    // the finger and lands on the head.
    movingFeverBag = addParked("dressing_feverbag_button.png", 10);
    movingFeverBag->setName("feverBag");
    stand = addParked("dressing_stand.png", 10);
    stand->setName("stand");
    scaleView = addParked("dressing_tempreture_big_view.png", 10);
    scaleView->setName("scale");
    redColumn = addParked("dressing_tempreture_redline_view.png", 10);
    redColumn->setName("redColumn");
    redColumn->setAnchorPoint({0.3f, 0.0f}); // grows upwards
    redColumn->setScaleY(kColumnStart);
}

// Each part is put at its start point first, since it was parked until now. The distances differ,
// but all three slides last one second, so the parts arrive together. The first reading comes
// after two seconds, when they stand still.
void TemperatureView::temperatureShow() {
    const auto slideIn = [this](Sprite* sprite, const ScalePart& part) {
        sprite->setPosition(at(part.from.x, part.from.y));
        sprite->runAction(MoveTo::create(1.0f, at(part.to.x, part.to.y)));
    };
    slideIn(stand, kStand);
    slideIn(scaleView, kScale);
    slideIn(redColumn, kRedColumn);
    schedule(&TemperatureView::temperatureImprove, 2.0f);
}

// The calls at about 2, 4 and 6 seconds raise the column; the one at 8 seconds brings in the fever
// bag and stops the timer.
void TemperatureView::temperatureImprove() {
    if (reading < kReadings) {
        redColumn->setScaleY(redColumn->getScaleY() + kColumnRise);
        ++reading;
        return;
    }
    temperatureAction();
    unschedule(&TemperatureView::temperatureImprove);
}

void TemperatureView::temperatureAction() {
    feverBagHeld = 0;
    tools.bringIn(feverBagButton, kFeverBagButtonIn);
}

void TemperatureView::touchBegan(Vec2 p) {
    if (thermometer->boundingBox().containsPoint(p) && thermometerHeld == 0) {
        thermometerHeld = 1;
        tools.take(thermometer); // back under the finger at the next move
    }
    if (feverBagButton->boundingBox().containsPoint(p) && feverBagHeld == 0) {
        feverBagHeld = 1;
        tools.take(feverBagButton);
    }
}

// A tool follows the finger in state 1 alone, so later drags leave a settled thermometer or fever
// bag in place.
void TemperatureView::touchMoved(Vec2 p) {
    if (thermometerHeld == 1)
        thermometer->setPosition(p);
    if (feverBagHeld == 1)
        movingFeverBag->setPosition(p);
}

void TemperatureView::touchEnded(Vec2) {
    const int c = CharacterSelGlobal;
    // Let go anywhere: the thermometer settles on the patient.
    if (thermometerHeld == 1) {
        // Characters count from 1 and the table from 0, so character 5 reads entry 4, (423, 353).
        // For any other character the thermometer is not moved, but the scale still comes in.
        if (isPatientCharacter(c)) {
            const Vec2 p = kThermometerPoints[c - 1];
            thermometer->setPosition(at(p.x, p.y));
        }
        temperatureShow();
        // Without this step to 2, the next lift would send the scale in again and schedule the
        // readings anew.
        thermometerHeld = 2;
    }
    if (feverBagHeld == 1) {
        movingFeverBag->setPosition(at(kFeverBagOnHead.x, kFeverBagOnHead.y));
        celebrate(384, 544, 100);
        if (isPatientCharacter(c))
            face->setImage(patientImage("dressing_character", c, "_happy_2.png"));
        feverBagHeld = 2;
    }
}
