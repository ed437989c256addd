/*
 * Gives the game's screens their common behaviour through a layer base class and a few free
 * helpers. readWindowSize() has to run first, because placement and the menu panel multiply by sx
 * and sy, which are 0 until then. After creation, input and timers drive the rest: the panel
 * toggles between two sets of positions, a touch is reduced to touchPoint and handed to the
 * screen's own handler, and polled flags start the banner shrink and the return from the complete
 * screen. Such a flag is cleared when it is acted on, so one request acts once.
 */
#include "SceneFrame.h"

#include "AppGlobals.h"
#include "GoogleAnalytics.h"
#include "MenuPanel.h"
#include "Navigation.h"
#include "demoClass.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

using namespace engine;

namespace {

// One row of the menu panel's slide: where a node goes when the panel opens and closes.
struct PanelSlide {
    Vec2 closed;
    Vec2 open;
    float openSeconds;
    float closeSeconds;
};
constexpr PanelSlide kPanelSprite{{-199, 600}, {100, 600}, 1.0f, 1.2f};
constexpr PanelSlide kOpenMenu{{37, 600}, {336, 600}, 1.0f, 1.2f};
constexpr PanelSlide kSoundMenu{{-119, 600}, {148, 600}, 1.3f, 1.3f};
constexpr PanelSlide kHomeMenu{{-119, 600}, {40, 600}, 1.5f, 1.0f};

} // namespace

// Both targets are absolute scales, so each round ends exactly at (sx, sy) and nothing drifts.
// With sx and sy at 1 and amount 0.1, the node swings between 1.0 and 1.1.
Action* pulse(float sx, float sy, float amount) {
    return RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.5f, sx + amount, sy + amount), ScaleTo::create(0.5f, sx, sy)}));
}

// Truncation comes before the division: 92.7 and -92.7 both give 0.92, and a value strictly
// between -1 and 1 gives 0.
float bannerScale() {
    return static_cast<float>(std::abs(static_cast<int>(std::trunc(ScalePixels)))) / 100.0f;
}

void hostHideMoreButton() {
    demoClass::AISPromotion_HideMoreButton();
}

void hostShowHomeScreenPopup(bool show) {
    demoClass::AISPromotion_ShowHomeScreenPopup(show);
}

// Patients count from 1 and flags from 0, so patient 5 clears char_gl[4]; a number outside 1 to 5
// touches no flag.
void releaseTreatedPatient() {
    if (CharacterSelGlobal >= 1 && CharacterSelGlobal <= 5)
        char_gl[CharacterSelGlobal - 1] = false;
}

void SceneFrame::readWindowSize() {
    winSize = Director::getInstance()->getWinSize();
    // The design surface is 1024 by 768. A 2048 by 1152 window gives sx 2 and sy 1.5, so the two
    // axes can stretch differently.
    sx = winSize.width * (1.0f / 1024.0f);
    sy = winSize.height / 768.0f;
}

Sprite* SceneFrame::addSprite(const std::string& image, float x, float y, int z, Node* parent) {
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(at(x, y));
    sprite->setScaleX(sx);
    sprite->setScaleY(sy);
    (parent ? parent : this)->addChild(sprite, z);
    return sprite;
}

ParticleSystem* SceneFrame::addParticles(const char* file, float x, float y, int z) {
    ParticleSystem* effect = ParticleSystem::create(file);
    if (!effect)
        return nullptr;
    effect->setPosition(at(x, y));
    effect->setScaleX(sx);
    effect->setScaleY(sy);
    addChild(effect, z);
    return effect;
}

MenuItemSprite* SceneFrame::makeItemWith(const std::string& normal, const std::string& selected,
                                         std::function<void()> callback) {
    return MenuItemSprite::create(Sprite::create(normal), Sprite::create(selected),
                                  [callback = std::move(callback)](Node*) { callback(); });
}

// Everything is placed at its closed position, which matches the initial false of panelOpen, so
// the first openAction() opens. Each button sits in a menu of its own because the buttons slide
// with different timings.
void SceneFrame::buildMenuPanel(int z, Node* parent) {
    Node* into = parent ? parent : this;
    panelSprite =
        addSprite("menu_panel.png", kPanelSprite.closed.x, kPanelSprite.closed.y, z, into);

    const auto makeMenu = [&](MenuItemSprite*& item, MenuPanel*& menu, const char* image,
                              void (SceneFrame::*cb)(), Vec2 where) {
        item = makeItem(image, image, cb);
        item->setScaleX(sx);
        item->setScaleY(sy);
        menu = MenuPanel::createWithItems(item, {});
        menu->setPosition(at(where.x, where.y));
        into->addChild(menu, z);
    };
    makeMenu(openItem, openMenu, "menu_open.png", &SceneFrame::openAction, kOpenMenu.closed);
    openItem->setName("panelOpen");
    makeMenu(soundItem, soundMenu, "menu_sound_on.png", &SceneFrame::soundAction,
             kSoundMenu.closed);
    soundItem->setName("panelSound");
    makeMenu(homeItem, homeMenu, "menu_home.png", &SceneFrame::homeAction, kHomeMenu.closed);
    homeItem->setName("panelHome");
}

// The direction comes from panelOpen, which flips at once and not when the slides end. A press in
// mid-slide therefore stops the running moves and sends each node back from where it is; without
// the stop, old and new moves would compete for the position.
void SceneFrame::openAction() {
    const bool opening = !panelOpen;
    const auto slide = [&](Node* node, const PanelSlide& s) {
        if (!node)
            return;
        node->stopAllActions();
        const Vec2 to = opening ? s.open : s.closed;
        node->runAction(MoveTo::create(opening ? s.openSeconds : s.closeSeconds, at(to.x, to.y)));
    };
    slide(panelSprite, kPanelSprite);
    slide(openMenu, kOpenMenu);
    slide(soundMenu, kSoundMenu);
    slide(homeMenu, kHomeMenu);
    panelOpen = opening;
}

// Silences the music through its volume, where applySoundFlag() pauses it. The picture is swapped
// only if the screen has a sound button, but the volumes and check change either way.
void SceneFrame::soundAction() {
    AudioEngine& audio = Runtime::current().audio();
    if (check != 0) {
        if (soundItem)
            soundItem->setNormalImage(Sprite::create(soundOffImage()));
        audio.setBackgroundMusicVolume(0.0f);
        audio.setEffectsVolume(0.0f);
        check = 0;
    } else {
        if (soundItem)
            soundItem->setNormalImage(Sprite::create(soundOnImage()));
        audio.setBackgroundMusicVolume(0.3f);
        audio.setEffectsVolume(1.0f);
        check = 1;
    }
}

void SceneFrame::homeAction() {
    leaveForNewMainMenu();
}

void SceneFrame::applySoundFlag() {
    AudioEngine& audio = Runtime::current().audio();
    if (check == 1) {
        if (soundItem)
            soundItem->setNormalImage(Sprite::create(soundOnImage()));
        audio.resumeBackgroundMusic();
        audio.setEffectsVolume(5.0f);
    } else {
        if (soundItem)
            soundItem->setNormalImage(Sprite::create(soundOffImage()));
        audio.pauseBackgroundMusic();
        audio.setEffectsVolume(0.0f);
    }
}

void SceneFrame::schedulePopAction() {
    schedule(&SceneFrame::popAction, 1.0f);
}

bool SceneFrame::returnIsDue() const {
    return pop_scene && getParent() == Director::getInstance()->topScene();
}

void SceneFrame::popAction() {
    if (!returnIsDue())
        return;
    // Cleared before the pop so that one request pops one scene; left standing, it would also pop
    // the next scene whose popAction() finds itself on top.
    pop_scene = false;
    Director::getInstance()->popScene();
}

void SceneFrame::gotocompleteScreen() {
    pushCompleteScreen();
}

void SceneFrame::sendScreenView(const char* screenName) {
    auto* analytics = makeAutoreleased<GoogleAnalytics>();
    addChild(analytics);
    analytics->call_google_analytics(screenName);
}

// Scaling about the bottom centre takes the height off the top and leaves the lower edge in place.
// Clearing the flag keeps a scheduled ScaleMyView() from animating a size that is already applied.
void SceneFrame::ScaleMyView_Init() {
    setAnchorPoint({0.5f, 0.0f});
    setScaleY(bannerScale());
    IsScaleWithAnimation = false;
}

void SceneFrame::ScaleMyView() {
    if (!IsScaleWithAnimation)
        return;
    setAnchorPoint({0.5f, 0.0f});
    runAction(ScaleTo::create(0.5f, 1.0f, bannerScale()));
    // This method is polled every frame, so the flag must drop now, or each frame would start
    // another half-second action.
    IsScaleWithAnimation = false;
}

void SceneFrame::startBannerShrink() {
    ScaleMyView_Init();
    schedule(&SceneFrame::ScaleMyView);
}

void SceneFrame::onBackKey() {
    leaveForNewLobby();
}

unsigned SceneFrame::playLoop(const char* name) {
    const unsigned id = Runtime::current().audio().playEffect(name, true);
    loops.push_back(id);
    return id;
}

void SceneFrame::cleanup() {
    // Stopping an effect that already ended changes nothing.
    AudioEngine& audio = Runtime::current().audio();
    for (unsigned id : loops)
        audio.stopEffect(id);
    loops.clear();
    Layer::cleanup();
}

// An empty set leaves touchPoint at its last value, and the false result keeps the callers from
// running the screen's handler.
bool SceneFrame::keepTouchPoint(const std::vector<Touch*>& touches) {
    if (touches.empty())
        return false;
    const Vec2 scenePoint =
        Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // Under a banner the layer is shrunk: its nodes' boxes are in its own space.
    touchPoint = touchSteps().inSceneSpace ? scenePoint : convertToNodeSpace(scenePoint);
    return true;
}

void SceneFrame::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!keepTouchPoint(touches))
        return;
    if (touchSteps().dropTexturesOnBegin)
        Runtime::current().textureCache().removeUnusedTextures();
    touchBegan(touchPoint);
}

void SceneFrame::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (keepTouchPoint(touches))
        touchMoved(touchPoint);
}

void SceneFrame::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!keepTouchPoint(touches))
        return;
    const TouchSteps steps = touchSteps();
    if (steps.logOnEnd) {
        // In scene space the point is converted for the log only; touchEnded() still receives the
        // scene point.
        const Vec2 p = steps.inSceneSpace ? convertToNodeSpace(touchPoint) : touchPoint;
        logf("--->  X : %3.0f  Y : %3.0f", static_cast<double>(p.x), static_cast<double>(p.y));
    }
    touchEnded(touchPoint);
}
