/*
 * Runs a wound-dressing scene as a chain of touch-driven stages over seven spots. init builds the
 * sprites and menus up front, and later stages move the parked ones into play. Cotton strokes
 * lower the spots' opacity until a lift finds them all pale; that brings in the band-aid, and each
 * drop on a free spot opens the colour chooser. spotStates carries a spot from free to covered to
 * coloured, and colouring starts a one-second counter for it. A separate poll of spotCounters ends
 * the treatment.
 */
#include "DressingView.h"

#include "AppGlobals.h"
#include "MenuPanel.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// Where the bag, the cotton and the tray band-aid stand once they slid in.
constexpr Vec2 kBagIn{50, 250};
constexpr Vec2 kCottonIn{70, 170};
constexpr Vec2 kTrayIn{100, 170};

// Chooser grid: four rows of five swatches, swatch 1 top left.
constexpr float kSwatchColumns[] = {100, 300, 500, 700, 900};
constexpr float kSwatchRows[] = {610, 430, 250, 70};
constexpr int kSwatchesPerRow = 5;

// One member function per spot, because a timer is started and stopped by its function: spot 3 can
// stop counting while the others go on. Entry i must lead to countSpot(i), or a spot would advance
// its neighbour's count.
constexpr void (DressingView::*kSpotCounters[DressingView::kSpots])() = {
    &DressingView::injuryRemoveCounter1, &DressingView::injuryRemoveCounter2,
    &DressingView::injuryRemoveCounter3, &DressingView::injuryRemoveCounter4,
    &DressingView::injuryRemoveCounter5, &DressingView::injuryRemoveCounter6,
    &DressingView::injuryRemoveCounter7};

// Seconds a coloured band-aid stays on before it comes off (at the tick after).
constexpr int kCountToRemove = 10;
// Rubbing stops fading a spot at this floor, which has to stay below kRubbedEnough or no spot
// could pass the test on lifting. From 255 in steps of 3 a spot passes at 177, after 26 moves, and
// stops at 150, after 35.
constexpr unsigned char kRubbedFloor = 150;
constexpr unsigned char kRubStep = 3;
constexpr unsigned char kRubbedEnough = 180;

std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

} // namespace

bool DressingView::init() {
    beginTreatment();

    buildDressingRoom(CharacterSelGlobal);
    eyeAnimation();
    BloodInjuriCreate();
    BloodInjuriAction();

    tools = addToolBag("dressing_bag_move.png", kBagIn);
    cotton = addParked("dressing_cotton_move.png");
    cotton->setName("cotton");
    tools.bringIn(cotton, kCottonIn);

    applySoundFlag();
    BandaidCreate();
    schedule(&DressingView::injuryComplete, 1.0f);
    schedulePopAction();
    finishTreatment("Dressing_view");
    return true;
}

void DressingView::eyeAnimation() {
    blinkPatientEyes(CharacterSelGlobal);
}

void DressingView::BloodInjuriCreate() {
    for (int i = 0; i < kSpots; ++i) {
        injuries[static_cast<std::size_t>(i)] =
            addParked(numbered("dressing_blood_", i + 1, ".png"));
        injuries[static_cast<std::size_t>(i)]->setName("injury" + std::to_string(i + 1));
    }
}

// Needs the sprites from BloodInjuriCreate. The character number is one-based and indexes
// kSpotPoints, so a number that is no patient has to leave before the loop; the spots then stay
// parked.
void DressingView::BloodInjuriAction() {
    rubSoundPending = 1;
    cottonHeld = 0;
    if (!isPatientCharacter(CharacterSelGlobal))
        return;
    for (int i = 0; i < kSpots; ++i) {
        const Vec2 point = kSpotPoints[CharacterSelGlobal - 1][i];
        injuries[static_cast<std::size_t>(i)]->setPosition(at(point.x, point.y));
    }
}

void DressingView::BandaidCreate() {
    trayBandaid = addParked("Bandaid_Color0.png");
    trayBandaid->setName("trayBandaid");
    draggedBandaid = addParked("Bandaid_Color0.png");
    draggedBandaid->setName("draggedBandaid");

    chooserItem = MenuItemSprite::create("Bandaid_Color_Bg.png", "Bandaid_Color_Bg.png", nullptr);
    chooserItem->setScaleX(sx);
    chooserItem->setScaleY(sy);
    chooserMenu = MenuPanel::createWithItems(chooserItem, {});
    chooserMenu->setName("chooser");
    park(chooserMenu);
    addChild(chooserMenu, 200);

    closeItem = makeItem("Bandaid_Color_Close.png", "Bandaid_Color_Close.png",
                         &DressingView::BandaidColorCloseAction);
    closeItem->setName("close");
    closeMenu = MenuPanel::createWithItems(closeItem, {});
    park(closeMenu);
    addChild(closeMenu, 200);

    for (int i = 0; i < kSwatches; ++i) {
        const std::string image = numbered("Bandaid_Color_Thumb", i + 1, ".png");
        MenuItemSprite* item = MenuItemSprite::create(
            image, image, [this](Node* swatch) { BandaidColorAction(swatch); });
        // Tags run from 1001 to 1020, and BandaidColorAction subtracts 1000 to get the picture
        // number, so the two must change together.
        item->setTag(kFirstSwatchTag + i);
        item->setName("swatch" + std::to_string(i + 1));
        item->setScale(0);
        Menu* menu = MenuPanel::createWithItems(item, {});
        park(menu);
        addChild(menu, 200);
        swatchItems[static_cast<std::size_t>(i)] = item;
        swatchMenus[static_cast<std::size_t>(i)] = menu;
    }

    for (std::size_t i = 0; i < placedBandaids.size(); ++i) {
        placedBandaids[i] = addParked("Bandaid_Color0.png");
        placedBandaids[i]->setName("placedBandaid" + std::to_string(i + 1));
    }
}

// The tray band-aid can be taken whenever bandaid is 0, which is also its starting value; until
// this slides it in, its parked place is what keeps it out of reach.
void DressingView::BandaidAction() {
    bandaid = 0;
    tools.bringIn(trayBandaid, kTrayIn);
}

void DressingView::BandaidColorDisplay() {
    // The chooser lies over the panel's buttons; a colour tap must not press them unseen.
    setPanelAnswers(false);
    chooserMenu->setPosition(at(512, 384));
    // Closing without a colour once no spot is free would leave that band-aid uncoloured for
    // ever and the treatment without an end, so the last band-aid must get its colour.
    if (anySpotFree())
        closeMenu->setPosition(at(984, 648));
    for (int i = 0; i < kSwatches; ++i) {
        MenuItemSprite* item = swatchItems[static_cast<std::size_t>(i)];
        // A shrink from the last closing may still be running, and two scale actions on one item
        // would work against each other.
        item->stopAllActions();
        item->runAction(ScaleTo::create(0.2f, sx, sy));
        // Swatch 8 has i = 7: column 7 % 5 = 2 gives x 500 and row 7 / 5 = 1 gives y 430.
        swatchMenus[static_cast<std::size_t>(i)]->setPosition(
            at(kSwatchColumns[i % kSwatchesPerRow], kSwatchRows[i / kSwatchesPerRow]));
    }
}

// Colours every covered spot, not just the latest: closing the chooser without a choice leaves a
// spot at 1, and it then takes the next colour picked. Tag 1007 gives Bandaid_Color7.png.
void DressingView::BandaidColorAction(Node* swatch) {
    const std::string image = numbered("Bandaid_Color", swatch->getTag() - 1000, ".png");
    for (int i = 0; i < kSpots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (spotStates[s] != 1)
            continue;
        placedBandaids[s]->setImage(image);
        spotStates[s] = 2;
        schedule(kSpotCounters[i], 1.0f);
    }
    BandaidColorCloseAction();
}

// Shared end of the chooser, for the close button and for a chosen colour. The states must be up
// to date before the call, because they decide whether another band-aid is offered.
void DressingView::BandaidColorCloseAction() {
    for (MenuItemSprite* item : swatchItems) {
        item->stopAllActions();
        item->runAction(ScaleTo::create(0.2f, 0, 0));
    }
    park(chooserMenu);
    park(closeMenu);
    setPanelAnswers(true);
    // With every spot coloured, bandaid keeps its value of 2, so no further band-aid can be taken.
    if (std::ranges::all_of(spotStates, [](int state) { return state == 2; })) {
        park(draggedBandaid);
        park(trayBandaid);
        tools.bag()->stopAllActions();
        return;
    }
    bandaid = 0;
    park(draggedBandaid);
    tools.bringIn(trayBandaid, kTrayIn);
}

void DressingView::setPanelAnswers(bool answers) {
    for (MenuPanel* menu : {openMenu, soundMenu, homeMenu})
        menu->setEnabled(answers);
}

bool DressingView::anySpotFree() const {
    return std::ranges::any_of(spotStates, [](int state) { return state == 0; });
}

// The first ten ticks only count; the eleventh fades the band-aid, hides the wound and stops the
// timer. The count then rests at 10, which injuryComplete relies on.
void DressingView::countSpot(int index) {
    const auto s = static_cast<std::size_t>(index);
    if (spotCounters[s] < kCountToRemove) {
        ++spotCounters[s];
        return;
    }
    Sprite* placed = placedBandaids[s];
    injuries[s]->setOpacity(0);
    placed->runAction(FadeOut::create(0.5f));
    if (ParticleSystem* sparks = addParticles("Cavitiy_Find_Particals.plist", 0, 0, 50))
        sparks->setPosition(placed->getPosition());
    unschedule(kSpotCounters[index]);
}

void DressingView::injuryRemoveCounter1() {
    countSpot(0);
}
void DressingView::injuryRemoveCounter2() {
    countSpot(1);
}
void DressingView::injuryRemoveCounter3() {
    countSpot(2);
}
void DressingView::injuryRemoveCounter4() {
    countSpot(3);
}
void DressingView::injuryRemoveCounter5() {
    countSpot(4);
}
void DressingView::injuryRemoveCounter6() {
    countSpot(5);
}
void DressingView::injuryRemoveCounter7() {
    countSpot(6);
}

// Polls from init on. A count reaches 10 one tick before its band-aid comes off, so this can fire
// while the last one is still in place. Unscheduling itself keeps the celebration to one.
void DressingView::injuryComplete() {
    if (!std::ranges::all_of(spotCounters, [](int n) { return n >= kCountToRemove; }))
        return;
    celebrate(384, 544, 100);
    unschedule(&DressingView::injuryComplete);
    if (isPatientCharacter(CharacterSelGlobal))
        face->setImage(numbered("dressing_character", CharacterSelGlobal, "_happy_2.png"));
}

void DressingView::touchBegan(Vec2 p) {
    if (cotton->boundingBox().containsPoint(p) && cottonHeld == 0) {
        cottonHeld = 1;
        tools.slideOut(); // the cotton stays until the finger moves
    }
    if (trayBandaid->boundingBox().containsPoint(p) && bandaid == 0) {
        bandaid = 1;
        tools.take(trayBandaid);
        // Under the finger at once, so a tap that lifts without moving leaves it in sight.
        draggedBandaid->setPosition(p);
    }
}

// Fading goes by move events, not by time: each move takes 3 from the opacity of every spot under
// the cotton, so neighbouring spots can fade together.
void DressingView::touchMoved(Vec2 p) {
    if (cottonHeld == 1) {
        if (rubSoundPending) {
            rubSoundId = playLoop("Injury_Remover.mp3");
            rubSoundPending = 0;
        }
        cotton->setPosition(p);
        for (Sprite* spot : injuries) {
            if (cotton->boundingBox().intersectsRect(spot->boundingBox()) &&
                spot->getOpacity() > kRubbedFloor)
                spot->setOpacity(static_cast<unsigned char>(spot->getOpacity() - kRubStep));
        }
    }
    if (bandaid == 1) {
        draggedBandaid->setPosition(p);
        for (int i = 0; i < kSpots; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (!draggedBandaid->boundingBox().intersectsRect(injuries[s]->boundingBox()) ||
                spotStates[s] != 0)
                continue;
            // One spot per drop: the lowest-numbered free one under the band-aid.
            park(draggedBandaid);
            placedBandaids[s]->setPosition(injuries[s]->getPosition());
            spotStates[s] = 1;
            // At 2 the band-aid stops following the finger while the chooser is open.
            bandaid = 2;
            BandaidColorDisplay();
            break;
        }
    }
}

void DressingView::touchEnded(Vec2) {
    // The rubbing is judged only when a finger lifts.
    const bool rubbed = std::ranges::all_of(
        injuries, [](const Sprite* spot) { return spot->getOpacity() < kRubbedEnough; });
    // The spots stay pale afterwards, so without the cottonHeld test every later lift would start
    // the band-aid stage again. If a spot is still too dark, the cotton stays held and the next
    // move carries on rubbing.
    if (rubbed && cottonHeld == 1) {
        AudioEngine& audio = Runtime::current().audio();
        audio.stopAllEffects();
        audio.stopEffect(rubSoundId);
        cottonHeld = 0;
        park(cotton);
        BandaidAction();
    }
}
