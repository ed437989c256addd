#include "support/GameFixture.h"

#include "AppGlobals.h"
#include "BloodPressureView.h"

#include "engine/nodes/Layer.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

namespace testing_support {

GameTest::GameTest(int surfaceWidth, int surfaceHeight)
    : GameTest(engine::PlatformServices::headless(), surfaceWidth, surfaceHeight) {}

GameTest::GameTest(engine::PlatformServices platform, int surfaceWidth, int surfaceHeight) {
    mendova::resetGlobalsToInitialValues();
    m_session = std::make_unique<mendova::GameSession>(std::move(platform), 1);
    rt().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    m_session->rendererInit(surfaceWidth, surfaceHeight);
    frames(1);
}

GameTest::~GameTest() {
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
    for (int i = 0; i < n; ++i)
        m_session->renderFrame(1.0f / 60.0f);
}

void GameTest::wait(double seconds) {
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

namespace {
std::vector<engine::Vec2> at(engine::Runtime& rt, float x, float y) {
    return {rt.sharedView().designToView({x, y})};
}
} // namespace

void GameTest::down(float x, float y) {
    m_session->touchesBegin({0}, at(rt(), x, y));
}
void GameTest::move(float x, float y) {
    m_session->touchesMove({0}, at(rt(), x, y));
}
void GameTest::up(float x, float y) {
    m_session->touchesEnd({0}, at(rt(), x, y));
}

void GameTest::tap(float x, float y) {
    down(x, y);
    frames(1);
    up(x, y);
    frames(1);
}

void GameTest::drag(float x1, float y1, float x2, float y2, int steps) {
    down(x1, y1);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        frames(1);
    }
    up(x2, y2);
    frames(1);
}

void GameTest::back() {
    m_session->backKey();
    frames(1);
}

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
    wait(6.5);
    tap(705, 145);
    ASSERT_EQ(running(), "WelcomeScreen");
}

void GameTest::pushBloodPressure(int character) {
    CharacterSelGlobal = character;
    director().pushScene(BloodPressureView::scene());
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Rect box =
        node.nodeToWorldTransform().applyToRect({{0, 0}, node.getContentSize()});
    return box.center();
}

} // namespace testing_support
