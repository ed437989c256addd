/*
 * Lays out the splash card in init and polls the shared IsScaleWithAnimation flag each frame until
 * a banner shrink is wanted. A touch that ends on the play button opens the main menu, and the
 * back key goes to the host.
 */
#include "SplashActivity.h"

#include "AppGlobals.h"
#include "Navigation.h"
#include "demoClass.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

bool SplashActivity::init() {
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    readWindowSize();
    demoClass::AISPromotion_HideMoreButton();
    background = addSprite("splash_kivora_landscape.png", 512, 384);
    background->setPosition(winSize.width / 2, winSize.height / 2);
    playSprite = addSprite("play_portrait.png", 538, 203);
    playSprite->setName("play");
    schedule(&SplashActivity::ScaleMyViewTopAds);
    return true;
}

void SplashActivity::ScaleMyViewTopAds() {
    logf("ScaleMyViewTopAds IsScaleWithAnimation : %d", IsScaleWithAnimation ? 1 : 0);
    if (!IsScaleWithAnimation)
        return;
    // With the anchor at the bottom centre, the vertical scale squeezes the card toward its lower
    // edge.
    setAnchorPoint({0.5f, 0.0f});
    runAction(ScaleTo::create(0.5f, 1.0f, bannerScale()));
    // Clearing the flag makes the shrink happen once; otherwise each frame would start another
    // ScaleTo.
    IsScaleWithAnimation = false;
    logf("ScaleMyViewTopAds applied %.2f", static_cast<double>(bannerScale()));
}

void SplashActivity::touchEnded(Vec2 p) {
    if (playSprite->boundingBox().containsPoint(p)) {
        openMainMenu();
        logLine("method called");
    }
    logf("ccp(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
}

void SplashActivity::onBackKey() {
    demoClass::HandBackKeyToHost();
}
