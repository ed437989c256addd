/*
 * Plays the X-ray treatment by simulated touches and checks the node positions, pictures, opacity,
 * particles and sounds it leaves at each stage. The fixture starts the scene for one patient, and
 * its helpers carry the play forward in a fixed order: machine down, scan, bone set, plaster
 * carried. Each helper ends with a wait long enough for the next touch to be accepted, so calling
 * them out of order leaves the later touches without effect. The last suite repeats the whole
 * treatment for several patients.
 */
#include "AppGlobals.h"
#include "X_ray_plasterView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using testing_support::centreOf;
using testing_support::GameTest;
using testing_support::named;

namespace {

// Touch points in design coordinates, with y growing upwards. The switch point is where the switch
// rests once the machine is down, so it hits nothing useful earlier.
constexpr Vec2 kMachine{481, 600};
constexpr Vec2 kSwitchDown{232, 197};
constexpr Vec2 kBone{800, 650}; // inside the upper half, askew or set
constexpr Vec2 kBag{20, 250};   // on the bag, left of the plaster lying on it

// These strings are the lookup keys for the effect counts, so their spelling must match what the
// view plays, letter for letter.
constexpr const char* kSounds[] = {"x-machine coming sound.mp3", "x-ray switch sound.mp3",
                                   "x-ray machine runing sound.mp3", "Craker Remove.mp3"};

// Counts direct children only; a particle system nested deeper would not be seen.
int particleCount(const Node& node) {
    int n = 0;
    for (const Node* child : node.getChildren())
        n += dynamic_cast<const ParticleSystem*>(child) != nullptr;
    return n;
}

class XRay : public GameTest {
protected:
    // The character is chosen before the scene is created because the patient's picture depends on
    // it. A failed assertion here is fatal inside SetUp, so the test body is then skipped and
    // never uses a null view.
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(X_ray_plasterView::scene());
        frames(1);
        view = layer<X_ray_plasterView>();
        ASSERT_NE(view, nullptr);
    }
    void SetUp() override { start(1); }

    // Each stage as a finger plays it, waiting until the next one is ready.
    void machineDown() {
        tap(kMachine.x, kMachine.y);
        // The switch accepts a touch 1.5 s after the machine was tapped, which leaves 0.1 s to
        // spare.
        wait(1.6);
    }
    void scan() {
        tap(kSwitchDown.x, kSwitchDown.y);
        wait(2.0);
    }
    void setBone() {
        tap(kBone.x, kBone.y);
        wait(2.0 + 1.0 + 1.2 + 1.0); // set, machine up, bag slides in
    }
    void toPlaster() {
        machineDown();
        scan();
        setBone();
    }
    // Takes the plaster from the bag and carries it right until it sticks; the moves it took.
    int carryPlaster() {
        // The plaster goes right in steps of 10 and is expected exactly under the finger until it
        // jumps to its final place. If it was never picked up, the first move already differs and
        // the result is 1, which is why the caller asks for more than 1. If it never sticks, the
        // loop ends after x = 1020 with 101 moves.
        down(kBag.x, kBag.y);
        int moves = 0;
        for (float x = kBag.x; x < 1024; x += 10) {
            move(x, 300);
            ++moves;
            if (place(named(*view, "plaster")) != Vec2{x, 300})
                break; // it stuck instead of following the finger
        }
        up(600, 300);
        return moves;
    }
    static Vec2 place(const Node* node) { return node->getPosition(); }

    X_ray_plasterView* view = nullptr;
};

TEST_F(XRay, TheMachineComesDownAndTheArrowTurnsToTheSwitch) {
    EXPECT_EQ(place(named(*view, "arrow")), (Vec2{642, 526}));
    EXPECT_EQ(named(*view, "window")->getOpacity(), 180);
    tap(kMachine.x, kMachine.y);
    // The tests take (10000, 10000) as the place of a node that is out of play.
    EXPECT_EQ(place(named(*view, "arrow")), (Vec2{10000, 10000}));
    wait(1.0);
    EXPECT_EQ(place(named(*view, "machine")), (Vec2{481, 321}));
    EXPECT_EQ(place(named(*view, "switch")), (Vec2{232, 197}));
    EXPECT_EQ(place(named(*view, "window")), (Vec2{647, 432}));

    // Too early: the switch is not ready until 1.5 s after the machine was touched.
    tap(kSwitchDown.x, kSwitchDown.y);
    EXPECT_EQ(named(*view, "switch")->imageName(), "xray_machine_button_off.png");
    wait(0.5);
    EXPECT_EQ(place(named(*view, "arrow")), (Vec2{221, 322}));
    EXPECT_FLOAT_EQ(named(*view, "arrow")->getRotation(), 180);
    tap(kSwitchDown.x, kSwitchDown.y);
    EXPECT_EQ(named(*view, "switch")->imageName(), "xray_machine_button_on.png");
    EXPECT_EQ(place(named(*view, "arrow")), (Vec2{10000, 10000}));
}

TEST_F(XRay, TheScanDarkensTheWindowInEighteenStepsThenShowsTheBoneAskew) {
    machineDown();
    down(kSwitchDown.x, kSwitchDown.y);
    EXPECT_EQ(place(named(*view, "scanLine")), (Vec2{648, 622}));
    up(kSwitchDown.x, kSwitchDown.y);
    // Polls frame by frame to catch the moment the picture appears; the limit of 600 frames turns
    // a scan that never ends into a failure instead of a hang.
    for (int n = 0; n < 600 && place(named(*view, "picture")) != Vec2{647, 432}; ++n)
        frames(1);
    // The window began at 180, so the gain is 54, or 3 for each of 18 equal steps.
    EXPECT_EQ(named(*view, "window")->getOpacity(), 234);
    EXPECT_EQ(place(named(*view, "boneHalf", 0)), (Vec2{891, 732}));
    EXPECT_EQ(place(named(*view, "boneHalf", 1)), (Vec2{409, 154}));
    EXPECT_FLOAT_EQ(named(*view, "boneHalf", 0)->getRotation(), -8);
    EXPECT_FLOAT_EQ(named(*view, "boneHalf", 1)->getRotation(), -8);
    wait(0.5);
    EXPECT_EQ(place(named(*view, "scanLine")), (Vec2{648, 242}));
    EXPECT_EQ(named(*view, "window")->getOpacity(), 234); // no further darkening
}

TEST_F(XRay, TheBoneAndTheBagCannotBeReachedBeforeTheirStage) {
    tap(kBone.x, kBone.y);
    tap(kBag.x, kBag.y);
    machineDown();
    tap(kBone.x, kBone.y);
    scan();
    EXPECT_EQ(place(named(*view, "plaster")), (Vec2{10000, 10000}));
    EXPECT_EQ(audio().effectCount("Craker Remove.mp3"), 0u);

    // Counted before the tap, so that the comparison below sees only the burst this tap adds.
    const int sparkles = particleCount(*view);
    tap(kBone.x, kBone.y);
    EXPECT_FLOAT_EQ(named(*view, "boneHalf", 0)->getRotation(), 0);
    EXPECT_FLOAT_EQ(named(*view, "boneHalf", 1)->getRotation(), 0);
    EXPECT_EQ(particleCount(*view), sparkles + 1);
    wait(3.0); // the machine is up again, the bag not yet in
    tap(kBag.x, kBag.y);
    EXPECT_EQ(place(named(*view, "plaster")), (Vec2{10000, 10000}));
    EXPECT_EQ(place(named(*view, "machine")), (Vec2{481, 900}));
    EXPECT_EQ(place(named(*view, "window")), (Vec2{647, 995}));
    EXPECT_EQ(named(*view, "window")->getOpacity(), 180);
    EXPECT_EQ(place(named(*view, "picture")), (Vec2{10000, 10000}));
    EXPECT_EQ(place(named(*view, "boneHalf", 0)), (Vec2{10000, 10000}));
}

TEST_F(XRay, ThePlasterIsTakenFromTheBagNotFromThePlasterAlone) {
    toPlaster();
    EXPECT_EQ(place(named(*view, "bag")), (Vec2{50, 250}));
    EXPECT_EQ(place(named(*view, "plasterButton")), (Vec2{100, 230}));
    const Rect bag = named(*view, "bag")->boundingBox();
    const Rect plaster = named(*view, "plasterButton")->boundingBox();
    // Guards the premise of the test: the plaster must stick out past the bag's right edge, or the
    // next tap would land on both.
    ASSERT_GT(plaster.maxX(), bag.maxX());
    tap(plaster.maxX() - 1, 230);
    EXPECT_EQ(place(named(*view, "plaster")), (Vec2{10000, 10000}));
    EXPECT_EQ(place(named(*view, "plasterButton")), (Vec2{100, 230}));
    down(kBag.x, kBag.y);
    EXPECT_EQ(place(named(*view, "plaster")), kBag);
    EXPECT_EQ(place(named(*view, "plasterButton")), (Vec2{10000, 10000}));
    wait(1.0);
    EXPECT_EQ(place(named(*view, "bag")), (Vec2{-300, 250}));
}

TEST_F(XRay, ThePlasterSticksOnTheFirstMoveThatTouchesThePatient) {
    toPlaster();
    down(kBag.x, kBag.y);
    // The plaster's position is its centre, so its right edge touches the patient when the centre
    // is half a width left of the patient's edge. One unit less leaves a gap, one unit more
    // overlaps.
    const float patientLeft = named(*view, "patient")->boundingBox().minX();
    const float halfWidth = named(*view, "plaster")->boundingBox().size.width / 2;
    move(patientLeft - halfWidth - 1, 300); // just clear of the patient
    EXPECT_EQ(place(named(*view, "plaster")), (Vec2{patientLeft - halfWidth - 1, 300}));
    EXPECT_EQ(particleCount(*view), 0);
    move(patientLeft - halfWidth + 1, 300);
    EXPECT_EQ(place(named(*view, "plaster")), (Vec2{644, 428}));
    EXPECT_EQ(particleCount(*view), 1);
    move(100, 100); // placed for good
    EXPECT_EQ(place(named(*view, "plaster")), (Vec2{644, 428}));
}

TEST_F(XRay, BackKeyLeavesForANewLobby) {
    machineDown();
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
}

// Every patient can be treated to the end with a finger, each sound playing once.
class XRayPatient : public XRay, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { start(GetParam()); }
};

TEST_P(XRayPatient, PlayableToTheCompleteScreen) {
    EXPECT_EQ(named(*view, "patient")->imageName(),
              "blood_p_xray_character_" + std::to_string(GetParam()) + ".png");
    toPlaster();
    // A repeated machine tap must do nothing; if it started the machine again, its sound would be
    // counted twice below.
    tap(kMachine.x, kMachine.y); // the machine is up for good
    EXPECT_GT(carryPlaster(), 1);
    EXPECT_EQ(centreOf(*named(*view, "plaster")), (Vec2{644, 428}));
    for (const char* sound : kSounds)
        EXPECT_EQ(audio().effectCount(sound), 1u) << sound;
    EXPECT_TRUE(audio().loopingEffects().empty());
    // Brackets the scene change: still the treatment 3.8 s after the finger lifts, the complete
    // screen by 4.1 s.
    wait(3.8);
    EXPECT_EQ(running(), "X_ray_plasterView");
    wait(0.3);
    EXPECT_EQ(running(), "CompleteScreen");
    EXPECT_TRUE(pop_scene);
}

// Range leaves out its end, so the patients are 1 to 5.
INSTANTIATE_TEST_SUITE_P(AllPatients, XRayPatient, ::testing::Range(1, 6));

} // namespace
