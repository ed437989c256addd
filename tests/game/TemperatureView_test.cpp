/*
 * Plays the thermometer and fever bag treatment through touches and checks node positions, images
 * and timing. Temperature opens the scene for one character and waits out the first slide, so a
 * test begins with the thermometer ready to take. Placing it brings the scale, whose column rises
 * before the fever bag button arrives; tapping that button leads to the happy face and then to the
 * complete screen. TemperaturePatient repeats this path for five characters.
 */
#include "AppGlobals.h"
#include "TemperatureView.h"
#include "support/GameFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

constexpr Vec2 kThermometer{100, 200}; // where it lies by the bag
constexpr Vec2 kFeverBag{70, 200};
// Nodes out of play stand at exactly this point, so comparing with it tells whether a node has
// been brought in.
constexpr Vec2 kParked{10000, 10000};

class Temperature : public GameTest {
protected:
    void start(int character) {
        CharacterSelGlobal = character;
        director().replaceAllScenes(TemperatureView::scene());
        frames(1);
        view = layer<TemperatureView>();
        ASSERT_NE(view, nullptr);
        wait(1.0); // the bag and the thermometer slide in
    }
    void SetUp() override { start(1); }
    // Waits until the fever bag lies by the bag (8 s after the thermometer, 1 s sliding).
    void untilFeverBagOffered() {
        // 600 frames, 10 s at 60 a second, leave a margin over the 9 s the bag needs. The limit
        // only keeps the loop finite, so a test that depends on the arrival checks the position
        // itself.
        for (int n = 0; n < 600 && named(*view, "feverBagButton")->getPosition() != kFeverBag; ++n)
            frames(1);
    }
    static Vec2 place(const Node* node) { return node->getPosition(); }
    bool anyEffectPlayed() {
        // With start position 0, rfind can match only at the beginning, so other audio events do
        // not count.
        for (const std::string& e : audio().events())
            if (e.rfind("playEffect", 0) == 0)
                return true;
        return false;
    }
    TemperatureView* view = nullptr;
};

TEST_F(Temperature, TheThermometerFollowsTheFingerAndSettlesOnThePatientWhereverLetGo) {
    down(kThermometer.x, kThermometer.y);
    EXPECT_EQ(place(named(*view, "thermometer")), kParked);
    move(900, 700);
    EXPECT_EQ(place(named(*view, "thermometer")), (Vec2{900, 700}));
    up(900, 700);
    EXPECT_EQ(place(named(*view, "thermometer")), (Vec2{417, 307}));
    EXPECT_FLOAT_EQ(named(*view, "thermometer")->getRotation(), 50);
    EXPECT_TRUE(log.contains("--->  X : 900  Y : 700"));
    wait(1.0);
    EXPECT_EQ(place(named(*view, "bag")), (Vec2{-300, 250}));
    EXPECT_EQ(place(named(*view, "stand")), (Vec2{884, 282}));
    EXPECT_EQ(place(named(*view, "scale")), (Vec2{863, 282}));
    EXPECT_EQ(place(named(*view, "redColumn")), (Vec2{857, 105}));
    drag(417, 307, 600, 600); // placed for good: it is not taken up again
    EXPECT_EQ(place(named(*view, "thermometer")), (Vec2{417, 307}));
    EXPECT_EQ(place(named(*view, "stand")), (Vec2{884, 282})); // nor does the scale come again
}

TEST_F(Temperature, TheRedColumnRisesThreeTimesBeforeTheFeverBagComes) {
    tap(kThermometer.x, kThermometer.y);
    // Every height the column shows until the fever bag starts to slide in.
    std::vector<float> heights{named(*view, "redColumn")->getScaleY()};
    // Stops at the first frame of the bag's slide; untilFeverBagOffered below then runs through
    // the slide itself.
    for (int n = 0; n < 600 && place(named(*view, "feverBagButton")) == kParked; ++n) {
        if (n % 30 == 0)
            tap(kFeverBag.x, kFeverBag.y); // nothing to take yet
        EXPECT_EQ(place(named(*view, "feverBag")), kParked);
        frames(1);
        // Keeps changes only: 0.2 at the start, then 0.4, 0.6 and 0.8, which makes four entries
        // for three rises.
        if (const float h = named(*view, "redColumn")->getScaleY(); h != heights.back())
            heights.push_back(h);
    }
    // An assertion, because the loop below indexes four entries.
    ASSERT_EQ(heights.size(), 4u);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(heights[k], expected[k]);
    EXPECT_FLOAT_EQ(named(*view, "redColumn")->getScaleX(), 1.0f);
    untilFeverBagOffered();
    EXPECT_EQ(place(named(*view, "feverBagButton")), kFeverBag);
    EXPECT_EQ(place(named(*view, "bag")), (Vec2{50, 250}));
    EXPECT_FLOAT_EQ(named(*view, "redColumn")->getScaleY(), 0.8f);
}

// Each patient's own face, eyes and thermometer point, played to the end with taps only.
struct PatientCase {
    int character;
    Vec2 eyes;
    Vec2 thermometer;
    int faceZ;
};
constexpr PatientCase kPatients[] = {
    {1, {519, 448}, {417, 307}, 0}, {2, {522, 469}, {417, 307}, 10}, {3, {531, 482}, {432, 318}, 0},
    {4, {526, 456}, {417, 307}, 0}, {5, {523, 512}, {423, 353}, 0},
};

class TemperaturePatient : public Temperature, public ::testing::WithParamInterface<PatientCase> {
protected:
    // Replaces the base SetUp, so the scene opens once, with the row's character instead of
    // character 1.
    void SetUp() override { start(GetParam().character); }
};

TEST_P(TemperaturePatient, PlayableToTheCompleteScreenWithTaps) {
    const PatientCase& p = GetParam();
    const std::string c = std::to_string(p.character);
    EXPECT_EQ(named(*view, "body")->imageName(), "dressing_character" + c + "_body.png");
    EXPECT_EQ(named(*view, "face")->imageName(), "dressing_character" + c + "_sad.png");
    EXPECT_EQ(named(*view, "face")->getZOrder(), p.faceZ);
    // The scene holds a pair of eyes for each character; those of the other four must stay out of
    // play.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(place(named(*view, "eyes", k)), k == p.character ? p.eyes : kParked) << k;
    const std::string eyesBefore = named(*view, "eyes", p.character)->imageName();
    wait(0.5);
    EXPECT_NE(named(*view, "eyes", p.character)->imageName(), eyesBefore); // blinking

    tap(kThermometer.x, kThermometer.y);
    EXPECT_EQ(place(named(*view, "thermometer")), p.thermometer);
    untilFeverBagOffered();
    tap(kFeverBag.x, kFeverBag.y);
    EXPECT_EQ(place(named(*view, "feverBag")), (Vec2{514, 624}));
    EXPECT_EQ(named(*view, "face")->imageName(), "dressing_character" + c + "_happy_2.png");
    int bursts = 0;
    // Each direct child that is a particle system adds 1, the others 0.
    for (const Node* child : view->getChildren())
        bursts += dynamic_cast<const ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(bursts, 1);
    EXPECT_FALSE(anyEffectPlayed());
    // At 3.8 s the treatment must still run and at 4.1 s it must be over, which pins the change
    // between the two.
    wait(3.8);
    EXPECT_EQ(running(), "TemperatureView");
    wait(0.3);
    EXPECT_EQ(running(), "CompleteScreen");
}

INSTANTIATE_TEST_SUITE_P(AllPatients, TemperaturePatient, ::testing::ValuesIn(kPatients));

} // namespace
