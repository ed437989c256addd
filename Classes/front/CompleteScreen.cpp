/*
 * Builds the reward picture and moves the game's state on while doing so: init() raises pop_scene,
 * may ask the lobby for a patient, and frees the treated one. nextAction() pops this screen; a
 * treatment below that polls popAction() then finds itself on top and pops as well.
 */
#include "CompleteScreen.h"

#include "AppGlobals.h"
#include "Navigation.h"
#include "demoClass.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

bool CompleteScreen::init() {
    demoClass::AISPromotion_HideMoreButton();
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    readWindowSize();
    const float m = meanScale();

    pop_scene = true;
    // Asked before the treated character is released, so that it is not the one who comes now.
    if (chardispDoor == 0)
        askLobbyForPatient();

    const Vec2 centre{winSize.width / 2, winSize.height / 2};
    background = addSprite("complete_bg.png", 512, 384);
    background->setPosition(centre);
    sunBurst = addSprite("complete_round.png", 512, 384);
    sunBurst->setPosition(centre);
    sunBurst->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
    addParticles("Stomuch_Level_Complete.plist", 544, 384, 40);

    // Patient 3 clears char_gl[2]; a number outside 1 to 5 clears nothing, though the picture name
    // below still uses it.
    if (CharacterSelGlobal >= 1 && CharacterSelGlobal <= 5)
        char_gl[CharacterSelGlobal - 1] = false;

    character =
        addSprite("complete_character" + std::to_string(CharacterSelGlobal) + ".png", 512, 384);
    character->setName("patient");
    character->setPosition(centre);
    nextItem = makeItem("complete_next.png", "complete_next.png", &CompleteScreen::nextAction);
    nextItem->setName("next");
    nextItem->setScale(m);
    nextMenu = Menu::createWithArray({nextItem});
    nextMenu->setPosition(at(934, 72));
    addChild(nextMenu, 5);
    // Multiplying by m keeps the swell in proportion to the window: 0.01 of design size for the
    // patient, 0.1 for the button.
    character->runAction(pulse(sx, sy, 0.01f * m));
    nextItem->runAction(pulse(sx, sy, 0.1f * m));

    sendScreenView("CompleteScree");
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    startBannerShrink();
    return true;
}

void CompleteScreen::nextAction() {
    // Keeps the request standing for the scene below, whose popAction() clears it.
    pop_scene = true;
    Director::getInstance()->popScene();
}
