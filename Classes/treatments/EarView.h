#pragma once

#include "CavitySearch.h"
#include "TreatmentScene.h"

// The ear examination: five gems hide in the ear under a black mask that follows the finger;
// lifting the finger with the cavity finder over a gem finds it. The fifth find lifts the mask,
// plays the completion burst and, 4.0 s later, the complete screen follows.
class EarView : public TreatmentScene<EarView> {
public:
    static constexpr const char* kClassName = "EarView";
    // The seven places the gems can hide in the ear, one drawn per visit.
    static constexpr GemLayout kGemLayouts[7] = {
        {{{166, 465}, {525, 593}, {701, 95}, {947, 232}, {947, 551}}},
        {{{480, 87}, {799, 272}, {498, 381}, {648, 610}, {153, 451}}},
        {{{182, 213}, {665, 405}, {941, 554}, {234, 571}, {958, 69}}},
        {{{947, 551}, {166, 465}, {525, 593}, {701, 95}, {947, 232}}},
        {{{701, 95}, {947, 232}, {166, 465}, {525, 593}, {947, 551}}},
        {{{947, 232}, {525, 593}, {947, 551}, {166, 465}, {701, 95}}},
        {{{506, 355}, {161, 467}, {350, 102}, {743, 98}, {947, 551}}},
    };
    bool init();

    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    engine::Sprite* background = nullptr;
    CavitySearch search;
};
