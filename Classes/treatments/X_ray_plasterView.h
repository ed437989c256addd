#pragma once

#include "ExamRoomLayer.h"
#include "ToolBag.h"

// The broken bone: the X-ray machine comes down over the patient, its switch runs a scan that
// darkens the window and shows the bone broken askew; a tap sets it, the machine goes back up
// and the plaster is carried from the bag onto the patient.
class X_ray_plasterView : public ExamRoomLayer<X_ray_plasterView> {
public:
    static constexpr const char* kClassName = "X_ray_plasterView";
    bool init();

    void plasterCreate();
    // 1.5 s after the machine is touched: the switch is ready and the arrow points at it.
    void machineOnAction();
    // Every 0.1 s after the switch: one darkening step of the window, then the bone.
    void darkbgAction();
    void boneAction();
    // 2.0 s after the bone is set: the machine goes back up and the picture is cleared.
    void hideXrayView();
    // 1.2 s after the machine went up: the bag and the plaster slide in.
    void plasterAction();

    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;

    [[nodiscard]] engine::Sprite* machineSprite() const noexcept { return machine; }
    [[nodiscard]] engine::Sprite* switchSprite() const noexcept { return machineSwitch; }
    [[nodiscard]] engine::Sprite* arrowSprite() const noexcept { return arrow; }
    [[nodiscard]] engine::Sprite* windowSprite() const noexcept { return window; }
    [[nodiscard]] engine::Sprite* pictureSprite() const noexcept { return picture; }
    [[nodiscard]] engine::Sprite* scanLineSprite() const noexcept { return scanLine; }
    [[nodiscard]] engine::Sprite* boneHalfSprite(int k) const noexcept { return boneHalf[k]; }
    [[nodiscard]] engine::Sprite* bagSprite() const noexcept { return bag; }
    [[nodiscard]] engine::Sprite* plasterButtonSprite() const noexcept { return plasterButton; }
    [[nodiscard]] engine::Sprite* movingPlasterSprite() const noexcept { return movingPlaster; }
    [[nodiscard]] int switchState() const noexcept { return switchReady; }
    [[nodiscard]] int darkeningStep() const noexcept { return darkStep; }
    [[nodiscard]] int boneState() const noexcept { return boneSet; }
    [[nodiscard]] int plasterState() const noexcept { return plasterHeld; }

private:
    engine::Sprite* machine = nullptr;
    engine::Sprite* machineSwitch = nullptr;
    engine::Sprite* arrow = nullptr;
    engine::Sprite* window = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Sprite* scanLine = nullptr;
    engine::Sprite* boneHalf[2] = {nullptr, nullptr};
    engine::Sprite* bag = nullptr;
    ToolBag tools;
    engine::Sprite* plasterButton = nullptr;
    engine::Sprite* movingPlaster = nullptr;
    int machineDown = 0;
    int switchReady = 0;
    int darkStep = 0;
    int boneSet = 0;
    int plasterHeld = 0;
};
