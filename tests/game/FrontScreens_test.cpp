/*
 * Takes the player's way from the splash through the main menu to the help pages with touches,
 * back keys and waits, then checks the scene stack, the globals, the host calls, the sound and the
 * hits sent. Tests on the shared fixture start at the splash; the others go on with toMainMenu()
 * and wait out the intro before they tap its buttons. The last test builds a session of its own,
 * because its search path must be empty before the renderer starts.
 */
#include "AppGlobals.h"
#include "HelloWorld.h"
#include "HelpScreen.h"
#include "SplashActivity.h"
#include "support/GameFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>

using namespace engine;
using testing_support::GameTest;
using testing_support::named;

namespace {

class FrontScreens : public GameTest {};

TEST_F(FrontScreens, FreshStartShowsTheSplashWithSoundOnAtTheDesignResolution) {
    EXPECT_EQ(stack(), (std::vector<std::string>{"SplashActivity"}));
    EXPECT_EQ(check, 1);
    EXPECT_EQ(director().getWinSize(), (Size{1024, 768}));
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    // The whole list is compared, so one more host call during the start would fail this.
    EXPECT_EQ(host().methods(), (std::vector<std::string>{"hideMore"}));
    EXPECT_TRUE(http().urls().empty()); // the splash sends no hit
}

TEST_F(FrontScreens, SplashCountsOnlyTheEndPointOfATouch) {
    down(100, 100);
    frames(1);
    up(100, 100);
    frames(1);
    EXPECT_EQ(running(), "SplashActivity");
    EXPECT_TRUE(log.contains("ccp(POSX*100,POSY*100)"));
    // Had the starting point counted as well, this touch would leave the splash in place.
    down(100, 100); // begins off the play sprite, ends on it
    frames(1);
    up(538, 203);
    frames(1);
    EXPECT_EQ(running(), "HelloWorld");
    EXPECT_TRUE(log.contains("method called"));
}

TEST_F(FrontScreens, BackKeyOnSplashAndMainMenuGoesToTheHost) {
    // Drops the calls recorded so far, such as hideMore from the start, so that the list below
    // holds only what the back key caused.
    host().takeCalls();
    back();
    EXPECT_EQ(host().methods(), (std::vector<std::string>{"getInstance"}));
    EXPECT_TRUE(log.contains("Open Web View......"));
    EXPECT_TRUE(log.contains("Back Key Click"));
    toMainMenu();
    // Opening the menu has made host calls of its own, which must go before the key is tested
    // again.
    host().takeCalls();
    back();
    EXPECT_EQ(host().methods(), (std::vector<std::string>{"getInstance"}));
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(FrontScreens, MainMenuResetsTheHospitalAndAsksForPopup) {
    // Two entries are dirtied to show how far the reset reaches: 2 is cleared and 7 is not.
    char_gl[2] = char_gl[7] = true;
    hospital::bedPatient[2] = 1;
    place3 = true;
    CharacterSelGlobal = 3;
    toMainMenu();
    EXPECT_EQ(CharacterSelGlobal, 0);
    EXPECT_EQ(chardispDoor, 4);
    EXPECT_EQ(charCount, 1);
    EXPECT_FALSE(char_gl[2]);
    EXPECT_TRUE(char_gl[7]); // the last entry is left
    EXPECT_FALSE(room2_bed_1);
    EXPECT_FALSE(place3);
    // The first call dates from the splash, as nothing has emptied the record since; the other two
    // come with the menu.
    EXPECT_EQ(host().methods(),
              (std::vector<std::string>{"hideMore", "showMore", "mainScreenTrue"}));
    EXPECT_EQ(audio().effectCount("ambulance2.mp3"), 1u);
    EXPECT_EQ(audio().music(), "main screen.mp3");
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.3f);
}

TEST_F(FrontScreens, MainMenuWithSoundOffStartsNoMusic) {
    check = 0;
    toMainMenu();
    EXPECT_EQ(audio().music(), "");
    auto* menu = layer<HelloWorld>();
    ASSERT_NE(menu, nullptr);
    frames(1);
    // The sound button shows the off picture; turning sound on sets volumes but starts no music.
    wait(6.5);
    tap(75, 575);
    EXPECT_EQ(check, 1);
    EXPECT_EQ(audio().music(), "");
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
}

TEST_F(FrontScreens, PlayButtonIsOutOfReachUntilTheIntroBringsIt) {
    toMainMenu();
    wait(5.3);
    // The same point is tapped twice, so only the time differs: the button has not arrived after
    // 5.3 s but is there about 0.2 s later.
    tap(705, 145);
    EXPECT_EQ(running(), "HelloWorld");
    wait(0.2);
    tap(705, 145);
    EXPECT_EQ(running(), "WelcomeScreen");
}

TEST_F(FrontScreens, IntroTimeline) {
    toMainMenu();
    auto* menu = layer<HelloWorld>();
    ASSERT_NE(menu, nullptr);
    const auto& children = menu->getChildren();
    // Found by its place in the child list, not by a name, so a node put in front of it would
    // break this test.
    Node* container = children[0];
    EXPECT_FLOAT_EQ(container->getScaleX(), 0.5f);
    wait(2.0);
    EXPECT_FLOAT_EQ(container->getScaleX(), 0.5f); // no zoom before 2.3 s
    // About 3.4 s in all, when the zoom from 0.5 has ended at a different scale for width and
    // height.
    wait(1.4);
    EXPECT_FLOAT_EQ(container->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(container->getScaleY(), 1.1f);
    wait(3.0); // past 6.4 s: every slide has ended
    EXPECT_FALSE(log.contains("missing asset"));
}

TEST_F(FrontScreens, MoreButtonReactsButDoesNothing) {
    toMainMenu();
    wait(6.5);
    tap(75, 395);
    EXPECT_EQ(running(), "HelloWorld");
}

struct HelpCase {
    const char* name;
    std::vector<Vec2> taps; // on the arrows
    const char* image;      // the page shown
    // Expected opacities of the two arrows: 255 for one that can turn the page, 155 for one at its
    // end.
    int next, prev;
};

class HelpPages : public FrontScreens, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpPages, ArrowsTurnPagesAndDimAtTheEnds) {
    const HelpCase& c = GetParam();
    toMainMenu();
    wait(6.5);
    tap(928, 578);
    ASSERT_EQ(running(), "HelpScreen");
    for (Vec2 p : c.taps)
        tap(p.x, p.y);
    auto* help = layer<HelpScreen>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(named(*help, "page")->imageName(), c.image) << c.name;
    EXPECT_EQ(named(*help, "next")->getOpacity(), c.next) << c.name;
    EXPECT_EQ(named(*help, "prev")->getOpacity(), c.prev) << c.name;
}

constexpr Vec2 kNext{975, 300};
constexpr Vec2 kPrev{50, 300};
// There are three pages and no wrapping. Three taps on next go 2, 3, 3 and dim next; next, next,
// prev go 2, 3, 2 and leave both arrows bright.
INSTANTIATE_TEST_SUITE_P(
    Pages, HelpPages,
    ::testing::Values(HelpCase{"first", {}, "help_main_1.png", 255, 155},
                      HelpCase{"second", {kNext}, "help_main_2.png", 255, 255},
                      HelpCase{"last stays", {kNext, kNext, kNext}, "help_main_3.png", 155, 255},
                      HelpCase{"first stays", {kPrev, kPrev}, "help_main_1.png", 255, 155},
                      HelpCase{"back one", {kNext, kNext, kPrev}, "help_main_2.png", 255, 255}));

TEST_F(FrontScreens, HelpSendsItsHitAfterTheMainMenusAndLeavesByCloseOrBack) {
    toMainMenu();
    wait(6.5);
    tap(928, 578);
    // A copy taken during the first visit, so the second visit below cannot change the count. The
    // "&" in the searches makes the whole screen name match.
    const auto urls = http().urls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0].find("cd=Helloworld&"), std::string::npos);
    EXPECT_NE(urls[1].find("cd=HelpScreen&"), std::string::npos);
    tap(960, 600);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HelloWorld"}));
    wait(6.5);
    tap(928, 578);
    back();
    EXPECT_EQ(stack(), (std::vector<std::string>{"HelloWorld"}));
}

// Without any art every sprite has an empty box: a tap on where a button would be is no press.
TEST(FrontScreensWithoutArt, TapsOnPicturelessButtonsDoNothing) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / "mendova-no-art-front-screens";
    // Does not mind a directory that is already there, as after a run that stopped at the ASSERT
    // below.
    std::filesystem::create_directories(empty);
    mendova::resetGlobalsToInitialValues();
    // Declared before the session so that it catches the messages of the start and outlives the
    // session.
    engine::LogCapture log;
    mendova::GameSession session(engine::PlatformServices::headless(), 1);
    // Has to come before rendererInit(), so that the first scene already finds no pictures.
    session.runtime().resources().setSearchPaths({empty.string()});
    session.rendererInit(1024, 768);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            session.renderFrame(1.0f / 60.0f);
    };
    const auto tap = [&](float x, float y) {
        // Points are given in design coordinates, while the session takes them in view
        // coordinates.
        const std::vector<Vec2> at{session.runtime().sharedView().designToView({x, y})};
        session.touchesBegin({0}, at);
        frames(1);
        session.touchesEnd({0}, at);
        frames(1);
    };
    // Asks the director afresh at each call, since the scene is replaced halfway through.
    const auto runningLayer = [&] {
        return session.runtime().director().getRunningScene()->getChildren().front();
    };
    frames(1);
    // Proves that art is really missing; with pictures found, the taps below would test something
    // else.
    ASSERT_TRUE(log.contains("missing asset"));
    tap(538, 203); // the splash's play sprite
    EXPECT_NE(dynamic_cast<SplashActivity*>(runningLayer()), nullptr);
    // Replaced directly, because without its picture the play sprite cannot lead to the menu.
    session.runtime().director().replaceScene(HelloWorld::scene());
    frames(60 * 7); // past the intro
    tap(705, 145);  // the main menu's play item
    EXPECT_NE(dynamic_cast<HelloWorld*>(runningLayer()), nullptr);
    std::filesystem::remove_all(empty);
}

} // namespace
