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

} // namespace

void runSplash() {
    director().runWithScene(SplashActivity::scene());
}

void openMainMenu() {
    director().replaceScene(HelloWorld::scene());
}

void openLobby() {
    director().replaceScene(WelcomeScreen::scene());
}

void openHelp() {
    director().replaceScene(HelpScreen::scene());
}

// With the stack emptied no treatment is left to return through: a return the complete screen
// asked for is abandoned, so that the next treatment does not pop itself at once.
void leaveForNewLobby() {
    pop_scene = false;
    director().replaceAllScenes(WelcomeScreen::scene());
}

void leaveForNewMainMenu() {
    pop_scene = false;
    director().replaceAllScenes(HelloWorld::scene());
}

void pushTreatment(int r) {
    director().pushScene(wrap(createTreatment(r)));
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
