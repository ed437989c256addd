/*
 * Leads through an X-ray and a plaster in a fixed order: lower the machine, press its switch, wait
 * for the scan, set the bone, then put on the plaster. Touches start the steps, and timers unlock
 * what follows once the slides and the scan have had their time. Each step has its own state
 * variable that lets it run once. The machine, switch and window are passed around in the order of
 * the parts table, which the slides depend on.
 */
#include "X_ray_plasterView.h"

#include "AppGlobals.h"

#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <iterator>
#include <string>

using namespace engine;

namespace {

// The machine, its switch and its window travel together: hanging at the top at the start,
// over the patient while scanning, and higher still once the bone is set.
struct MachinePart {
    const char* image;
    // Design points for the three stops; slideMachine is told which one to use through a pointer
    // to the member.
    Vec2 hanging;
    Vec2 down;
    Vec2 raised;
    // The window's 0 keeps it behind the machine and the switch, which stand at 10.
    int z;
};
constexpr MachinePart kMachineParts[] = {
    {"xray_machine.png", {481, 750}, {481, 321}, {481, 900}, 10},
    {"xray_machine_button_off.png", {232, 680}, {232, 197}, {232, 880}, 10},
    {"xray_2_inside.png", {647, 845}, {647, 432}, {647, 995}, 0},
};
constexpr float kMachineSeconds = 1.0f;
constexpr unsigned char kWindowOpacity = 180;

// The two bone halves turn about their outer corners, so askew they meet near the break.
struct BoneHalf {
    const char* image;
    Vec2 anchor;
    Vec2 place;
};
constexpr BoneHalf kBoneHalves[] = {
    {"xray_hadi_1.png", {1, 1}, {891, 732}},
    {"xray_hadi_2.png", {0, 0}, {409, 154}},
};
constexpr float kBoneAskew = -8;

constexpr int kDarkeningSteps = 18;
constexpr Vec2 kScanFrom{648, 622};
constexpr Vec2 kScanTo{648, 242};
constexpr Vec2 kPicture{647, 432};
constexpr Vec2 kPlasterOnPatient{644, 428};
// Where the bag and the plaster's button stand once they slid in.
constexpr Vec2 kBagIn{50, 250};
constexpr Vec2 kPlasterButtonIn{100, 230};

// The machine, its switch and its window (in the table's order) slide to one of their points.
void slideMachine(Sprite* const (&parts)[3], Vec2 MachinePart::*where, float sx, float sy) {
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        // Part i must match row i of the table. With where set to down, i = 1 gives the switch's
        // point (232, 197), which is then scaled to the screen.
        const Vec2 to = kMachineParts[i].*where;
        parts[i]->runAction(MoveTo::create(kMachineSeconds, Vec2{sx * to.x, sy * to.y}));
    }
}

void play(const char* effect) {
    Runtime::current().audio().playEffect(effect, false);
}

} // namespace

bool X_ray_plasterView::init() {
    beginTreatment();

    buildExamRoom(CharacterSelGlobal);
    const auto addPart = [this](const MachinePart& part) {
        return addSprite(part.image, part.hanging.x, part.hanging.y, part.z);
    };
    machine = addPart(kMachineParts[0]);
    machine->setName("machine");
    machineSwitch = addPart(kMachineParts[1]);
    machineSwitch->setName("switch");
    arrow = addSprite("Arrow_Notify.png", 642, 526);
    arrow->setName("arrow");
    // Added after the arrow, so the window draws over it at the same z.
    window = addPart(kMachineParts[2]);
    window->setName("window");
    window->setOpacity(kWindowOpacity);

    picture = addParked("xray_hadi_bg.png");
    picture->setName("picture");
    scanLine = addParked("xray_scen_line.png");
    scanLine->setName("scanLine");
    for (int k = 0; k < 2; ++k) {
        boneHalf[k] = addParked(kBoneHalves[k].image);
        boneHalf[k]->setName("boneHalf" + std::to_string(k));
        boneHalf[k]->setAnchorPoint(kBoneHalves[k].anchor);
    }

    applySoundFlag();
    // touchBegan asks the tool bag for its box at any touch, so the bag has to exist before play
    // starts, long before the plaster is offered.
    plasterCreate();
    schedulePopAction();
    finishTreatment("Xray_Plaster_View");
    return true;
}

void X_ray_plasterView::plasterCreate() {
    tools = addToolBag("dressing_bag_move.png", kBagIn);
    plasterButton = addParked("plasterview_plaster_button.png");
    plasterButton->setName("plasterButton");
    movingPlaster = addParked("plasterview_move.png");
    movingPlaster->setName("plaster");
}

// Runs half a second after the machine has come down. Until then the switch ignores touches; now
// the arrow is turned round and placed above it.
void X_ray_plasterView::machineOnAction() {
    switchReady = 1;
    arrow->setRotation(180);
    arrow->setPosition(at(221, 322));
}

// Called every 0.1 seconds during the scan. Eighteen steps of 3 take the window from 180 to 234,
// and the nineteenth call stops the timer and shows the broken bone, at about the time the scan
// line reaches its end.
void X_ray_plasterView::darkbgAction() {
    if (darkStep < kDarkeningSteps) {
        if (window->getOpacity() != 255)
            window->setOpacity(static_cast<unsigned char>(window->getOpacity() + 3));
        ++darkStep;
        return;
    }
    unschedule(&X_ray_plasterView::darkbgAction);
    boneAction();
}

void X_ray_plasterView::boneAction() {
    picture->setPosition(at(kPicture.x, kPicture.y));
    for (int k = 0; k < 2; ++k) {
        boneHalf[k]->setRotation(kBoneAskew);
        boneHalf[k]->setPosition(at(kBoneHalves[k].place.x, kBoneHalves[k].place.y));
    }
}

// The picture, bone and scan line vanish at once while the machine slides away. The window gets
// its starting opacity back, since the scan had darkened it. The slide takes one second, so the
// 1.2 second delay brings the plaster in after it.
void X_ray_plasterView::hideXrayView() {
    slideMachine({machine, machineSwitch, window}, &MachinePart::raised, sx, sy);
    park(picture);
    park(boneHalf[0]);
    park(boneHalf[1]);
    park(scanLine);
    window->setOpacity(kWindowOpacity);
    scheduleOnce(&X_ray_plasterView::plasterAction, 1.2f);
}

void X_ray_plasterView::plasterAction() {
    tools.bringIn(plasterButton, kPlasterButtonIn);
}

// The four tests are independent, so one touch is checked against all of them; the state
// variables, not the order of the tests, keep the steps in sequence and stop repeats.
void X_ray_plasterView::touchBegan(Vec2 p) {
    if (machine->boundingBox().containsPoint(p) && machineDown == 0) {
        play("x-machine coming sound.mp3");
        machineDown = 1;
        park(arrow);
        slideMachine({machine, machineSwitch, window}, &MachinePart::down, sx, sy);
        scheduleOnce(&X_ray_plasterView::machineOnAction, 1.5f);
    }
    if (machineSwitch->boundingBox().containsPoint(p) && switchReady == 1) {
        play("x-ray switch sound.mp3");
        switchReady = 2;
        park(arrow);
        machineSwitch->setImage("xray_machine_button_on.png");
        // This is the same point as the window's lowered place, (647, 432), so it lines up with
        // the picture that boneAction shows later.
        window->setPosition(at(kPicture.x, kPicture.y));
        scanLine->setPosition(at(kScanFrom.x, kScanFrom.y));
        scanLine->runAction(MoveTo::create(2.0f, at(kScanTo.x, kScanTo.y)));
        play("x-ray machine runing sound.mp3");
        schedule(&X_ray_plasterView::darkbgAction, 0.1f);
    }
    // Touching the first half sets both. They turn back from -8 to 0 degrees about their anchors,
    // which closes the break without shifting their places.
    if (boneHalf[0]->boundingBox().containsPoint(p) && boneSet == 0) {
        play("Craker Remove.mp3");
        for (int k = 0; k < 2; ++k) {
            boneHalf[k]->setRotation(0);
            boneHalf[k]->setPosition(at(kBoneHalves[k].place.x, kBoneHalves[k].place.y));
        }
        addParticles("Cavitiy_Find_Particals.plist", 642, 440, 50);
        boneSet = 1;
        // Two seconds leave the mended bone in view before the machine goes up.
        scheduleOnce(&X_ray_plasterView::hideXrayView, 2.0f);
    }
    // The bag's whole box is the target here, not the plaster button in it.
    if (tools.bag()->boundingBox().containsPoint(p) && plasterHeld == 0) {
        plasterHeld = 1;
        movingPlaster->setPosition(p);
        tools.take(plasterButton);
    }
}

void X_ray_plasterView::touchMoved(Vec2 p) {
    if (plasterHeld != 1)
        return;
    movingPlaster->setPosition(p);
    // Overlapping the patient's box anywhere is enough; the plaster then jumps to its fixed place,
    // and state 2 ends the dragging so that the celebration runs once.
    if (!movingPlaster->boundingBox().intersectsRect(patient->boundingBox()))
        return;
    movingPlaster->setPosition(at(kPlasterOnPatient.x, kPlasterOnPatient.y));
    celebrate(384, 544, 100);
    plasterHeld = 2;
}
