// The autoplay bot plays the real game through touches only, reading the scenes' nodes.
#include "AppGlobals.h"
#include "AutoplayBot.h"
#include "GameSession.h"
#include "SessionRecorder.h"
#include "TreatmentTable.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct BotGame {
    BotGame() {
        mendova::resetGlobalsToInitialValues();
        session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        session.rendererInit(1024, 768);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            bot.beforeFrame(input);
            input.renderFrame(1.0f / 60.0f);
        }
    }
    engine::LogCapture quiet;
    mendova::GameSession session{engine::PlatformServices::headless(), 11};
    mendova::SessionRecorder input{session, nullptr};
    mendova::AutoplayBot bot{3};
};

// The treatments the bot's explorer finishes for every patient (tap, hold, drag onto the
// patient and rub, rub, leave alone); the others are listed in host/desktop/README.md.
const char* const kFinished[] = {"BoneView",        "X_ray_plasterView", "StethoscopeView",
                                 "TemperatureView", "BloodPressureView", "EarView",
                                 "StomachView"};

class BotTreatment : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(BotTreatment, FromTheLobbyToTheCompleteScreen) {
    const auto [name, character] = GetParam();
    int r = 0;
    while (std::string(treatmentName(r)) != name)
        ++r;
    BotGame game;
    for (int n = 0; n < 2000 && game.bot.scene() != "WelcomeScreen"; ++n)
        game.frames(1);
    ASSERT_EQ(game.bot.scene(), "WelcomeScreen");
    CharacterSelGlobal = character;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(createTreatment(r));
    game.session.runtime().director().pushScene(scene);
    int n = 0;
    while (game.bot.scene() != "CompleteScreen" && n < 20 * 60 * 60) {
        game.frames(1);
        ++n;
    }
    EXPECT_EQ(game.bot.scene(), "CompleteScreen") << name << " " << character;
    for (int back = 0; back < 10 * 60 && game.bot.scene() != "WelcomeScreen"; ++back)
        game.frames(1); // its next button and the way back
    EXPECT_EQ(game.bot.scene(), "WelcomeScreen");
    auto done = game.bot.stats().done;
    EXPECT_EQ(done[name][character], 1);
    EXPECT_EQ(game.bot.stats().escapes, 0);
}

INSTANTIATE_TEST_SUITE_P(Explorer, BotTreatment,
                         ::testing::Combine(::testing::ValuesIn(kFinished),
                                            ::testing::Range(1, 6)));

// Whole hospital rounds from the splash: patients through the door, the places and the beds,
// a treatment each, a decoration and the bag every round. The treatment is the game's own
// draw; the test steers it (as the script driver's `random` does) among the fast ones.
TEST(AutoplayBot, PlaysFiveWholeHospitalRounds) {
    BotGame game;
    const int fast[] = {0, 8, 9, 10, 11}; // bone, x-ray, blood pressure, stethoscope, temperature
    int next = 0;
    for (int n = 0; n < 4 * 60 * 60 * 60 && game.bot.stats().rounds < 5; ++n) {
        engine::Random& random = game.session.runtime().random();
        if (game.bot.scene() == "WelcomeScreen" && random.forcedPending() == 0)
            random.force(static_cast<std::uint32_t>(fast[next++ % 5]));
        game.frames(1);
    }
    const auto& stats = game.bot.stats();
    EXPECT_GE(stats.rounds, 5) << "in " << game.bot.scene() << " at "
                               << game.session.runtime().director().totalTime();
    EXPECT_GE(stats.treatmentsFinished, 25);
    EXPECT_GE(stats.bagsPacked, 5);
    EXPECT_GE(stats.decorations, 5);
    EXPECT_EQ(stats.escapes, 0);
    std::set<int> characters;
    for (const auto& [name, byCharacter] : stats.done)
        for (const auto& [character, times] : byCharacter)
            characters.insert(character);
    EXPECT_EQ(characters, (std::set<int>{1, 2, 3, 4, 5}));
}

} // namespace
