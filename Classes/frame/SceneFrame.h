#pragma once

#include "GameFwd.h"
#include "Navigation.h"

#include "engine/EngineFwd.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"

#include <functional>
#include <string>
#include <vector>

// What every screen of the game shares: design-space placement (sx, sy), the sliding in-scene
// menu panel with its open, sound and home buttons, the sound flag applied at creation, the
// banner shrink, the return from the complete screen and the exits. A scene uses the pieces its
// screen has; see SceneLayer below for create() and scene().
class SceneFrame : public engine::Layer {
public:
    // Menu panel buttons.
    virtual void openAction();
    virtual void soundAction();
    virtual void homeAction();
    // Every 1.0 s in the treatments: pops this scene once the complete screen has finished.
    virtual void popAction();
    // The return is due when the complete screen asked for it and this scene is on top again: a
    // reward pushed over it in this very step is not yet running, and must not be the one popped.
    [[nodiscard]] bool returnIsDue() const;
    // Pushes the complete screen over this scene (created first, then pushed).
    void gotocompleteScreen();
    // Banner shrink: at once at creation, then animated whenever the host reports a new one.
    void ScaleMyView_Init();
    void ScaleMyView();
    // The back key leaves for a new lobby unless a screen says otherwise.
    void onBackKey() override;

    // Leaving for good also stops the looping effects the scene started with playLoop().
    void cleanup() override;

    // Touches: the frame's steps (below), then the screen's own handler with the touch point.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) final;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) final;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) final;

protected:
    // Reads the window size and computes sx, sy.
    void readWindowSize();
    [[nodiscard]] float meanScale() const noexcept { return (sx + sy) / 2; }
    // The scene point of a design-space point.
    [[nodiscard]] engine::Vec2 at(float x, float y) const noexcept { return {sx * x, sy * y}; }
    // A sprite at a design-space point, scaled sx and sy, added to `parent` (this by default).
    engine::Sprite* addSprite(const std::string& image, float x, float y, int z = 0,
                              engine::Node* parent = nullptr);
    // A particle effect at a design-space point, scaled sx and sy, added at z (null if the file
    // could not be loaded; the loader has logged it).
    engine::ParticleSystem* addParticles(const char* file, float x, float y, int z);
    // A menu item whose callback is a method of this screen.
    template <class T>
    engine::MenuItemSprite* makeItem(const std::string& normal, const std::string& selected,
                                     void (T::*callback)()) {
        T* self = static_cast<T*>(this);
        return makeItemWith(normal, selected, [self, callback] { (self->*callback)(); });
    }
    engine::MenuItemSprite* makeItemWith(const std::string& normal, const std::string& selected,
                                         std::function<void()> callback);

    // Builds the panel sprite and the open, sound and home menus (at z, in `parent`).
    void buildMenuPanel(int z = 50, engine::Node* parent = nullptr);
    // Sound flag at creation: the sound button's picture, music resumed or paused, effects volume.
    void applySoundFlag();
    void schedulePopAction();
    // Adds an analytics node and sends the screen name.
    void sendScreenView(const char* screenName);
    // ScaleMyView_Init() now and ScaleMyView() every frame.
    void startBannerShrink();

    // A looping effect; it stops by itself if the scene is left while it plays (back key, home).
    unsigned playLoop(const char* name);

    // A screen's own touch handling, after the frame's steps; p is the kept touch point.
    virtual void touchBegan(engine::Vec2 /*p*/) {}
    virtual void touchMoved(engine::Vec2 /*p*/) {}
    virtual void touchEnded(engine::Vec2 /*p*/) {}

    // The frame's steps for a touch: the first touch of a set is kept as the touch point, in the
    // layer's own space (where its nodes' boxes are, also while a banner shrinks the layer); a
    // begin drops the textures no node uses; an end logs the point in the layer's space.
    struct TouchSteps {
        bool inSceneSpace = false; // the point in scene coordinates instead (the scrolling lobby)
        bool dropTexturesOnBegin = true;
        bool logOnEnd = true;
    };
    [[nodiscard]] virtual TouchSteps touchSteps() const { return {}; }

    // Sound button images; the main menu uses its own.
    virtual const char* soundOnImage() const { return "menu_sound_on.png"; }
    virtual const char* soundOffImage() const { return "menu_sound_off.png"; }

    engine::Vec2 touchPoint;
    engine::Size winSize;
    float sx = 0, sy = 0;

    engine::Sprite* panelSprite = nullptr;
    engine::MenuItemSprite* openItem = nullptr;
    engine::MenuItemSprite* soundItem = nullptr;
    engine::MenuItemSprite* homeItem = nullptr;
    MenuPanel* openMenu = nullptr;
    MenuPanel* soundMenu = nullptr;
    MenuPanel* homeMenu = nullptr;
    bool panelOpen = false;

private:
    // Keeps the point of the set's first touch; false for an empty set.
    bool keepTouchPoint(const std::vector<engine::Touch*>& touches);

    std::vector<unsigned> loops; // ids of the looping effects started here
};

// A pulse repeated forever: 0.5 s to (sx + amount, sy + amount), 0.5 s back to (sx, sy).
[[nodiscard]] engine::Action* pulse(float sx, float sy, float amount);

// The banner shrink factor: |trunc(ScalePixels)| / 100.
[[nodiscard]] float bannerScale();

// The two-phase creation every screen shares: create() makes the layer with every field zero
// and runs its init(); scene() wraps a new one in a new scene. T::kClassName names the screen.
template <class T> class SceneLayer : public SceneFrame {
public:
    static T* create() {
        auto layer = engine::makeRef<T>();
        if (!layer->init())
            return nullptr; // destroyed here
        return engine::autoreleased(std::move(layer));
    }
    static engine::Scene* scene() {
        engine::Scene* s = engine::Scene::create();
        s->addChild(T::create());
        return s;
    }
    [[nodiscard]] const char* typeName() const override { return T::kClassName; }
};

// Host calls used by the frame templates (demoClass stays out of this header).
void hostHideMoreButton();
void hostShowHomeScreenPopup(bool show);

// The treated patient leaves the hospital when its treatment is abandoned, so it can come to
// the door again.
void releaseTreatedPatient();

// A treatment scene: the frame with the back key that abandons the treatment.
template <class T> class TreatmentLayer : public SceneLayer<T> {
public:
    void onBackKey() override {
        releaseTreatedPatient();
        leaveForNewLobby();
    }

protected:
    // Creation steps before the scene's own nodes: the host's promotion button hidden, the
    // back key and touches on, the window size read.
    void beginTreatment() {
        hideHostPromotion();
        this->setBackKeyEnabled(true);
        this->setTouchEnabled(true);
        this->readWindowSize();
    }
    // Creation steps after the scene's own timers: analytics, popup declined, banner shrink.
    void finishTreatment(const char* screenName) {
        this->sendScreenView(screenName);
        declineHostPopup();
        this->startBannerShrink();
    }

private:
    static void hideHostPromotion();
    static void declineHostPopup();
};

template <class T> void TreatmentLayer<T>::hideHostPromotion() {
    hostHideMoreButton();
}
template <class T> void TreatmentLayer<T>::declineHostPopup() {
    hostShowHomeScreenPopup(false);
}
