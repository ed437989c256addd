/*
 * Gives each test its own engine runtime and moves it only when told: time passes through
 * frames(), wait() and tap(), which step the director by 1/60 s. Touches enter in design
 * coordinates and are converted by the view before the director sees them.
 */
#include "support/EngineFixture.h"

#include <cmath>

namespace testing_support {

EngineTest::EngineTest() : m_runtime(std::make_unique<engine::Runtime>()) {
    engine::View& view = m_runtime->sharedView();
    view.setFrameSize(1024, 768);
    view.setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    m_runtime->director().setOpenGLView(&view);
}

EngineTest::~EngineTest() = default;

engine::RecordingAudioEngine& EngineTest::audio() {
    // The reference cast throws std::bad_cast if the runtime holds another kind of service.
    return dynamic_cast<engine::RecordingAudioEngine&>(m_runtime->audio());
}
engine::RecordingHostCalls& EngineTest::hostCalls() {
    return dynamic_cast<engine::RecordingHostCalls&>(m_runtime->hostCalls());
}
engine::RecordingHttpClient& EngineTest::http() {
    return dynamic_cast<engine::RecordingHttpClient&>(m_runtime->http());
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i)
        director().mainLoop(1.0f / 60.0f);
}

void EngineTest::wait(double seconds) {
    // Rounding keeps a product just under a whole number from losing a frame: 0.1 s gives 6
    // frames.
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

namespace {
engine::Vec2 toPixels(engine::Runtime& rt, float x, float y) {
    return rt.sharedView().designToView({x, y});
}
} // namespace

void EngineTest::touchDown(float x, float y, int id) {
    director().touches(engine::TouchPhase::Began, {id}, {toPixels(*m_runtime, x, y)});
}
void EngineTest::touchMove(float x, float y, int id) {
    director().touches(engine::TouchPhase::Moved, {id}, {toPixels(*m_runtime, x, y)});
}
void EngineTest::touchUp(float x, float y, int id) {
    director().touches(engine::TouchPhase::Ended, {id}, {toPixels(*m_runtime, x, y)});
}
void EngineTest::tap(float x, float y, int id) {
    touchDown(x, y, id);
    // The touch is held for one frame, so a tap costs two frames.
    frames(1);
    touchUp(x, y, id);
    frames(1);
}

} // namespace testing_support
