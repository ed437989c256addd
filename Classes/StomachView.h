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
    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    [[nodiscard]] const CavitySearch& cavitySearch() const noexcept { return search; }
    // The gem layout drawn at creation.
    [[nodiscard]] unsigned layoutRow() const noexcept { return row; }
    [[nodiscard]] engine::Sprite* heartSprite() const noexcept { return heart; }
    [[nodiscard]] engine::Sprite* frontFrame() const noexcept { return front; }

private:
    engine::Sprite* back = nullptr;
    engine::Sprite* heart = nullptr;
    engine::Sprite* front = nullptr;
    engine::RefPtr<engine::Animation> heartFrames;
    engine::RefPtr<engine::Action> heartBeat;
    CavitySearch search;
    unsigned row = 0;
};
