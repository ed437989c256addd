#pragma once

#include "SceneFrame.h"

// The publisher's card with a play button; a tap on the play button opens the main menu.
class SplashActivity : public SceneLayer<SplashActivity> {
public:
    static constexpr const char* kClassName = "SplashActivity";
    bool init();

    // The banner-shrink poll of this screen, every frame.
    void ScaleMyViewTopAds();
    void touchEnded(engine::Vec2 p) override;
    // The splash keeps its textures and logs its own line on a touch end.
    [[nodiscard]] TouchSteps touchSteps() const override {
        return {.dropTexturesOnBegin = false, .logOnEnd = false};
    }
    void onBackKey() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* playSprite = nullptr;
};
