#pragma once

#include "DressingRoomLayer.h"
#include "ToolBag.h"

// The fever: the thermometer taken from the bag settles on the patient, a large scale slides in
// and its red column rises three times; then the fever bag comes out and, let go, lands on the
// patient's head, who smiles before the complete screen follows.
class TemperatureView : public DressingRoomLayer<TemperatureView> {
public:
    static constexpr const char* kClassName = "TemperatureView";
    // Where the fever bag lands when it is let go: on the patient's head (design point).
    static constexpr engine::Vec2 kFeverBagOnHead{514, 624};
    bool init();

    void eyeAnimation();
    void temperatureCreate();
    // The thermometer was let go: the scale slides in and the readings start.
    void temperatureShow();
    // Every 2.0 s: the red column rises, three times, then the fever bag is offered.
    void temperatureImprove();
    void temperatureAction();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    ToolBag tools;
    engine::Sprite* thermometer = nullptr;
    engine::Sprite* feverBagButton = nullptr;
    engine::Sprite* movingFeverBag = nullptr;
    engine::Sprite* stand = nullptr;
    engine::Sprite* scaleView = nullptr;
    engine::Sprite* redColumn = nullptr;
    int thermometerHeld = 0;
    int feverBagHeld = 0;
    int reading = 0;
};
