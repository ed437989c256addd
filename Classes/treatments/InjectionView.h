#pragma once

#include "ToolBag.h"
#include "TreatmentScene.h"

// Giving an injection in three steps, each tool brought in on the bag: rub the spot clean with
// a swab from the spirit bottle, put the syringe's needle to the cleaned spot and press the
// plunger, then cover the puncture with a band-aid. The complete screen follows the band-aid.
class InjectionView : public TreatmentScene<InjectionView> {
public:
    static constexpr const char* kClassName = "InjectionView";

    // Where the patient gets the injection: patients 1 to 4 share one spot, patient 5 lies lower.
    struct InjectionSpot {
        engine::Vec2 indicator;
        engine::Vec2 syringe; // parts 1, 3 and 4
        engine::Vec2 plunger; // part 2
        engine::Vec2 needleTip;
        engine::Vec2 pressedBarrel; // part 3 once the plunger is pushed
        engine::Vec2 blood;
        engine::Vec2 bandAid;
    };
    static constexpr std::array<InjectionSpot, 2> kSpots{{
        {{617, 293}, {792, 460}, {722, 387}, {613, 277}, {730, 397}, {611, 285}, {616, 287}},
        {{601, 146}, {770, 319}, {700, 246}, {591, 136}, {725, 274}, {588, 134}, {601, 148}},
    }};

    bool init();

    // Builders of the parked tools: the spirit mark; the syringe parts, the needle-tip marker
    // and the blood; the band-aid button and the band-aid.
    void spiritCreate();
    void InjectionCreate();
    void BandAidCreate();
    // Bring the next tool in on the bag.
    void InjectionAction();
    void BandAidAction();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* patient = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* bottle = nullptr;
    engine::Sprite* indicator = nullptr;
    engine::Sprite* cotton = nullptr;
    engine::Sprite* injectionButton = nullptr;
    engine::Sprite* spirit = nullptr;
    engine::Sprite* syringePart4 = nullptr;
    engine::Sprite* syringePart3 = nullptr;
    engine::Sprite* syringePart2 = nullptr;
    engine::Sprite* syringePart1 = nullptr;
    engine::Sprite* needleTip = nullptr;
    engine::Sprite* blood = nullptr;
    engine::Sprite* bandAidButton = nullptr;
    engine::Sprite* bandAid = nullptr;
    ToolBag tools;

    int cottonStage = 0;
    int injectionStage = 0;
    int bandAidStage = 0;
    int playRubSound = 0;
    unsigned rubSoundId = 0;
};
