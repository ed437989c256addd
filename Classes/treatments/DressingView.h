#pragma once

#include "DressingRoomLayer.h"
#include "ToolBag.h"

#include <array>

// Dressing wounds: the child rubs seven bleeding spots pale with a cotton pad, then sticks a
// band-aid on each spot and picks its colour from a chooser of twenty. Each coloured band-aid
// comes off by itself about eleven seconds later; when all are done the patient smiles and the
// complete screen follows.
class DressingView : public DressingRoomLayer<DressingView> {
public:
    static constexpr const char* kClassName = "DressingView";
    static constexpr int kSpots = 7;
    static constexpr int kSwatches = 20;
    static constexpr int kFirstSwatchTag = 1001;
    // The seven injury spots, by character (design points).
    static constexpr engine::Vec2 kSpotPoints[kCharacters][kSpots] = {
        {{348, 321}, {607, 207}, {575, 553}, {402, 114}, {710, 323}, {474, 547}, {649, 117}},
        {{372, 351}, {591, 193}, {581, 582}, {403, 97}, {677, 344}, {458, 582}, {643, 94}},
        {{345, 296}, {617, 195}, {585, 595}, {387, 98}, {687, 292}, {457, 601}, {665, 99}},
        {{408, 303}, {594, 205}, {579, 589}, {389, 119}, {639, 291}, {453, 580}, {623, 105}},
        {{364, 329}, {583, 177}, {570, 553}, {397, 87}, {679, 328}, {465, 549}, {640, 87}}};
    bool init();

    void eyeAnimation();
    void BloodInjuriCreate();
    void BloodInjuriAction();
    void BandaidCreate();
    // The rubbing is finished: the band-aid tool and the bag come back.
    void BandaidAction();
    void BandaidColorDisplay();
    // A swatch was pressed: its tag gives the colour of every covered band-aid.
    void BandaidColorAction(engine::Node* swatch);
    void BandaidColorCloseAction();
    // Every 1.0 s for its spot once the spot's band-aid is coloured.
    void injuryRemoveCounter1();
    void injuryRemoveCounter2();
    void injuryRemoveCounter3();
    void injuryRemoveCounter4();
    void injuryRemoveCounter5();
    void injuryRemoveCounter6();
    void injuryRemoveCounter7();
    // Every 1.0 s: the end of the treatment once every spot has counted to ten.
    void injuryComplete();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    // Counts one second for a spot; after ten the band-aid and the spot come off.
    void countSpot(int index);
    [[nodiscard]] bool anySpotFree() const;
    // The menu panel's buttons answer touches only while the chooser is closed.
    void setPanelAnswers(bool answers);

    std::array<engine::Sprite*, kSpots> injuries{};
    ToolBag tools;
    engine::Sprite* cotton = nullptr;
    engine::Sprite* trayBandaid = nullptr;
    engine::Sprite* draggedBandaid = nullptr;
    engine::MenuItemSprite* chooserItem = nullptr;
    engine::Menu* chooserMenu = nullptr;
    engine::MenuItemSprite* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    std::array<engine::MenuItemSprite*, kSwatches> swatchItems{};
    std::array<engine::Menu*, kSwatches> swatchMenus{};
    std::array<engine::Sprite*, kSpots> placedBandaids{};

    int cottonHeld = 0; // 1 while the cotton rubs
    int rubSoundPending = 0;
    unsigned rubSoundId = 0;
    int bandaid = 0; // 0 to be taken, 1 held, 2 on a spot (the chooser is open)
    std::array<int, kSpots> spotStates{}; // 0 free, 1 covered, 2 coloured
    std::array<int, kSpots> spotCounters{};
};
