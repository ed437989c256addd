// The desktop host's command line and its headless run.

#include "HeadlessRun.h"
#include "Options.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::optional<mendova::Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "mendova");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return mendova::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(DesktopOptions, ASeedOutOfRangeOrMalformedIsAnError) {
    for (const char* seed : {"99999999999999999999", "18446744073709551616", "-1", "12x", ""}) {
        std::string error;
        EXPECT_FALSE(parse({"--seed", seed}, error).has_value()) << seed;
        EXPECT_NE(error.find("--seed"), std::string::npos) << seed << ": " << error;
    }
}

TEST(DesktopOptions, EverySeedIsKeptAsGiven) {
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

// A scratch folder with a script in it.
class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() { std::filesystem::create_directories(m_dir); }
    ~HeadlessRunTest() override { std::filesystem::remove_all(m_dir); }
    std::string script(const std::string& text) {
        const auto path = m_dir / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    const std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("mendova-headless-" + std::to_string(::getpid()));
};

TEST_F(HeadlessRunTest, AScriptThatIsAFolderIsAnError) {
    mendova::Options options;
    options.headless = true;
    options.script = m_dir.string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(mendova::runHeadless(options), 2);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("is a folder"), std::string::npos) << message;
}

TEST_F(HeadlessRunTest, ABadLineExitsWithTwo) {
    mendova::Options options;
    options.headless = true;
    options.seed = 1;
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
    options.script = script("dump\n");
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(mendova::runHeadless(options), 0);
    const std::string dump = testing::internal::GetCapturedStdout();
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(dump, seed, std::regex(",\"seed\":([0-9]+),"))) << dump;
    EXPECT_TRUE(log.contains("seed " + seed[1].str() + " (replay this session with --seed " +
                             seed[1].str() + ")"))
        << testing::PrintToString(log.lines());
}

} // namespace
