#pragma once

#include "TreatmentScene.h"

#include <array>

// Setting bones: a puzzle of five bone pieces lying slightly out of place and tilted. Each tap on
// a piece snaps it into place; once all five are set and the finger is lifted, a burst plays and
// the complete screen follows. The two puzzles take turns, one per visit, through `bonecheck`.
class BoneView : public TreatmentScene<BoneView> {
public:
    static constexpr const char* kClassName = "BoneView";
    static constexpr int kPieces = 5;
    bool init();

    // Build the sprites of each puzzle, parked.
    void BoneView1Create();
    void BoneView2Create();
    // Show a puzzle: back images to the centre, pieces to their start places and tilts.
    void BoneView1Action();
    void BoneView2Action();
    // The frame's return, but it stops polling before it pops the scene.
    void popAction() override;

    void touchBegan(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    using Pieces = std::array<engine::Sprite*, kPieces>;
    using SetFlags = std::array<int, kPieces>;

    engine::Sprite* view1Back1 = nullptr;
    engine::Sprite* view1Back2 = nullptr;
    engine::Sprite* view2Back = nullptr;
    Pieces view1Pieces{};
    Pieces view2Pieces{};
    SetFlags view1Set{};
    SetFlags view2Set{};
    bool completed = false; // a finished puzzle finishes once, whatever is touched after
};
