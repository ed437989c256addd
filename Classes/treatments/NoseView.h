#pragma once

#include "TreatmentScene.h"

#include <array>

// Cleaning the nose: ten pulsing dust spots sit on the patient's nose; the child picks up the
// nose cleaner and rubs it over them, each drag over a spot fading it a little. Lifting the
// finger with every spot gone plays the burst, and the complete screen follows.
class NoseView : public TreatmentScene<NoseView> {
public:
    static constexpr const char* kClassName = "NoseView";
    static constexpr int kSpotCount = 10;

    struct SpotPoint {
        float x = 0, y = 0;
    };

    struct PatientNose {
        const char* image;
        std::array<SpotPoint, 5> left;
        std::array<SpotPoint, 5> right;
    };

    // Patients 1 and 2 share one nose shape.
    static constexpr std::array<SpotPoint, 5> kLeftOfOneAndTwo{
        {{223, 232}, {283, 304}, {437, 244}, {359, 286}, {291, 174}}};
    static constexpr std::array<SpotPoint, 5> kRightOfOneAndTwo{
        {{810, 201}, {783, 277}, {617, 245}, {686, 288}, {733, 176}}};

    // Indexed by patient number - 1: the close-up and where its dust sits.
    static constexpr PatientNose kPatients[5] = {
        {"character1_nose.png", kLeftOfOneAndTwo, kRightOfOneAndTwo},
        {"character2_nose.png", kLeftOfOneAndTwo, kRightOfOneAndTwo},
        {"character3_nose.png",
         {{{188, 243}, {256, 265}, {379, 233}, {307, 240}, {235, 194}}},
         {{{857, 223}, {810, 272}, {668, 233}, {738, 244}, {802, 194}}}},
        {"character4_nose.png",
         {{{202, 193}, {248, 243}, {381, 216}, {315, 235}, {266, 151}}},
         {{{834, 191}, {791, 240}, {653, 221}, {724, 238}, {779, 161}}}},
        {"character5_nose.png",
         {{{220, 221}, {267, 274}, {375, 189}, {323, 234}, {256, 161}}},
         {{{840, 226}, {812, 276}, {688, 194}, {744, 247}, {797, 173}}}},
    };

    bool init();

    // The ten spots, the nose cleaner and its hit area.
    void DustCreate();
    void noseCleanerAnimation();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    void placeForPatient(int n);
    [[nodiscard]] bool allClean() const;

    engine::Sprite* background = nullptr;
    engine::Sprite* nose = nullptr;
    std::array<engine::Sprite*, kSpotCount> dust{};
    engine::Sprite* cleaner = nullptr;
    engine::Sprite* hitArea = nullptr;
    int cleanerHeld = 0;
    int loopSoundPending = 0;
    unsigned cleanerSound = 0;
};
