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

private:
    engine::Sprite* machine = nullptr;
    engine::Sprite* machineSwitch = nullptr;
    engine::Sprite* arrow = nullptr;
    engine::Sprite* window = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Sprite* scanLine = nullptr;
    engine::Sprite* boneHalf[2] = {nullptr, nullptr};
    ToolBag tools;
    engine::Sprite* plasterButton = nullptr;
    engine::Sprite* movingPlaster = nullptr;
    int machineDown = 0;
    int switchReady = 0;
    int darkStep = 0;
    int boneSet = 0;
    int plasterHeld = 0;
};
