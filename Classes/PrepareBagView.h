#pragma once

#include "SceneFrame.h"

#include "engine/particles/ParticleSystem.h"

#include <array>

// The packing game: seven tools lie around an open bag; each is dragged into its own place.
// When all are packed the bag closes and the scene pops itself 4.0 s later.
class PrepareBagView : public SceneLayer<PrepareBagView> {
public:
    static constexpr const char* kClassName = "PrepareBagView";
    static constexpr int kTools = 7;
    static constexpr int kFirstTag = 101;
    bool init();

    // Every 2.0 s: closes the bag once every tool is packed.
    void checkForBag();
    void BagComplete();
    // No panel here: these exist but no button calls them.
    void soundAction() override {}

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    [[nodiscard]] int getSelectedTool() const noexcept { return selectedTool; }
    [[nodiscard]] bool isPacked(int tag) const {
        return toolPacked[static_cast<std::size_t>(tag - kFirstTag)] == 1;
    }
    [[nodiscard]] engine::Sprite* tool(int tag) const {
        return tools[static_cast<std::size_t>(tag - kFirstTag)];
    }
    [[nodiscard]] engine::Sprite* openBagSprite() const noexcept { return openBag; }

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* openBag = nullptr;
    std::array<engine::Sprite*, kTools> tools{};
    int selectedTool = 0;
    std::array<int, kTools> toolPacked{};
    int nextTag = 0;
    engine::RefPtr<engine::ParticleSystem> lastPackingParticle;
    engine::RefPtr<engine::ParticleSystem> finalParticle;
};
