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

    struct ToolRow {
        const char* image;
        engine::Vec2 start;
        engine::Rect zone; // packing zone of the finger's point, bounds included
        engine::Vec2 place;
    };

    // In tag order, 101 to 107; zones as {{left, bottom}, {width, height}}. The zones do not
    // overlap.
    static constexpr ToolRow kToolRows[kTools] = {
        {"welcome_bandaid.png", {127, 112}, {{155, 590}, {75, 40}}, {190, 609}},
        {"welcome_bloodbottel.png", {889, 96}, {{270, 275}, {230, 155}}, {386, 347}},
        {"welcome_cotten.png", {233, 60}, {{490, 590}, {110, 70}}, {536, 625}},
        {"welcome_injection.png", {956, 288}, {{510, 340}, {200, 230}}, {602, 433}},
        {"welcome_plasterpad.png", {373, 42}, {{315, 600}, {95, 50}}, {362, 619}},
        {"welcome_stethoscope.png", {889, 541}, {{40, 360}, {200, 180}}, {136, 443}},
        {"welcome_tempmetter.png", {581, 75}, {{280, 470}, {180, 90}}, {359, 503}},
    };

    bool init();

    // Every 2.0 s: closes the bag once every tool is packed.
    void checkForBag();
    void BagComplete();
    // No panel here: these exist but no button calls them.
    void soundAction() override {}

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;
    [[nodiscard]] TouchSteps touchSteps() const override { return {.logOnEnd = false}; }


    // Whether the tool with this tag lies in its place in the bag (the autoplay bot asks).
    [[nodiscard]] bool isPacked(int tag) const {
        return toolPacked[static_cast<std::size_t>(tag - kFirstTag)] == 1;
    }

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
