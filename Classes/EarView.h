#pragma once

#include "CavitySearch.h"
#include "TreatmentScene.h"

// The ear examination: five gems hide in the ear under a black mask that follows the finger;
// lifting the finger with the cavity finder over a gem finds it. The fifth find lifts the mask,
// plays the completion burst and, 4.0 s later, the complete screen follows.
class EarView : public TreatmentScene<EarView> {
public:
    static constexpr const char* kClassName = "EarView";
    bool init();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    [[nodiscard]] const CavitySearch& cavitySearch() const noexcept { return search; }
    // The gem layout drawn at creation.
    [[nodiscard]] unsigned layoutRow() const noexcept { return row; }

private:
    engine::Sprite* background = nullptr;
    CavitySearch search;
    unsigned row = 0;
};
