/*
 * Builds the title screen with most of its parts out of view, then brings them in by a chain of
 * timers. init() resets the hospital, starts the ambulance and sets the first delay; zoomView()
 * enlarges the container and shows the shadow, buttonAction() brings the title, and
 * buttonAction1() brings the light and the buttons. Each step starts the next, so a changed delay
 * shifts everything after it. The steps use nodes made in init() without null checks, so those
 * nodes must exist before the first delay ends.
 */
#include "HelloWorld.h"

#include "AppGlobals.h"
#include "Navigation.h"
#include "demoClass.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

void HelloWorld::resetHospital() {
    mendova::resetHospitalForNewGame();
}

// Each item gets its own menu, so the menu can be moved while the item pulses inside it. The
// caller receives the menu through the reference and the item as the result. x and y are taken as
// given, so callers scale design points with at() first.
MenuItemSprite* HelloWorld::addButton(Menu*& menu, const char* image,
                                      void (HelloWorld::*callback)(), float x, float y,
                                      float scaleX, float scaleY) {
    MenuItemSprite* item = makeItem(image, image, callback);
    item->setScaleX(scaleX);
    item->setScaleY(scaleY);
    menu = Menu::createWithArray({item});
    menu->setPosition(x, y);
    addChild(menu, 0);
    return item;
}

bool HelloWorld::init() {
    setBackKeyEnabled(true);
    demoClass::AISPromotion_ShowMoreButton();
    resetHospital();
    setTouchEnabled(true);
    readWindowSize();
    const float m = meanScale();

    container = LayerColor::create({255, 0, 0, 255}, winSize.width, winSize.height);
    container->setAnchorPoint({0.5f, 0.5f});
    container->setPosition(0, 0);
    container->setScaleX(0.5f * m);
    container->setScaleY(0.7f * m);
    addChild(container, 0);
    background = addSprite("main_bg.jpg", 512, 384, 0, container);
    blackShadow = addSprite("main_blackshadow.png", 0, 0);
    blackShadow->setPosition(10000, 10000);
    blackShadow->setOpacity(150);

    I5Width = 0;
    Runtime::current().audio().playEffect("ambulance2.mp3", false);

    ambulance = addSprite("main_ambulance.png", -508, 427, 0, container);
    ambulance->setScale(0.5f * m);
    // The two actions run side by side for 2.0 s, so the ambulance has arrived and reached full
    // size 0.3 s before zoomView() starts.
    ambulance->runAction(ScaleTo::create(2.0f, m));
    ambulance->runAction(MoveTo::create(2.0f, at(234, 220)));

    title = addSprite("main_title_1.png", 0, 0);
    // The title waits out of view at three times its size; buttonAction() places it and shrinks it
    // to m.
    title->setPosition(10000, 1000);
    title->setScale(3 * m);
    plusLight = addSprite("main_plus_light_off.png", 0, 0);
    plusLight->setPosition(10000, 10000);

    runAction(
        Sequence::create({DelayTime::create(2.3f), CallFunc::create(this, &HelloWorld::zoomView)}));

    playItem = addButton(playMenu, "main_play.png", &HelloWorld::playAction, 10000, 100000, sx, sy);
    playItem->setName("play");
    soundItem = addButton(soundMenuMain, "main_sound_on.png", &HelloWorld::soundAction,
                          at(-60, 575).x, at(-60, 575).y, m, m);
    soundItem->setName("sound");
    moreItem = addButton(moreMenu, "main_more.png", &HelloWorld::moreAction, sx * -6000000000.0f,
                         at(0, 395).y, m, m);
    moreItem->setName("more");
    helpItem = addButton(helpMenu, "main_help.png", &HelloWorld::helpaction, at(1300, 578).x,
                         at(1300, 578).y, m, m);
    helpItem->setName("help");

    AudioEngine& audio = Runtime::current().audio();
    // The music is started only when check is 1; otherwise just the button's picture changes.
    if (check == 1) {
        soundItem->setNormalImage(Sprite::create("main_sound_on.png"));
        audio.playBackgroundMusic("main screen.mp3", true);
        audio.setBackgroundMusicVolume(0.3f);
    } else {
        soundItem->setNormalImage(Sprite::create("main_sound_off.png"));
    }

    sendScreenView("Helloworld");
    demoClass::AISPromotion_ShowHomeScreenPopup(true);
    // Only the per-frame poll is scheduled, without ScaleMyView_Init(), so a shrink already
    // reported is animated here instead of being applied at once.
    schedule(&HelloWorld::ScaleMyView);
    return true;
}

void HelloWorld::zoomView() {
    const float m = meanScale();
    container->runAction(ScaleTo::create(1.0f, 0.8f * m, 1.1f * m));
    blackShadow->setPosition(winSize.width / 2, winSize.height / 2);
    // The zoom takes 1.0 s, which leaves half a second of rest before the title appears.
    scheduleOnce(&HelloWorld::buttonAction, 1.5f);
}

void HelloWorld::buttonAction() {
    const float m = meanScale();
    // With I5Width at 0, as init() sets it, and a 1024 by 768 window, the title lands at (518,
    // 361).
    title->setPosition(518 * sx + static_cast<float>(I5Width), 361 * sy);
    title->runAction(ScaleTo::create(1.5f, m));
    plusLight->runAction(RepeatForever::create(Animate::create(
        Animation::create({"main_plus_light_off.png", "main_plus_light_on.png"}, 0.3f))));
    title->runAction(RepeatForever::create(
        Animate::create(Animation::create({"main_title_1.png", "main_title_2.png"}, 0.3f))));
    // The title shrinks for 1.5 s, so the buttons start moving 0.1 s after it has settled.
    scheduleOnce(&HelloWorld::buttonAction1, 1.6f);
}

void HelloWorld::buttonAction1() {
    const float m = meanScale();
    plusLight->setPosition(at(827, 400));
    soundMenuMain->runAction(MoveTo::create(1.0f, at(75, 575)));
    moreMenu->runAction(MoveTo::create(1.0f, at(75, 395)));
    helpMenu->runAction(MoveTo::create(1.0f, at(928, 578)));
    playMenu->setPosition(at(705, 145));
    playItem->runAction(pulse(sx, sy, 0.1f * m));
    // The pulse changes only the scale, so it runs alongside the blinking pictures started in
    // buttonAction().
    plusLight->runAction(pulse(sx, sy, 0.1f * m));
}

void HelloWorld::playAction() {
    openLobby();
}

void HelloWorld::helpaction() {
    openHelp();
}

void HelloWorld::onBackKey() {
    demoClass::HandBackKeyToHost();
}
