#pragma once

#include "ToolBag.h"
#include "TreatmentScene.h"

#include "engine/EngineFwd.h"

#include <array>

// Cleaning the patient's teeth with three tools in turn: the remover knocks the five gems off,
// the brush raises foam on every tooth and the shower washes the foam away. Each stage ends at
// the lifted finger after its last target; the complete screen follows the shower.
class DentalView : public TreatmentScene<DentalView> {
public:
    static constexpr const char* kClassName = "DentalView";
    static constexpr int kGems = 5;
    static constexpr int kBubbles = 26;

    bool init();

    void gems1Animation();
    void gems2Animation();
    void gems3Animation();
    void gems4Animation();
    void gems5Animation();
    void BrushCreate();
    void BrushAction();
    void ShowerCreate();
    void ShowerAction();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    void startGem(int k);
    // An invisible sprite whose box is a tool's working end, parked until the tool is used.
    engine::Sprite* addHitArea();
    [[nodiscard]] bool showerStageOver() const noexcept { return washedState.front() == 2; }

    float lastTouchY = 0;
    engine::Sprite* character = nullptr;
    std::array<engine::Sprite*, 5> upper{};
    std::array<engine::Sprite*, 5> lower{};
    std::array<engine::Sprite*, kGems> gems{};
    ToolBag tools;
    engine::Sprite* removerButton = nullptr;
    engine::Sprite* remover = nullptr;
    engine::Sprite* removerHit = nullptr;
    engine::Sprite* brushButton = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* brushHit = nullptr;
    std::array<engine::Sprite*, kBubbles> bubbles{};
    engine::Sprite* shower = nullptr;
    engine::Sprite* showerHit = nullptr;
    engine::ParticleSystem* showerParticle = nullptr;

    int removerHeld = 0;
    std::array<int, kGems> gemState{};
    int brushHeld = 0;
    std::array<int, kBubbles> litState{};
    int showerHeld = 0;
    std::array<int, kBubbles> washedState{};
    int loopSoundPending = 0;
    unsigned brushSound = 0;
    unsigned showerSound = 0;
};
