#pragma once

#include "CavitySearch.h"
#include "TreatmentScene.h"

#include "engine/actions/Animate.h"
#include "engine/base/Ref.h"

// The stomach examination: the gem search of the ear inside the patient's belly, where a heart
// beats. The belly is seen through the front frame, which with the menu panel stands above the
// mask and the effects. Finding all five gems ends with the burst and the complete screen.
class StomachView : public TreatmentScene<StomachView> {
public:
    static constexpr const char* kClassName = "StomachView";
    // The five places the gems can hide in the belly, one drawn per visit; all lie inside the
    // front frame's opening.
    static constexpr GemLayout kGemLayouts[5] = {
        {{{555, 287}, {338, 132}, {762, 507}, {374, 469}, {790, 122}}},
        {{{565, 125}, {571, 385}, {851, 290}, {700, 516}, {328, 439}}},
        {{{790, 122}, {374, 469}, {762, 507}, {338, 132}, {555, 287}}},
        {{{328, 439}, {700, 516}, {851, 290}, {571, 385}, {565, 125}}},
        {{{790, 122}, {762, 507}, {555, 287}, {374, 469}, {338, 132}}},
    };
    bool init();

    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    engine::Sprite* back = nullptr;
    engine::Sprite* heart = nullptr;
    engine::Sprite* front = nullptr;
    engine::RefPtr<engine::Animation> heartFrames;
    engine::RefPtr<engine::Action> heartBeat;
    CavitySearch search;
};
