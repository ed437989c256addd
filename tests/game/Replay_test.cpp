// Determinism and exact replay: the same seed and inputs give the same state after every frame,
// a recorded session replays to the same states, and a whole hospital visit is pinned.
#include "AppGlobals.h"
#include "GameSession.h"
#include "ScriptDriver.h"
#include "SessionRecorder.h"
#include "StateHash.h"

#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kData = MENDOVA_TEST_DATA_DIR;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Played {
    std::vector<std::uint64_t> hashes; // after every frame
    std::vector<std::string> dumps;
    bool ok = false;
};

std::unique_ptr<mendova::GameSession> newSession(std::uint64_t seed) {
    mendova::resetGlobalsToInitialValues();
    auto session =
        std::make_unique<mendova::GameSession>(engine::PlatformServices::headless(), seed);
    session->runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    session->rendererInit(1024, 768);
    return session;
}

Played play(const std::string& script, std::uint64_t seed) {
    auto session = newSession(seed);
    std::ostringstream out;
    mendova::ScriptDriver driver(*session, out);
    Played run;
    driver.onFrame([&](std::uint64_t) {
        run.hashes.push_back(mendova::stateHash(session->runtime().director()));
    });
    std::istringstream in(script);
    run.ok = driver.run(in);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        run.dumps.push_back(line);
    return run;
}

std::uint64_t chain(const std::vector<std::uint64_t>& hashes) {
    std::string all;
    for (const std::uint64_t h : hashes)
        all += mendova::hashHex(h);
    return mendova::fnv1a(all);
}

// Where two dumps part: the position and the text around it on both sides.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t from = at > 160 ? at - 160 : 0;
    return "first difference at character " + std::to_string(at) + "\n  expected: ..." +
           expected.substr(from, 320) + "\n  actual:   ..." + actual.substr(from, 320);
}

TEST(Determinism, SameSeedAndInputsGiveTheSameStateAfterEveryFrame) {
    const std::string script = readFile(kData + "/hospital.script");
    const Played a = play(script, 77);
    const Played b = play(script, 77);
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_GT(a.hashes.size(), 1000u);
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (std::size_t i = 0; i < a.hashes.size(); ++i)
        ASSERT_EQ(a.hashes[i], b.hashes[i]) << "frame " << i + 1;
    // The hash sees the game: another seed brings other patients.
    EXPECT_NE(chain(play(script, 78).hashes), chain(a.hashes));
}

// A session driven as the window host drives it (pixels, several fingers, lifecycle, a
// banner, a re-created surface), recorded, then replayed by the script driver.
TEST(SessionRecorder, ARecordedSessionReplaysToTheSameStateEveryFrame) {
    std::ostringstream recording;
    std::vector<std::uint64_t> live;
    {
        auto session = newSession(4242); // the replay starts from another seed
        mendova::SessionRecorder recorder(*session, &recording);
        recorder.start(99, 1024, 768);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                recorder.renderFrame(1.0f / 60.0f);
                live.push_back(mendova::stateHash(session->runtime().director()));
            }
        };
        const auto tap = [&](float x, float y) {
            recorder.touches(engine::TouchPhase::Began, {0}, {{x, y}});
            frames(1);
            recorder.touches(engine::TouchPhase::Ended, {0}, {{x, y}});
            frames(1);
        };
        tap(538.25f, 768 - 203.5f); // pixels: origin top left
        frames(390);
        tap(705, 768 - 145);
        frames(30);
        tap(200.1f, 768 - 450);
        frames(320);
        // two fingers in one frame
        recorder.touches(engine::TouchPhase::Began, {0, 1}, {{700, 70}, {300, 500}});
        recorder.touches(engine::TouchPhase::Moved, {0}, {{600.5f, 70}});
        frames(1);
        recorder.touches(engine::TouchPhase::Ended, {0, 1}, {{500, 70}, {300, 500}});
        frames(40);
        recorder.touches(engine::TouchPhase::Began, {2}, {{400, 400}});
        frames(1);
        recorder.touches(engine::TouchPhase::Cancelled, {2}, {{420, 400}});
        frames(1);
        recorder.banner("91");
        frames(40);
        recorder.didEnterBackground();
        frames(3);
        recorder.willEnterForeground();
        recorder.rendererInit(1024, 768);
        recorder.resized(1280, 800);
        frames(10);
        recorder.backKey();
        frames(60);
        recorder.flush();
    }
    auto session = newSession(1);
    std::ostringstream out;
    mendova::ScriptDriver driver(*session, out);
    std::vector<std::uint64_t> replayed;
    driver.onFrame([&](std::uint64_t) {
        replayed.push_back(mendova::stateHash(session->runtime().director()));
    });
    std::istringstream in(recording.str());
    ASSERT_TRUE(driver.run(in)) << recording.str();
    ASSERT_EQ(replayed.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i)
        ASSERT_EQ(replayed[i], live[i]) << "frame " << i + 1 << "\n" << recording.str();
    EXPECT_NE(recording.str().find("finger down 0 700 70 1 300 500"), std::string::npos);
    EXPECT_NE(recording.str().find("finger cancel 2 420 400"), std::string::npos);
    // The replay ends by printing the hash the recording names.
    const std::string text = recording.str();
    const auto named = text.find("ended in state ");
    ASSERT_NE(named, std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(out.str()).at("hash"), text.substr(named + 15, 16))
        << out.str();
}

// The whole-hospital visit is pinned: its chain of per-frame hashes and its dumps. When a
// change of the game is meant to change it, renew the file with MENDOVA_RENEW_PINNED=1.
TEST(PinnedReplay, AWholeHospitalVisitPlaysAsPinned) {
    const Played run = play(readFile(kData + "/hospital.script"), 5);
    ASSERT_TRUE(run.ok);
    const std::string path = kData + "/hospital.expected";
    const std::string hash = mendova::hashHex(chain(run.hashes));
    if (std::getenv("MENDOVA_RENEW_PINNED")) {
        std::ofstream out(path, std::ios::trunc);
        out << hash << '\n';
        for (const std::string& dump : run.dumps)
            out << dump << '\n';
        GTEST_SKIP() << "renewed " << path;
    }
    std::istringstream expected(readFile(path));
    std::string pinned;
    std::getline(expected, pinned);
    if (hash == pinned)
        return;
    std::vector<std::string> dumps;
    for (std::string line; std::getline(expected, line);)
        dumps.push_back(line);
    for (std::size_t i = 0; i < dumps.size() && i < run.dumps.size(); ++i)
        if (dumps[i] != run.dumps[i])
            FAIL() << "the replay differs from its pin (" << hash << " != " << pinned << "); dump "
                   << i + 1 << ": " << firstDifference(dumps[i], run.dumps[i]);
    FAIL() << "the per-frame hashes differ from the pin (" << hash << " != " << pinned
           << ") though every dump matches: the difference lies between dumps";
}

} // namespace
