// The autoplay bot plays the real game through touches only, reading the scenes' nodes.
#include "AppGlobals.h"
#include "AutoplayBot.h"
#include "GameSession.h"
#include "SessionRecorder.h"
#include "TreatmentTable.h"

#include "engine/base/Log.h"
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

// Every treatment for every patient, each from the lobby to its complete screen and back.
class BotTreatment : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BotTreatment, FromTheLobbyToTheCompleteScreen) {
    const auto [r, character] = GetParam();
    const std::string name = treatmentName(r);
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
                         ::testing::Combine(::testing::Range(0, kTreatmentCount),
                                            ::testing::Range(1, 6)),
                         [](const auto& param) {
                             return std::string(treatmentName(std::get<0>(param.param))) + "_" +
                                    std::to_string(std::get<1>(param.param));
                         });

// Whole hospital rounds from the splash: patients through the door, the places and the beds,
// a treatment each (the game's own draw), a decoration and the bag every round.
TEST(AutoplayBot, PlaysFiveWholeHospitalRounds) {
    BotGame game;
    for (int n = 0; n < 4 * 60 * 60 * 60 && game.bot.stats().rounds < 5; ++n)
        game.frames(1);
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
