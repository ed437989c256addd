// The desktop host's command line and its headless run.

#include "AppGlobals.h"
#include "GameSession.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "ScriptDriver.h"
#include "UnsentHttpClient.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Builds a command line the way main would get it, with the program name first. The argument list
// is taken by value because the option parser wants writable characters.
std::optional<mendova::Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "mendova");
    // The pointers refer to the strings in args, so the program name has to be inserted first: a
    // later insertion could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return mendova::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(DesktopOptions, ASeedOutOfRangeOrMalformedIsAnError) {
    // The second value is 2 to the power 64, one more than a 64-bit seed can hold. "-1" matters
    // because the C conversion functions accept it and wrap it round to the largest value, and
    // "12x" because they stop quietly at the x.
    for (const char* seed : {"99999999999999999999", "18446744073709551616", "-1", "12x", ""}) {
        std::string error;
        EXPECT_FALSE(parse({"--seed", seed}, error).has_value()) << seed;
        EXPECT_NE(error.find("--seed"), std::string::npos) << seed << ": " << error;
    }
}

TEST(DesktopOptions, EverySeedIsKeptAsGiven) {
    // Zero is a seed like any other and must not be taken for a missing one, which is why
    // has_value is checked apart from the value. The last case is the largest 64-bit number.
    for (const auto& [text, value] : {std::pair{"0", 0ull}, std::pair{"77", 77ull},
                                      std::pair{"18446744073709551615", 18446744073709551615ull}}) {
        std::string error;
        const auto options = parse({"--seed", text}, error);
        ASSERT_TRUE(options.has_value()) << error;
        ASSERT_TRUE(options->seed.has_value()) << text;
        EXPECT_EQ(*options->seed, value);
        EXPECT_EQ(mendova::sessionSeed(*options), value);
    }
}

// A game for children does not phone home unasked.
TEST(DesktopOptions, AnalyticsHitsAreSentOnlyWhenAskedFor) {
    // The last two cases differ in order alone: --offline wins wherever it stands.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, false},
        {{"--offline"}, false},
        {{"--analytics"}, true},
        {{"--analytics", "--offline"}, false},
        {{"--offline", "--analytics"}, false},
    };
    for (const auto& [args, sends] : cases) {
        std::string error;
        const auto options = parse(args, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(mendova::sendsAnalytics(*options), sends) << testing::PrintToString(args);
    }
}

// Unsent hits are logged with their whole URL, and the game goes on as with no network.
TEST(UnsentHttpClient, LogsTheUrlOfEveryHitItDoesNotSend) {
    mendova::resetGlobalsToInitialValues();
    engine::PlatformServices platform = engine::PlatformServices::headless();
    // The client has to be swapped in before the services are moved into the session, which owns
    // them from then on.
    platform.http = std::make_unique<mendova::UnsentHttpClient>();
    mendova::GameSession session(std::move(platform), 1);
    session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    // Capturing starts before rendererInit so that a hit reported during start-up is caught as
    // well.
    engine::LogCapture log;
    session.rendererInit(1024, 768);
    std::ostringstream out;
    mendova::ScriptDriver driver(session, out);
    std::istringstream script("tap 538 203\nwait 0.5\n"); // to the main menu
    ASSERT_TRUE(driver.run(script));
    // The macro is joined to its neighbours at compile time, so it must be a string literal. The
    // sr field repeats the 1024 by 768 size given to rendererInit.
    const std::string prefix = "analytics hit not sent: http://" MENDOVA_TEST_ANALYTICS_HOST
                               "/collect?v=1&ul=en-us&t=appview&sr=1024x768&";
    std::vector<std::string> unsent;
    for (const std::string& line : log.lines())
        if (line.starts_with("analytics hit not sent"))
            unsent.push_back(line);
    // This stops the test before unsent[0] is read from an empty list.
    ASSERT_GE(unsent.size(), 1u) << testing::PrintToString(log.lines());
    for (const std::string& line : unsent)
        EXPECT_TRUE(line.starts_with(prefix)) << line;
    EXPECT_TRUE(unsent[0].ends_with("&cd=Helloworld&qt=2500&z=185")) << unsent[0];
    // The request is reported back as failed instead of being left unanswered, so the caller's
    // failure path runs.
    EXPECT_TRUE(log.contains("response failed"));
}

// A scratch folder with a script in it.
class HeadlessRunTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so m_dir is ready although it is
    // declared last. Each test gets its own fixture and so a fresh folder.
    HeadlessRunTest() { std::filesystem::create_directories(m_dir); }
    ~HeadlessRunTest() override { std::filesystem::remove_all(m_dir); }
    std::string script(const std::string& text) {
        const auto path = m_dir / "script.txt";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned. A second call overwrites the first script.
        std::ofstream(path) << text;
        return path.string();
    }
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("mendova-headless-" + std::to_string(::getpid()));
};

TEST_F(HeadlessRunTest, AScriptThatIsAFolderIsAnError) {
    mendova::Options options;
    options.headless = true;
    options.script = m_dir.string();
    testing::internal::CaptureStderr();
    // The folder exists and can be found, so a check for existence alone would let it through.
    EXPECT_EQ(mendova::runHeadless(options), 2);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("is a folder"), std::string::npos) << message;
}

TEST_F(HeadlessRunTest, ABadLineExitsWithTwo) {
    mendova::Options options;
    options.headless = true;
    options.seed = 1;
    options.assets = MENDOVA_RESOURCE_DIR;
    // The number is well formed but far too long a wait, so it is the range that gets refused.
    // Lines are counted from 1 in the message.
    options.script = script("wait 1e10\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(mendova::runHeadless(options), 2);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("script line 1"), std::string::npos) << message;
}

// A run without --seed logs the seed it drew, and its dump carries the same seed.
TEST_F(HeadlessRunTest, ARunWithoutASeedLogsTheSeedItDrew) {
    mendova::Options options;
    options.headless = true;
    options.assets = MENDOVA_RESOURCE_DIR;
    options.script = script("dump\n");
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(mendova::runHeadless(options), 0);
    const std::string dump = testing::internal::GetCapturedStdout();
    // The whole of standard output is parsed, so any other text printed there would fail the test.
    // The seed is read as an unsigned 64-bit number because it may exceed the signed range.
    const std::string seed =
        std::to_string(nlohmann::json::parse(dump).at("seed").get<std::uint64_t>());
    EXPECT_TRUE(log.contains("seed " + seed + " (replay this session with --seed " + seed + ")"))
        << testing::PrintToString(log.lines());
}

} // namespace
