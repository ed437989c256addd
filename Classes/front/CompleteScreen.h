#pragma once

#include "SceneFrame.h"

// The reward after every treatment: the cured patient in a turning sun-burst, a particle burst
// and a pulsing next button. Creating it hands the lobby its next patient and lets the treated
// character leave the hospital.
class CompleteScreen : public SceneLayer<CompleteScreen> {
public:
    static constexpr const char* kClassName = "CompleteScreen";
    bool init();

    void nextAction();

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* sunBurst = nullptr;
    engine::Sprite* character = nullptr;
    engine::Menu* nextMenu = nullptr;
    engine::MenuItemSprite* nextItem = nullptr;
};
