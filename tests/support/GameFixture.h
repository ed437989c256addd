#pragma once

#include "GameSession.h"
#include "ScriptDriver.h"
#include "support/NamedNodes.h"

#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

namespace testing_support {

// The whole game, headless, on the generated assets: started as the host starts it (surface
// 1024 x 768 unless a test says otherwise) and stepped with a 1/60 s clock. Every test fails
// if an asset was missing. Input goes in through the script driver's own steps, so a test
// plays the game exactly as a script does.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(int surfaceWidth = 1024, int surfaceHeight = 768);
    // The same on other platform services (a real render device, say).
    GameTest(engine::PlatformServices platform, int surfaceWidth, int surfaceHeight);
    ~GameTest() override;

    mendova::GameSession& session() { return *m_session; }
    engine::Runtime& rt() { return m_session->runtime(); }
    engine::Director& director() { return rt().director(); }
    engine::RecordingAudioEngine& audio();
    engine::RecordingHostCalls& host();
    engine::RecordingHttpClient& http();

    void frames(int n);
    void wait(double seconds);
    // Touches at design points (converted to surface pixels).
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps = 10);
    // The back key, then one frame for the scene change.
    void back();

    // Runs frames until `screen` is the running scene (at most `limit`); returns how many ran.
    int framesUntilRunning(const std::string& screen, int limit = 600);
    // Class names of the scenes' layers, bottom first, and of the running one.
    std::vector<std::string> stack();
    std::string running();
    // The running scene's layer as T (null if it is another class).
    template <class T> T* layer();
    // The running scene; find its nodes with named(runningScene(), ...).
    engine::Scene& runningScene();
    // Whether the running scene's menu panel is open: its home button is in sight (closed, the
    // panel keeps it beyond the left edge).
    bool panelInSight();
    // Pushes a blood-pressure treatment of `character` over the running scene.
    void pushBloodPressure(int character = 1);
    // From the splash to the main menu, and on to the lobby after the intro.
    void toMainMenu();
    void toLobby();

    engine::LogCapture log;

private:
    std::unique_ptr<mendova::GameSession> m_session;
    std::ostringstream m_driverOut;
    std::unique_ptr<mendova::ScriptDriver> m_driver;
};

// The centre of a node's box in scene coordinates.
engine::Vec2 centreOf(const engine::Node& node);

template <class T> T* GameTest::layer() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

} // namespace testing_support
