#pragma once

#include "SceneFrame.h"

// Three help pages with next and previous arrows and a close button.
class HelpScreen : public SceneLayer<HelpScreen> {
public:
    static constexpr const char* kClassName = "HelpScreen";
    static constexpr int kPages = 3;
    bool init();

    // Shows the current page: its picture and the arrows' opacities.
    void nextPrevAction();

    void touchBegan(engine::Vec2 p) override;
    [[nodiscard]] TouchSteps touchSteps() const override { return {.logOnEnd = false}; }
    void onBackKey() override;

private:
    engine::Sprite* pageSprite = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::Sprite* closeButton = nullptr;
    int page = 0;
};
