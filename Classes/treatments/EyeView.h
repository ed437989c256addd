#pragma once

#include "ToolBag.h"
#include "TreatmentScene.h"

#include <array>

// Eye drops: the child takes the bottle from the bag, brings it over one eye, where it snaps,
// taps it for a drop and does the same for the other eye. The patient then closes its eyes
// while a clock turns once; the eyes open clean, the face smiles and the complete screen
// follows.
class EyeView : public TreatmentScene<EyeView> {
public:
    static constexpr const char* kClassName = "EyeView";

    // Design-space rectangle, bounds included.
    struct Region {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    // The patient's places, all zero for a character outside 1 to 5.
    struct Placement {
        engine::Vec2 eyePoint, dust1, dust2;
        Region region1;
        engine::Vec2 bottle1;
        Region region2;
        engine::Vec2 bottle2;
    };

    // Eye point, dust 1, dust 2, eye 1's finger region and bottle point, eye 2's region and point.
    // Eye 1 is the patient's eye on the right of the screen.
    // clang-format off
    static constexpr Placement kPlacements[5] = {
        {{512, 434}, {394, 427}, {633, 426}, {630, 830, 450, 590}, {760, 594}, {410, 540, 480, 610}, {520, 598}},
        {{515, 467}, {396, 455}, {640, 456}, {670, 870, 530, 680}, {762, 613}, {400, 520, 530, 670}, {519, 632}},
        {{530, 489}, {395, 472}, {668, 480}, {680, 900, 550, 690}, {788, 652}, {395, 550, 540, 670}, {507, 653}},
        {{522, 453}, {396, 435}, {651, 442}, {660, 860, 540, 680}, {759, 624}, {420, 520, 510, 670}, {501, 620}},
        {{519, 532}, {446, 532}, {591, 531}, {660, 860, 540, 680}, {697, 690}, {580, 730, 560, 700}, {553, 692}},
    };
    // clang-format on

    bool init();

    // Builds and starts the patient's blinking.
    void eyeAnimation();
    // 1.0 s after the drops: bottle away, clock shown, eyes close.
    void completeDrop();
    // 1.5 s later: the clock hand turns once with touch off.
    void watchAction();
    // 7.0 s later: eyes open clean, happy face, celebration.
    void completeWatchAction();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    [[nodiscard]] bool inRegion(const Region& r, engine::Vec2 p) const noexcept;
    // Snaps the held bottle at an untreated eye whose finger region holds the finger.
    void snapAt(int eye, const Region& region, engine::Vec2 bottlePoint);
    void letDropFall();
    void openEyes();

    engine::Sprite* background = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    std::array<engine::Sprite*, 2> dust{};
    std::array<engine::Sprite*, 5> eyeSprites{};
    engine::Sprite* mat = nullptr;
    ToolBag tools;
    engine::Sprite* bottleButton = nullptr;
    engine::Sprite* movingBottle = nullptr;
    engine::Sprite* drop = nullptr;
    engine::Sprite* clock = nullptr;
    engine::Sprite* clockHand = nullptr;
    Placement place{};
    int bottle = 0; // 0 in the bag, 1 held, 2 snapped at an eye
    // Eye 1 (right on screen) and eye 2: 0 untreated, 1 bottle there, 2 drop given, 3 finished.
    std::array<int, 2> eyes{};
};
