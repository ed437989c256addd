#include "Navigation.h"

#include "AppGlobals.h"
#include "CompleteScreen.h"
#include "HelloWorld.h"
#include "HelpScreen.h"
#include "PrepareBagView.h"
#include "SplashActivity.h"
#include "TreatmentTable.h"
#include "WelcomeScreen.h"

#include "engine/director/Director.h"
#include "engine/runtime/Runtime.h"
#include "engine/textures/TextureCache.h"

#include <string>

using namespace engine;

namespace {

Director& director() {
    return *Director::getInstance();
}

// A new empty scene holding `layer`.
Scene* wrap(Node* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

// The large pictures of the screen most likely to come next, decoded while the child is still
// on this one, so that screen's first frame waits for no decode.
void prefetch(const std::vector<std::string>& pictures) {
    Runtime::current().textureCache().prefetch(pictures);
}

void prefetchMainMenu() {
    prefetch({"main_bg.jpg", "main_ambulance.png"});
}

void prefetchLobby() {
    prefetch({"waiting_bg_1.png", "waiting_bg_2.png", "waiting_door_animation_1.png"});
}

void prefetchBag() {
    prefetch({"welcome_bagview_bg.png", "welcome_bag_open.png"});
}

void prefetchCompleteScreen() {
    prefetch({"complete_bg.png", "complete_round.png",
              "complete_character" + std::to_string(CharacterSelGlobal) + ".png"});
}

} // namespace

void runSplash() {
    director().runWithScene(SplashActivity::scene());
    prefetchMainMenu();
}

void openMainMenu() {
    director().replaceScene(HelloWorld::scene());
    prefetchLobby();
}

void openLobby() {
    director().replaceScene(WelcomeScreen::scene());
    prefetchBag();
}

void openHelp() {
    director().replaceScene(HelpScreen::scene());
}

// With the stack emptied no treatment is left to return through: a return the complete screen
// asked for is abandoned, so that the next treatment does not pop itself at once.
void leaveForNewLobby() {
    pop_scene = false;
    director().replaceAllScenes(WelcomeScreen::scene());
    prefetchBag();
}

void leaveForNewMainMenu() {
    pop_scene = false;
    director().replaceAllScenes(HelloWorld::scene());
    prefetchLobby();
}

void pushTreatment(int r) {
    director().pushScene(wrap(createTreatment(r)));
    prefetchCompleteScreen();
}

void pushBag() {
    director().pushScene(PrepareBagView::scene());
}

void pushCompleteScreen() {
    director().pushScene(wrap(CompleteScreen::create()));
}

void askLobbyForPatient() {
    if (WelcomeScreen* lobby = WelcomeScreen::sharedApplication())
        lobby->charDisplayDoor();
}
