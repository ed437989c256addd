// The game's screen-view hits through the real HTTP client, to a loopback server that stands in
// for the analytics host (the URL the game builds is unchanged; curl connects elsewhere).
#include "AppGlobals.h"
#include "GameSession.h"
#include "LoopbackHttpServer.h"

#include "engine/base/Log.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

const std::string kHost = MENDOVA_TEST_ANALYTICS_HOST;

// Each test first sets up its server or refusing port, then calls start() with that port, and only
// then drives the game with taps and frames.
class GameHits : public ::testing::Test {
protected:
    void start(std::uint16_t port) {
        // The globals outlive a session, so values left by an earlier test in this process must go
        // before the new game starts.
        mendova::resetGlobalsToInitialValues();
        engine::CurlHttpOptions options;
        const std::string hostOnly = kHost.substr(0, kHost.find(':'));
        // A configured "host:8080" splits into "host" and "8080"; a bare "host" gets port 80, the
        // HTTP default.
        const std::string hostPort =
            kHost.find(':') == std::string::npos ? "80" : kHost.substr(kHost.find(':') + 1);
        // curl applies this entry only when host and port both match those of the URL. It changes
        // where the connection goes, not the Host header, which the first test compares with
        // kHost.
        options.connectTo = {hostOnly + ":" + hostPort + ":127.0.0.1:" + std::to_string(port)};
        options.connectTimeout = std::chrono::milliseconds(2000);
        options.totalTimeout = std::chrono::milliseconds(4000);
        engine::PlatformServices platform = engine::PlatformServices::headless();
        platform.http = std::make_unique<engine::CurlHttpClient>(options);
        session = std::make_unique<mendova::GameSession>(std::move(platform), 1);
        // The search paths are set before rendererInit and the first frame, so that assets loaded
        // from then on are found.
        session->runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        session->rendererInit(1024, 768);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            session->renderFrame(1.0f / 60.0f);
    }
    void tap(float x, float y) {
        // Callers give design coordinates, but the session takes view coordinates. A frame runs
        // after the press and another after the release, so the game handles them in separate
        // steps.
        const auto p = session->runtime().sharedView().designToView({x, y});
        session->touchesBegin({0}, {p});
        frames(1);
        session->touchesEnd({0}, {p});
        frames(1);
    }
    // Steps frames (bounded) until the log holds `count` lines with `fragment`.
    bool framesUntil(const std::string& fragment, std::size_t count) {
        // The sleep gives the network thread real time, since frames alone pass far faster than
        // their nominal 1/60 s. 2000 rounds of 2 ms allow at least 4 s, as long as the client's
        // total timeout.
        for (int i = 0; i < 2000 && log.count(fragment) < count; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return log.count(fragment) >= count;
    }
    void openHelp() {
        tap(538, 203);
        // 400 frames of 1/60 s are about 6.7 s of game time; the second tap must come after them.
        frames(400); // the main menu's intro
        tap(928, 578);
    }
    // Declared before the session and so destroyed after it, which lets it capture what the
    // session logs while closing.
    engine::LogCapture log;
    std::unique_ptr<mendova::GameSession> session;
};

TEST_F(GameHits, MainMenuThenHelpReachTheServerInOrderWithTheExactUrls) {
    net_test::LoopbackHttpServer server({200, "ok", false});
    start(server.port());
    openHelp();
    ASSERT_TRUE(framesUntil("Success. Thank You", 2));
    const auto lines = server.requestLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string common =
        "GET /collect?v=1&ul=en-us&t=appview&sr=1024x768&an=Mendova&a=448166238&tid=";
    // rfind with position 0 matches only at the start, so this is a prefix test. The prefix stops
    // at "tid=", leaving the tracking id unchecked.
    EXPECT_EQ(lines[0].rfind(common, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("&cd=Helloworld&qt=2500&z=185 HTTP/1.1"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("&cd=HelpScreen&qt=2500&z=185 HTTP/1.1"), std::string::npos)
        << lines[1];
    for (const std::string& host : server.hosts())
        EXPECT_EQ(host, kHost);
    // The session is a fixture member and would outlive the local server, so it is ended here
    // while the server still exists.
    session.reset();
}

TEST_F(GameHits, WithNoServerTheGameGoesOnAndOnlyTheLogSaysSo) {
    net_test::RefusingPort refusing;
    start(refusing.port());
    openHelp();
    // Two failures are expected, one for each screen's hit.
    ASSERT_TRUE(framesUntil("response failed", 2));
    EXPECT_TRUE(log.contains("error buffer: "));
    session.reset();
}

TEST_F(GameHits, AServerThatNeverAnswersDoesNotHoldUpTheGame) {
    net_test::LoopbackHttpServer server({200, "", true});
    start(server.port());
    openHelp();
    // The whole intro and the help screen ran while both hits hang.
    EXPECT_EQ(log.count("completed"), 0u);
    frames(60);
    EXPECT_EQ(log.count("completed"), 0u);
    session.reset(); // returns without waiting for the server
}

} // namespace
