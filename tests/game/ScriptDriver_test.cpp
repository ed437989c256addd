/*
 * Runs text scripts through the driver against a headless game session and checks the JSON it
 * prints, the session's own state and the return value of the run. The fixture holds one session,
 * one driver and one output stream, so several runs in a test continue the same game and append to
 * the same output. Parameterized cases cover malformed lines, and two tests outside the fixture
 * build their own sessions to compare complete end states and to load particle files.
 */
#include "AppGlobals.h"
#include "GameSession.h"
#include "ScriptDriver.h"

#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Whether a dumped node or one below it shows `image`.
bool showsImage(const nlohmann::json& node, const std::string& image) {
    // Nodes without an image count as "", so they match no real file name.
    if (node.value("image", "") == image)
        return true;
    // Indexing a const JSON object requires the key to exist, so this walk relies on every dumped
    // node having "children", even when the list is empty.
    for (const nlohmann::json& child : node["children"])
        if (showsImage(child, image))
            return true;
    return false;
}

class ScriptDriverTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. The globals and the search path are set
    // before the renderer starts, so that whatever it loads is found and begins from initial
    // values.
    ScriptDriverTest() {
        mendova::resetGlobalsToInitialValues();
        session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        session.rendererInit(1024, 768);
    }
    // Returns false when the driver stops at a line it refuses or at the frame limit. The game,
    // the frame count and earlier output carry over to the next call.
    bool run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in);
    }
    // Every dump written so far, parsed (a line that is not JSON fails the test).
    std::vector<nlohmann::json> dumps() {
        std::vector<nlohmann::json> parsed;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            parsed.push_back(nlohmann::json::parse(line));
        return parsed;
    }
    // The order of these members matters: the driver is built from the session and the stream, so
    // both must come before it, and they outlive it on destruction.
    mendova::GameSession session{engine::PlatformServices::headless(), 1};
    std::ostringstream out;
    mendova::ScriptDriver driver{session, out};
};

TEST_F(ScriptDriverTest, PlaysToTheLobbyAndDumpsTheState) {
    ASSERT_TRUE(run("# comment line\n"
                    "tap 538 203   # the play sprite\n"
                    "dump\n"
                    "wait 6.5\n"
                    "tap 705 145\n"
                    "random 2\n"
                    "back\n"
                    "frames 1\n"
                    "dump\n"));
    const auto lines = dumps();
    ASSERT_EQ(lines.size(), 2u);
    using testing::Contains;
    using testing::HasSubstr;
    const nlohmann::json& first = lines[0];
    EXPECT_EQ(first["stack"], nlohmann::json::array({"HelloWorld"}));
    EXPECT_EQ(first["running"], "HelloWorld");
    const nlohmann::json& scene = first["nodes"];
    ASSERT_EQ(scene["children"].size(), 1u);
    const nlohmann::json& menu = scene["children"][0];
    EXPECT_EQ(menu["type"], "HelloWorld");
    EXPECT_TRUE(showsImage(menu, "main_bg.jpg"));
    EXPECT_THAT(first["host"].get<std::vector<std::string>>(),
                Contains(HasSubstr("com/tolvane/mendova/MendovaActivity.hideMore")));
    EXPECT_THAT(first["audio"].get<std::vector<std::string>>(),
                Contains(HasSubstr("playEffect ambulance2.mp3 once #1")));
    EXPECT_THAT(first["analytics"].get<std::vector<std::string>>(),
                Contains(HasSubstr("cd=Helloworld")));
    EXPECT_EQ(first["globals"]["check"], 1);
    EXPECT_TRUE(first["time"].is_number());
    EXPECT_TRUE(first["log"].is_array());
    ASSERT_EQ(menu["box"].size(), 4u);
    for (const char* field :
         {"x", "y", "scaleX", "scaleY", "rotation", "opacity", "visible", "z", "tag", "children"})
        EXPECT_TRUE(menu.contains(field)) << field;
    // The lobby's back key leads to a new main menu; events are those since the last dump.
    const nlohmann::json& second = lines[1];
    EXPECT_EQ(second["running"], "HelloWorld");
    EXPECT_THAT(second["analytics"].get<std::vector<std::string>>(),
                Contains(HasSubstr("cd=Welcome_Screen")));
    EXPECT_THAT(second["host"].get<std::vector<std::string>>(),
                testing::Not(Contains(HasSubstr("hideMore"))));
}

TEST_F(ScriptDriverTest, TheDumpShowsNodeNames) {
    // Without a tap, one frame leaves the splash layer as the scene's first child, and that is the
    // node named below.
    ASSERT_TRUE(run("frames 1\n"));
    engine::Scene* scene = session.runtime().director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The quotes in the name test the escaping: unescaped, they would break the JSON line and
    // parsing would throw.
    scene->getChildren().front()->setName("splash \"layer\"");
    ASSERT_TRUE(run("dump\n"));
    const nlohmann::json layer = dumps().at(0)["nodes"]["children"][0];
    EXPECT_EQ(layer["type"], "SplashActivity");
    EXPECT_EQ(layer["name"], "splash \"layer\"");
    ASSERT_FALSE(layer["children"].empty());
    EXPECT_FALSE(layer["children"][0].contains("name")); // unnamed nodes carry none
}

TEST_F(ScriptDriverTest, HostNoticesAndLifecycle) {
    ASSERT_TRUE(run("banner 91\nadavailable\nvideoshown\nbackground\nforeground\nsurface 800 "
                    "600\ndrag 10 10 20 20 3\ndump\n"));
    // The banner value 91 yields 90 here, while the log line checked at the end keeps the 91 it
    // was given.
    EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
    // Read after both ad notices have run, so this checks the final value of the setting, not the
    // one in between.
    const auto settings = session.runtime().settings().getBool("isAdColonyAdAvailable");
    ASSERT_TRUE(settings.has_value());
    EXPECT_FALSE(*settings);
    // The cast to a reference throws std::bad_cast if the session's message box is not the
    // recording one, which fails the test at once.
    const auto& shown =
        dynamic_cast<engine::RecordingMessageBox&>(session.runtime().messageBox()).shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "AdColony ad Available");
    EXPECT_EQ(shown[1].title, "AdColony Video Compelte");
    EXPECT_EQ(dumps().at(0)["log"].at(0), "91 View Scale");
}

TEST_F(ScriptDriverTest, ABadLineStopsTheScript) {
    EXPECT_FALSE(run("wait 1\njump 3 4\ndump\n"));
    // The valid wait before the bad line ran, but the dump after it did not, so nothing was
    // printed.
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(run("tap 1\n"));
    EXPECT_FALSE(run("wait -2\n"));
}

// Each command checks its argument count and ranges; the bad line stops the script before it
// runs, and the message names the line.
class ScriptDriverBadLine : public ScriptDriverTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptDriverBadLine, StopsTheScriptNamingTheLine) {
    const std::string bad = GetParam();
    // The driver reports bad lines on stderr. The capture has to end before the expectations,
    // which need the message.
    testing::internal::CaptureStderr();
    const bool ran = run("frames 1\n" + bad + "\ndump\n");
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(out.str().empty()) << "the lines after the bad one ran";
    EXPECT_NE(message.find("script line 2: "), std::string::npos) << message;
    EXPECT_NE(message.find(bad), std::string::npos) << message;
}

// The values cover missing, surplus and non-numeric arguments, nan and inf, and numbers out of
// range. For example, 4294967296 is 2^32, one more than 32 unsigned bits hold, and "drag" with 0
// steps is refused although its fifth argument may be left out.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptDriverBadLine,
                         ::testing::Values("tap 10 10 junk", "tap 10", "tap 10 y", "down 1e20 5",
                                           "move nan 5", "up 5 inf", "random -1",
                                           "random 4294967296", "random 7 x", "random", "wait 1e10",
                                           "wait nan", "wait 2s", "wait", "wait 1 2", "frames 1.5",
                                           "frames -1", "frames 999999999999", "drag 1 2 3 4 0",
                                           "drag 1 2 3", "drag 1 2 3 4 5 6", "surface 0 10",
                                           "surface 10", "surface 10 10 10", "back now",
                                           "background 1", "foreground x", "adavailable 1",
                                           "videoshown 2", "dump all", "screenshot", "jump 3 4"));

TEST_F(ScriptDriverTest, LinesAtTheEdgesOfTheirRangesRun) {
    // These are the accepted neighbours of the refused lines above: 4294967295 is the largest
    // 32-bit value, a drag may take a single step, and waits and frame counts may be zero. A tap
    // may lie outside the 1024 x 768 surface, and "banner" runs with no argument or with several
    // words.
    EXPECT_TRUE(run("wait 0\nwait 0.25\nframes 0\nrandom 0 4294967295\ndrag 1 2 3 4 1\n"
                    "tap -5 800\nsurface 1 1\nsurface 1024 768\nbanner\nbanner 91 px\n"));
}

TEST_F(ScriptDriverTest, TheDumpCarriesTheSeed) {
    ASSERT_TRUE(run("dump\n"));
    // The 1 is the seed the fixture gave its session.
    EXPECT_EQ(dumps().at(0)["seed"], 1);
}

TEST_F(ScriptDriverTest, AFrameLimitStopsLongScripts) {
    driver.setFrameLimit(30);
    // An hour needs far more than 30 frames, so the limit cuts the wait off in the middle of the
    // command, after exactly 30.
    EXPECT_FALSE(run("wait 3600\n"));
    EXPECT_EQ(driver.frameCount(), 30u);
    // The limit counts frames over all runs of the driver, not per script: it is already used up
    // here, so the drag adds none.
    EXPECT_FALSE(run("drag 10 10 20 20 1000\n"));
    EXPECT_EQ(driver.frameCount(), 30u);
}

TEST_F(ScriptDriverTest, ExactReplayCommands) {
    // Finger positions are pixels from the top left, while "tap" counts y from the bottom: 768 -
    // 203 = 565 is the height of the play sprite. The arguments come in groups of id, x and y,
    // here for fingers 0 and 1.
    ASSERT_TRUE(run("finger down 0 538 565 1 10 10\nframes 1\nfinger up 0 538 565 1 10 10\n"
                    "frames 1\nresize 1280 800\nseed 3\nhash\n"));
    EXPECT_EQ(session.runtime().director().getRunningScene()->getChildren().front()->typeName(),
              std::string("HelloWorld")); // the two-finger set tapped the play sprite
    // Parsing the whole output as one document also proves that "hash" was the only command that
    // printed.
    const nlohmann::json hash = nlohmann::json::parse(out.str());
    EXPECT_EQ(hash["frame"], 2);
    // A 64-bit hash written as 16 hex digits.
    EXPECT_EQ(hash["hash"].get<std::string>().size(), 16u);
    // The right edge of the design, x = 1024, must land on the right edge of the resized
    // 1280-pixel surface.
    EXPECT_FLOAT_EQ(session.runtime().sharedView().designToView({1024, 0}).x, 1280.0f);
    // In order: a finger without its y, an unknown phase, a coordinate that is not a number, a
    // zero width and a seed that is not a number.
    for (const char* line : {"finger down 0 1\n", "finger jump 0 1 1\n", "finger up 0 nan 1\n",
                             "resize 0 5\n", "seed x\n"})
        EXPECT_FALSE(run(line)) << line;
}

// The same seed and the same input give the same game, to the last node.
TEST(Determinism, SameSeedAndInputsGiveTheSameEndState) {
    const std::string script = "tap 538 203\nwait 6.5\ntap 705 145\ntap 200 450\nwait 5.2\n"
                               "tap 742 263\nwait 0.6\ndrag 700 700 300 700\nwait 1\ndump\n";
    std::string ends[2];
    for (std::string& end : ends) {
        // The globals outlive a session, so without this reset the second round would start from
        // what the first one left behind.
        mendova::resetGlobalsToInitialValues();
        mendova::GameSession s(engine::PlatformServices::headless(), 77);
        s.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        s.rendererInit(1024, 768);
        std::ostringstream out;
        mendova::ScriptDriver driver(s, out);
        std::istringstream in(script);
        ASSERT_TRUE(driver.run(in));
        end = out.str();
    }
    // Two empty outputs would also compare equal, so the test first makes sure that there is
    // something to compare.
    EXPECT_FALSE(ends[0].empty());
    // Comparing hashes keeps a failure message down to two numbers instead of two complete dumps.
    EXPECT_EQ(std::hash<std::string>{}(ends[0]), std::hash<std::string>{}(ends[1]));
}

class ParticleFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(ParticleFiles, EveryGeneratedEffectLoadsWithItsTexture) {
    mendova::GameSession s(engine::PlatformServices::headless(), 1);
    s.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    // Declared after the session, so it is destroyed first, while the session still exists. The
    // effect created below is not released by hand.
    engine::AutoreleasePool pool;
    engine::ParticleSystem* effect = engine::ParticleSystem::create(GetParam());
    ASSERT_NE(effect, nullptr) << GetParam();
    EXPECT_NE(effect->texture(), nullptr) << GetParam();
    // A file could load and still describe an effect that emits nothing, so the particle count is
    // checked as well.
    EXPECT_GT(effect->totalParticles(), 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Assets, ParticleFiles,
                         ::testing::Values("Stomuch_Level_Complete.plist",
                                           "Cavitiy_Find_Particals.plist", "Shower_Particle.plist",
                                           "swim_Particle.plist"));

} // namespace
