#pragma once

#include "ExamRoomLayer.h"

#include "engine/EngineFwd.h"

// Measuring blood pressure: each press of the pump widens the pad and swings the needle up; a
// high needle sinks a little at every lifted finger. Three quiet seconds after pumping the
// measurement ends and the complete screen follows.
class BloodPressureView : public ExamRoomLayer<BloodPressureView> {
public:
    static constexpr const char* kClassName = "BloodPressureView";
    bool init();

    void Blood_Pressure_PumpAction();
    // Every 1.0 s: counts quiet seconds once the pump was pressed.
    void Blood_Pressure_Cheking_Player();
    // Every 0.1 s: the reading, and the end after three quiet seconds.
    void Blood_Pressure_Cheking_Done();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;


private:
    engine::Sprite* pad = nullptr;
    engine::Sprite* dial = nullptr;
    engine::Sprite* needle = nullptr;
    engine::Sprite* part = nullptr;
    engine::Menu* pumpMenu = nullptr;
    engine::MenuItemSprite* pumpItem = nullptr;
    engine::Label* reading = nullptr;
    engine::Sprite* arrow = nullptr;
    bool pumped = false;
    int idle = 0;
    bool soundStarted = false;
};
