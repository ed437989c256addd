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
    // Plays on to the lobby, then pushes treatment `r` for `character` over it, as the lobby's
    // draw does.
    void openTreatmentFromLobby(int r, int character) {
        for (int n = 0; n < 2000 && bot.scene() != "WelcomeScreen"; ++n)
            frames(1);
        ASSERT_EQ(bot.scene(), "WelcomeScreen");
        CharacterSelGlobal = character;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(createTreatment(r));
        session.runtime().director().pushScene(scene);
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
    game.openTreatmentFromLobby(r, character);
    if (HasFatalFailure())
        return;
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

// A child's scribbles first: random drags leave the treatment half done (a tool held, taken
// to the screen's edge, a band-aid dropped beside its spot); the bot plays on from there.
// The seeds are ones that leave the nose cleaner or the cotton half off the screen.
class BotAfterScribbles : public ::testing::TestWithParam<std::tuple<const char*, int, int>> {};

TEST_P(BotAfterScribbles, FinishesTheTreatment) {
    const auto [name, character, seed] = GetParam();
    int r = 0;
    while (std::string(treatmentName(r)) != name)
        ++r;
    BotGame game;
    game.openTreatmentFromLobby(r, character);
    if (HasFatalFailure())
        return;
    engine::Random scribbler(static_cast<std::uint64_t>(seed));
    const auto below = [&](std::uint32_t n) { return static_cast<float>(scribbler.nextU32() % n); };
    const auto send = [&](engine::TouchPhase phase, engine::Vec2 p) {
        game.input.touches(phase, {0}, {game.session.runtime().sharedView().designToView(p)});
        game.input.renderFrame(1.0f / 60.0f);
    };
    for (int n = 0; n < 90; ++n)
        game.input.renderFrame(1.0f / 60.0f); // the tools slide in
    for (int scribble = 0; scribble < 40; ++scribble) {
        engine::Vec2 p{below(1024), below(768)};
        send(engine::TouchPhase::Began, p);
        for (int m = static_cast<int>(below(60)); m > 0; --m) {
            p = {p.x + below(61) - 30, p.y + below(61) - 30};
            send(engine::TouchPhase::Moved, p);
        }
        send(engine::TouchPhase::Ended, p);
        for (int w = static_cast<int>(below(40)); w > 0; --w)
            game.input.renderFrame(1.0f / 60.0f);
    }
    for (int n = 0; n < 20 * 60 * 60 && game.bot.scene() != "CompleteScreen"; ++n)
        game.frames(1);
    EXPECT_EQ(game.bot.scene(), "CompleteScreen") << name << " " << character << " " << seed;
    EXPECT_EQ(game.bot.stats().escapes, 0);
}

const char* const kOwnGestures[] = {"InjectionView", "DentalView", "NoseView", "DressingView",
                                    "EyeView"};

INSTANTIATE_TEST_SUITE_P(Explorer, BotAfterScribbles,
                         ::testing::Combine(::testing::ValuesIn(kOwnGestures),
                                            ::testing::Range(1, 6), ::testing::Values(6, 16, 17)));

} // namespace
