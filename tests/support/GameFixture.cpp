/*
 * Starts a complete game session for a test and plays it through a ScriptDriver, which carries
 * frames and touches. Navigation helpers build on those steps and check the scene they reach by
 * the type name of its first child. The session owns the runtime, so the service accessors are
 * valid only while it lives. Log lines collected during the run are judged at teardown.
 */
#include "support/GameFixture.h"

#include "AppGlobals.h"
#include "BloodPressureView.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

namespace testing_support {

GameTest::GameTest(int surfaceWidth, int surfaceHeight)
    : GameTest(engine::PlatformServices::headless(), surfaceWidth, surfaceHeight) {}

GameTest::GameTest(engine::PlatformServices platform, int surfaceWidth, int surfaceHeight) {
    // Globals outlive a session, so they are reset before the new one is built; otherwise one
    // test's choices would reach the next.
    mendova::resetGlobalsToInitialValues();
    m_session = std::make_unique<mendova::GameSession>(std::move(platform), 1);
    rt().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    m_driver = std::make_unique<mendova::ScriptDriver>(*m_session, m_driverOut);
    m_session->rendererInit(surfaceWidth, surfaceHeight);
    frames(1);
}

GameTest::~GameTest() {
    // The driver was built on the session, so it goes first. The log is read after both are gone,
    // which includes lines written while they shut down.
    m_driver.reset();
    m_session.reset();
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("missing asset"), std::string::npos) << line;
}

engine::RecordingAudioEngine& GameTest::audio() {
    return dynamic_cast<engine::RecordingAudioEngine&>(rt().audio());
}
engine::RecordingHostCalls& GameTest::host() {
    return dynamic_cast<engine::RecordingHostCalls&>(rt().hostCalls());
}
engine::RecordingHttpClient& GameTest::http() {
    return dynamic_cast<engine::RecordingHttpClient&>(rt().http());
}

void GameTest::frames(int n) {
    m_driver->frames(n);
}

void GameTest::wait(double seconds) {
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

void GameTest::down(float x, float y) {
    m_driver->touch(engine::TouchPhase::Began, x, y);
}
void GameTest::move(float x, float y) {
    m_driver->touch(engine::TouchPhase::Moved, x, y);
}
void GameTest::up(float x, float y) {
    m_driver->touch(engine::TouchPhase::Ended, x, y);
}

void GameTest::tap(float x, float y) {
    m_driver->tap({x, y});
}

void GameTest::drag(float x1, float y1, float x2, float y2, int steps) {
    m_driver->drag({x1, y1}, {x2, y2}, steps);
}

void GameTest::back() {
    m_session->backKey();
    frames(1);
}

// Returns 0 if the screen is already running. A result equal to the limit can mean success on the
// last frame or none at all, so check running() to tell them apart.
int GameTest::framesUntilRunning(const std::string& screen, int limit) {
    int n = 0;
    while (running() != screen && n < limit) {
        frames(1);
        ++n;
    }
    return n;
}

std::vector<std::string> GameTest::stack() {
    std::vector<std::string> names;
    for (engine::Scene* s : director().sceneStack())
        names.emplace_back(s->getChildren().empty() ? "?" : s->getChildren().front()->typeName());
    return names;
}

std::string GameTest::running() {
    engine::Scene* s = director().getRunningScene();
    return s && !s->getChildren().empty() ? s->getChildren().front()->typeName() : "";
}

void GameTest::toMainMenu() {
    tap(538, 203);
    ASSERT_EQ(running(), "HelloWorld");
}

void GameTest::toLobby() {
    toMainMenu();
    // This is 390 frames, run before the tap that leaves the menu.
    wait(6.5);
    tap(705, 145);
    ASSERT_EQ(running(), "WelcomeScreen");
}

void GameTest::pushBloodPressure(int character) {
    // The global is set first so that it already holds the character while scene() runs. No frame
    // is stepped here; that is left to the caller.
    CharacterSelGlobal = character;
    director().pushScene(BloodPressureView::scene());
}

engine::Scene& GameTest::runningScene() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene)
        throw std::runtime_error("no running scene");
    return *scene;
}

bool GameTest::panelInSight() {
    // Throws if the running scene has no such menu item. Only the centre counts, and a centre
    // exactly on the window's edge is still in sight.
    const engine::Vec2 home = centreOf(*named<engine::MenuItemSprite>(runningScene(), "panelHome"));
    const engine::Size window = director().getWinSize();
    return home.x >= 0 && home.x <= window.width && home.y >= 0 && home.y <= window.height;
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Rect box =
        node.nodeToWorldTransform().applyToRect({{0, 0}, node.getContentSize()});
    return box.center();
}

} // namespace testing_support
