/*
 * Runs the whole game with touches, session calls and AndroidJNI calls, and checks what goes on
 * around the single scenes: background and foreground, a stretched screen, the banner shrink,
 * sound, leaving a screen and analytics hits. Results are read from the scene stack, node scales,
 * audio volumes, globals and the log. The global check holds the sound flag, while ScalePixels and
 * IsScaleWithAnimation carry a banner request to the scenes. A pushed or replaced scene is looked
 * up only after a frame has run.
 */
#include "AndroidJNI.h"
#include "AppGlobals.h"
#include "BloodPressureView.h"
#include "GoogleAnalytics.h"
#include "HelloWorld.h"
#include "SplashActivity.h"
#include "WelcomeScreen.h"
#include "support/GameFixture.h"

#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using testing_support::GameTest;

namespace {

class AppShell : public GameTest {};

struct VolumeCase {
    const char* name;
    int sound;
    float music, effects;
};

class Lifecycle : public AppShell, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(Lifecycle, BackgroundSilencesAndForegroundRestoresBySoundFlag) {
    const VolumeCase& c = GetParam();
    check = c.sound;
    session().didEnterBackground();
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
    EXPECT_FALSE(audio().musicPaused()); // the music goes on silently
    EXPECT_FALSE(director().isAnimating());
    const double before = director().totalTime();
    frames(30);
    EXPECT_EQ(director().totalTime(), before);
    // Nothing but the flag was set before, so the volumes after the return come from check: 1
    // gives 0.3 and 1.0, 0 keeps both at 0.
    session().willEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.music) << c.name;
    EXPECT_FLOAT_EQ(audio().effectsVolume(), c.effects) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sound, Lifecycle,
                         ::testing::Values(VolumeCase{"on", 1, 0.3f, 1.0f},
                                           VolumeCase{"off", 0, 0.0f, 0.0f}));

TEST_F(AppShell, ASecondNativeInitRestoresRenderingOnly) {
    toMainMenu();
    wait(1.0);
    auto* menu = layer<HelloWorld>();
    const auto stackBefore = stack();
    const int door = chardispDoor;
    std::size_t notices = 0;
    // The observer writes to a local by reference, so it has to be removed under the same key
    // before the test returns.
    rt().notifications().addObserver(this, "event_come_to_foreground", [&](Ref*) { ++notices; });
    auto& device = dynamic_cast<RecordingRenderDevice&>(rt().renderDevice());
    const std::size_t resets = device.resets();
    // The size differs from the 1024x768 in use, so the frame size check below would notice if
    // this call applied it.
    session().rendererInit(800, 600);
    EXPECT_EQ(device.resets(), resets + 1);
    EXPECT_EQ(notices, 1u);
    EXPECT_EQ(stack(), stackBefore);
    EXPECT_EQ(layer<HelloWorld>(), menu);
    EXPECT_EQ(chardispDoor, door);
    EXPECT_EQ(rt().sharedView().getFrameSize(), (Size{1024, 768}));
    // The intro's timers go on: the buttons still arrive at 5.4 s.
    wait(5.0);
    // One second before the second init and five after it make 6.0 s, past 5.4 s. Had the init
    // restarted the timers, only 5.0 s would count and the tap would find no button.
    tap(705, 145);
    EXPECT_EQ(running(), "WelcomeScreen");
    rt().notifications().removeAllObservers(this);
}

class StretchedScreen : public GameTest {
protected:
    StretchedScreen() : GameTest(1280, 800) {}
};

// The axes stretch separately: 1280 / 1024 = 1.25 and 800 / 768 = 1.0417. Pixels count from the
// top but design points from the bottom, so y = 203 becomes (768 - 203) * 1.0417 = 588.5, and x =
// 538 becomes 672.5.
TEST_F(StretchedScreen, DesignAreaFillsA1280x800ScreenAndTouchesMapBack) {
    EXPECT_EQ(director().getWinSize(), (Size{1024, 768}));
    EXPECT_FLOAT_EQ(rt().sharedView().getScaleX(), 1.25f);
    EXPECT_NEAR(rt().sharedView().getScaleY(), 800.0 / 768.0, 1e-6);
    // The play sprite's centre (538, 203) is pixel (672.5, 588.5) on this screen.
    session().touchesBegin({0}, {{672.5f, 588.5f}});
    frames(1);
    session().touchesEnd({0}, {{672.5f, 588.5f}});
    frames(1);
    EXPECT_EQ(running(), "HelloWorld");
    EXPECT_NE(http().urls().front().find("&sr=1024x768&"), std::string::npos);
}

// --- banner shrink ---------------------------------------------------------------------------

struct BannerCase {
    const char* text;
    float scale;
};

class BannerShrink : public AppShell, public ::testing::WithParamInterface<BannerCase> {};

// The banner value only leaves a request; the running scene picks it up in the next frame, clears
// IsScaleWithAnimation and shrinks its height alone.
TEST_P(BannerShrink, RunningSceneShrinksOverHalfASecondWithItsBottomKept) {
    const BannerCase& c = GetParam();
    toMainMenu();
    frames(1);
    AndroidJNI::ScaleMyView(c.text);
    frames(1);
    auto* menu = layer<HelloWorld>();
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_GT(menu->getScaleY(), c.scale - 1e-4f);
    wait(0.5);
    EXPECT_FLOAT_EQ(menu->getScaleY(), c.scale) << c.text;
    EXPECT_FLOAT_EQ(menu->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(menu->convertToWorldSpace({0, 0}).y, 0.0f);
    // A scene made afterwards starts shrunk at once.
    pushBloodPressure();
    frames(1);
    EXPECT_FLOAT_EQ(layer<BloodPressureView>()->getScaleY(), c.scale);
}

// "101" keeps the whole height; "91" keeps 90 %; ScalePixels 89.7 would keep 89 %.
INSTANTIATE_TEST_SUITE_P(Values, BannerShrink,
                         ::testing::Values(BannerCase{"101", 1.0f}, BannerCase{"91", 0.9f},
                                           BannerCase{"91 px", 0.9f}));

TEST_F(AppShell, BannerRuleTruncatesThePercentage) {
    const std::pair<float, float> cases[] = {
        {100.0f, 1.0f}, {90.0f, 0.9f}, {89.7f, 0.89f}, {-89.7f, 0.89f}};
    for (auto [pixels, expected] : cases) {
        ScalePixels = pixels;
        EXPECT_FLOAT_EQ(bannerScale(), expected) << pixels;
    }
}

TEST_F(AppShell, BannerValuesThatLeaveTooLittleHeightOrTooMuchChangeNothing) {
    // The text's number less one is the percentage kept, and 50 to 100 is the range taken: 51
    // gives 50, while 50 would give 49 and 102 would give 101. Text without a number is refused as
    // well.
    for (const char* text :
         {"0", "1", "2", "50", "-50", "102", "abc", "", "99999999999999999999999"}) {
        AndroidJNI::ScaleMyView(text);
        EXPECT_FALSE(IsScaleWithAnimation) << text;
        EXPECT_FLOAT_EQ(ScalePixels, 100.0f) << text;
    }
    EXPECT_TRUE(log.contains("banner value \"0\" ignored"));
    EXPECT_TRUE(log.contains("banner value \"2\" ignored"));
    AndroidJNI::ScaleMyView("51"); // the scene keeps half its height
    EXPECT_FLOAT_EQ(ScalePixels, 50.0f);
    EXPECT_TRUE(log.contains("51 View Scale"));
    EXPECT_EQ(AndroidJNI::leadingInteger("  42abc"), 42);
    // A number too long for an integer must still read as more than 101, as a wrapped value could
    // land between 51 and 101 and be accepted.
    EXPECT_EQ(AndroidJNI::leadingInteger("99999999999999999999999") > 101, true);
}

TEST_F(AppShell, AShrinkWhileATreatmentCoversTheLobbyReachesTheTreatmentOnly) {
    toLobby();
    auto* lobby = layer<WelcomeScreen>();
    pushBloodPressure();
    frames(1);
    AndroidJNI::ScaleMyView("91");
    wait(0.6);
    EXPECT_FLOAT_EQ(layer<BloodPressureView>()->getScaleY(), 0.9f);
    // The treatment has used up the request, so the uncovered lobby finds none and keeps its full
    // height.
    director().popScene();
    wait(0.6);
    EXPECT_FLOAT_EQ(lobby->getScaleY(), 1.0f);
}

TEST_F(AppShell, SplashAppliesAnEarlierShrinkWithTheAnimation) {
    director().replaceAllScenes(Scene::create()); // nothing polls for the banner now
    frames(1);
    // The plain scene leaves the request pending, so the splash made next starts at full height
    // and shrinks with the animation instead of starting shrunk.
    AndroidJNI::ScaleMyView("91");
    director().replaceAllScenes(SplashActivity::scene());
    frames(1);
    auto* splash = layer<SplashActivity>();
    EXPECT_FLOAT_EQ(splash->getScaleY(), 1.0f);
    wait(0.6);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 0.9f);
    // Hit-tested in its own space: the shrunk play sprite is still where it is drawn.
    tap(538, 203 * 0.9f);
    EXPECT_EQ(running(), "HelloWorld");
}

// --- sound -----------------------------------------------------------------------------------

TEST_F(AppShell, SceneMadeWithSoundOffPausesMusicAndTurningItOnLeavesItPaused) {
    toLobby();
    tap(37, 600); // open the panel
    wait(1.6);
    tap(148, 600); // sound off
    EXPECT_EQ(check, 0);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.0f);
    pushBloodPressure();
    frames(1);
    auto* view = layer<BloodPressureView>();
    EXPECT_TRUE(audio().musicPaused());
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
    // The panel belongs to the scene, so the new one has to be opened and given time before its
    // sound button takes a tap.
    tap(37, 600);
    wait(1.6);
    tap(148, 600); // sound on again: volumes only
    EXPECT_EQ(check, 1);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_TRUE(audio().musicPaused());
    (void)view;
    // The next scene's creation resumes it, with the effect volume of 5.0.
    pushBloodPressure();
    frames(1);
    EXPECT_FALSE(audio().musicPaused());
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 5.0f);
}

TEST_F(AppShell, SoundButtonShowsTheFlag) {
    toLobby();
    check = 0;
    pushBloodPressure();
    frames(1);
    // Looks two levels down, at the children of the layer's children, for a menu item whose image
    // name begins with menu_sound. Without a match the comparison below fails.
    auto findSound = [&]() -> std::string {
        for (Node* n : layer<BloodPressureView>()->getChildren())
            for (Node* c : n->getChildren())
                if (auto* item = dynamic_cast<MenuItemSprite*>(c))
                    if (item->getNormalImage()->imageName().starts_with("menu_sound"))
                        return item->getNormalImage()->imageName();
        return "";
    };
    EXPECT_EQ(findSound(), "menu_sound_off.png");
}

TEST_F(AppShell, HomeButtonLeavesForANewMainMenuWithAnEmptyStack) {
    toLobby();
    pushBloodPressure();
    frames(1);
    tap(37, 600);
    wait(1.6);
    tap(40, 600);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HelloWorld"}));
}

TEST_F(AppShell, BackKeysNeverGrowTheStack) {
    toLobby();
    // Twenty rounds, because a back key that pushed a lobby or left the treatment behind would add
    // a scene each time and show up in the final stack.
    for (int i = 0; i < 20; ++i) {
        pushBloodPressure();
        frames(1);
        back();
    }
    EXPECT_EQ(stack(), (std::vector<std::string>{"WelcomeScreen"}));
}

// --- analytics -------------------------------------------------------------------------------

TEST_F(AppShell, HitUrlIsBuiltExactly) {
    // The whole address is compared, so the order of its parameters counts too. The argument ends
    // up in cd alone, while the tracking id goes into both tid and cid.
    const std::string url = GoogleAnalytics::hitUrl("Xray_Plaster_View");
    EXPECT_EQ(url, "http://" MENDOVA_TEST_ANALYTICS_HOST
                   "/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=Mendova"
                   "&a=448166238&tid=" MENDOVA_TEST_TRACKING_ID
                   "&aid=com.tolvane.mendova&cid=Mendova" MENDOVA_TEST_TRACKING_ID
                   "&_u=.sB&av=23.1&_v=ma1b3&cd=Xray_Plaster_View&qt=2500&z=185");
}

TEST_F(AppShell, AnswersAreLoggedInOrderAndAFailureChangesNothing) {
    toMainMenu();
    frames(1);
    EXPECT_TRUE(log.contains("POST test1 completed"));
    EXPECT_TRUE(log.contains("response code: HTTP Status Code: 0, tag = POST test1"));
    EXPECT_TRUE(log.contains("response failed"));
    EXPECT_TRUE(log.contains("error buffer: no network in headless runs"));
    // Until here requests failed with status 0 and were still logged as completed. Requests
    // answered from now on succeed, which the next screen's hit shows.
    http().setAnswer({true, 200, "ok", ""});
    wait(6.5);
    tap(928, 578);
    frames(1);
    EXPECT_TRUE(log.contains("Success. Thank You"));
    EXPECT_EQ(running(), "HelpScreen");
}

TEST_F(AppShell, AnAnalyticsNodeOutlivesItsSceneUntilItsAnswer) {
    http().setHoldRequests(true);
    toMainMenu();
    wait(6.5);
    tap(928, 578); // the main menu and its analytics node are gone from the stack
    frames(2);
    EXPECT_EQ(http().pending(), 2u);
    log.clear();
    http().setHoldRequests(false);
    // One frame delivers both held answers, though the main menu has left the stack; its analytics
    // node has to live until then to log its own.
    frames(1);
    EXPECT_EQ(log.count("POST test1 completed"), 2u);
}

} // namespace
