#pragma once

#include "SceneFrame.h"

// The publisher's card with a play button; a tap on the play button opens the main menu.
class SplashActivity : public SceneLayer<SplashActivity> {
public:
    static constexpr const char* kClassName = "SplashActivity";
    bool init();

    // The banner-shrink poll of this screen, every frame.
    void ScaleMyViewTopAds();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* playSprite = nullptr;
};
