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
    bool init();

    // The ten spots, the nose cleaner and its hit area.
    void DustCreate();
    void noseCleanerAnimation();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    [[nodiscard]] engine::Sprite* noseSprite() const noexcept { return nose; }
    [[nodiscard]] engine::Sprite* cleanerSprite() const noexcept { return cleaner; }
    [[nodiscard]] engine::Sprite* hitAreaSprite() const noexcept { return hitArea; }
    // Left spots 1..5, then right spots 1..5.
    [[nodiscard]] engine::Sprite* spot(int index) const noexcept { return dust[index]; }
    [[nodiscard]] bool isCleanerHeld() const noexcept { return cleanerHeld == 1; }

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
