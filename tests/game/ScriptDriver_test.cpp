#include "AppGlobals.h"
#include "GameSession.h"
#include "ScriptDriver.h"

#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() {
        mendova::resetGlobalsToInitialValues();
        session.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        session.rendererInit(1024, 768);
    }
    bool run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in);
    }
    std::vector<std::string> dumps() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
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
    const std::string& first = lines[0];
    EXPECT_NE(first.find("\"stack\":[\"HelloWorld\"]"), std::string::npos);
    EXPECT_NE(first.find("\"running\":\"HelloWorld\""), std::string::npos);
    EXPECT_NE(first.find("\"image\":\"main_bg.jpg\""), std::string::npos);
    EXPECT_NE(first.find("\"host\":[\"com/tolvane/mendova/MendovaActivity.hideMore"),
              std::string::npos);
    EXPECT_NE(first.find("playEffect ambulance2.mp3 once #1"), std::string::npos);
    EXPECT_NE(first.find("cd=Helloworld"), std::string::npos);
    EXPECT_NE(first.find("\"globals\":{\"check\":1,"), std::string::npos);
    EXPECT_NE(first.find("\"box\":["), std::string::npos);
    for (const char* field :
         {"\"time\":", "\"nodes\":", "\"audio\":", "\"analytics\":", "\"log\":", "\"scaleX\":",
          "\"rotation\":", "\"opacity\":", "\"visible\":", "\"z\":", "\"tag\":", "\"children\":"})
        EXPECT_NE(first.find(field), std::string::npos) << field;
    // The lobby's back key leads to a new main menu; events are those since the last dump.
    const std::string& second = lines[1];
    EXPECT_NE(second.find("\"running\":\"HelloWorld\""), std::string::npos);
    EXPECT_NE(second.find("cd=Welcome_Screen"), std::string::npos);
    EXPECT_EQ(second.find("hideMore"), std::string::npos);
}

TEST_F(ScriptDriverTest, TheDumpShowsNodeNames) {
    ASSERT_TRUE(run("frames 1\n"));
    engine::Scene* scene = session.runtime().director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    scene->getChildren().front()->setName("splash \"layer\"");
    ASSERT_TRUE(run("dump\n"));
    EXPECT_NE(out.str().find("\"type\":\"SplashActivity\",\"name\":\"splash \\\"layer\\\"\""),
              std::string::npos)
        << out.str().substr(0, 300);
    EXPECT_EQ(out.str().find("\"name\":\"\""), std::string::npos); // unnamed nodes carry none
}

TEST_F(ScriptDriverTest, HostNoticesAndLifecycle) {
    ASSERT_TRUE(run("banner 91\nadavailable\nvideoshown\nbackground\nforeground\nsurface 800 "
                    "600\ndrag 10 10 20 20 3\ndump\n"));
    EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
    const auto settings = session.runtime().settings().getBool("isAdColonyAdAvailable");
    ASSERT_TRUE(settings.has_value());
    EXPECT_FALSE(*settings);
    const auto& shown =
        dynamic_cast<engine::RecordingMessageBox&>(session.runtime().messageBox()).shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "AdColony ad Available");
    EXPECT_EQ(shown[1].title, "AdColony Video Compelte");
    EXPECT_NE(out.str().find("\"log\":[\"91 View Scale\""), std::string::npos);
}

TEST_F(ScriptDriverTest, ABadLineStopsTheScript) {
    EXPECT_FALSE(run("wait 1\njump 3 4\ndump\n"));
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
    testing::internal::CaptureStderr();
    const bool ran = run("frames 1\n" + bad + "\ndump\n");
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(out.str().empty()) << "the lines after the bad one ran";
    EXPECT_NE(message.find("script line 2: "), std::string::npos) << message;
    EXPECT_NE(message.find(bad), std::string::npos) << message;
}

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
    EXPECT_TRUE(run("wait 0\nwait 0.25\nframes 0\nrandom 0 4294967295\ndrag 1 2 3 4 1\n"
                    "tap -5 800\nsurface 1 1\nsurface 1024 768\nbanner\nbanner 91 px\n"));
}

TEST_F(ScriptDriverTest, TheDumpCarriesTheSeed) {
    ASSERT_TRUE(run("dump\n"));
    EXPECT_NE(out.str().find(",\"seed\":1,"), std::string::npos) << out.str();
}

TEST_F(ScriptDriverTest, AFrameLimitStopsLongScripts) {
    driver.setFrameLimit(30);
    EXPECT_FALSE(run("wait 3600\n"));
    EXPECT_EQ(driver.frameCount(), 30u);
    EXPECT_FALSE(run("drag 10 10 20 20 1000\n"));
    EXPECT_EQ(driver.frameCount(), 30u);
}

TEST_F(ScriptDriverTest, ExactReplayCommands) {
    ASSERT_TRUE(run("finger down 0 538 565 1 10 10\nframes 1\nfinger up 0 538 565 1 10 10\n"
                    "frames 1\nresize 1280 800\nseed 3\nhash\n"));
    EXPECT_EQ(session.runtime().director().getRunningScene()->getChildren().front()->typeName(),
              std::string("HelloWorld")); // the two-finger set tapped the play sprite
    EXPECT_NE(out.str().find("{\"frame\":2,\"hash\":\""), std::string::npos) << out.str();
    EXPECT_FLOAT_EQ(session.runtime().sharedView().designToView({1024, 0}).x, 1280.0f);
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
    EXPECT_FALSE(ends[0].empty());
    EXPECT_EQ(std::hash<std::string>{}(ends[0]), std::hash<std::string>{}(ends[1]));
}

class ParticleFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(ParticleFiles, EveryGeneratedEffectLoadsWithItsTexture) {
    mendova::GameSession s(engine::PlatformServices::headless(), 1);
    s.runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    engine::AutoreleasePool pool;
    engine::ParticleSystem* effect = engine::ParticleSystem::create(GetParam());
    ASSERT_NE(effect, nullptr) << GetParam();
    EXPECT_NE(effect->texture(), nullptr) << GetParam();
    EXPECT_GT(effect->totalParticles(), 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Assets, ParticleFiles,
                         ::testing::Values("Stomuch_Level_Complete.plist",
                                           "Cavitiy_Find_Particals.plist", "Shower_Particle.plist",
                                           "swim_Particle.plist"));

} // namespace
