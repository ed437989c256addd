#pragma once

#include "engine/runtime/Application.h"

// The game's application object: configures the director and runs the splash screen, and sets
// the volumes when the app goes to the background and comes back.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The interstitial ad the lobby asks for when it is created.
    static void ShowFullScreenAd();

    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;
};
