#pragma once

#include "DressingRoomLayer.h"
#include "ToolBag.h"

#include "engine/EngineFwd.h"

#include <array>

// Listening to the heart: the child takes the stethoscope from the bag and lays it on the
// marked spot of the chest. A monitor slides in with a beating heart and a heart rate that
// changes every second; after six readings the complete screen follows.
class StethoscopeView : public DressingRoomLayer<StethoscopeView> {
public:
    static constexpr const char* kClassName = "StethoscopeView";
    // The target mark on the patient's chest, where the stethoscope listens (design point).
    static constexpr engine::Vec2 kHeartPoint{574, 273};
    bool init();

    // Builds and starts the patient's blinking.
    void eyeAnimation();
    // Creates the stethoscope, its target mark, the monitor, heart and label, all parked.
    void StethoscopeCreate();
    // Starts play: the bag and the stethoscope slide in, the target mark shows.
    void StethoscopeAction();
    // At placing, then every 1.0 s: a heart-rate reading, or the end after six.
    void Display_Hearbeat_Count();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;

private:
    ToolBag tools;
    engine::Sprite* button = nullptr;
    engine::Sprite* target = nullptr;
    engine::Sprite* moving = nullptr;
    engine::Sprite* monitor = nullptr;
    engine::Sprite* heart = nullptr;
    engine::Label* rate = nullptr;
    int stethoscope = 0; // 0 in the bag, 1 held, 2 placed on the chest
    bool soundPending = false;
    unsigned soundId = 0;
    int readings = 0;
};
