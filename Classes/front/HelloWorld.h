#pragma once

#include "SceneFrame.h"

#include "engine/EngineFwd.h"

// The title screen: resets the hospital, plays the intro (the ambulance drives in, the picture
// zooms, the title and buttons arrive) and the title music; play, sound, more and help buttons.
class HelloWorld : public SceneLayer<HelloWorld> {
public:
    static constexpr const char* kClassName = "HelloWorld";
    bool init();

    void playAction();
    void helpaction();
    void moreAction() {}
    // Intro steps at 2.3 s, 3.8 s and 5.4 s.
    void zoomView();
    void buttonAction();
    void buttonAction1();

    void onBackKey() override;

protected:
    const char* soundOnImage() const override { return "main_sound_on.png"; }
    const char* soundOffImage() const override { return "main_sound_off.png"; }

private:
    static void resetHospital();
    engine::MenuItemSprite* addButton(engine::Menu*& menu, const char* image,
                                      void (HelloWorld::*callback)(), float x, float y,
                                      float scaleX, float scaleY);

    engine::LayerColor* container = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* blackShadow = nullptr;
    engine::Sprite* ambulance = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* plusLight = nullptr;
    engine::Menu* playMenu = nullptr;
    engine::Menu* soundMenuMain = nullptr;
    engine::Menu* moreMenu = nullptr;
    engine::Menu* helpMenu = nullptr;
    engine::MenuItemSprite* playItem = nullptr;
    engine::MenuItemSprite* moreItem = nullptr;
    engine::MenuItemSprite* helpItem = nullptr;
};
