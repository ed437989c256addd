/*
 * Turns host events into calls on the engine runtime and the app object. The constructor builds
 * the runtime, but the app exists only after the first rendererInit(), which has to come before
 * frames and touches mean anything. Touches go through one path that pulls the points onto the
 * surface before the director gets them.
 */
#include "GameSession.h"

#include "AppDelegate.h"
#include "SurfaceTouch.h"

#include "engine/base/Log.h"

namespace mendova {

GameSession::GameSession(engine::PlatformServices platform, std::uint64_t seed)
    : m_seed(seed), m_runtime(std::make_unique<engine::Runtime>(std::move(platform), seed)) {}

// The app goes first, while the runtime it runs on still exists.
GameSession::~GameSession() {
    m_app.reset();
    m_runtime.reset();
}

void GameSession::rendererInit(int width, int height) {
    engine::Director& director = m_runtime->director();
    // A director without a view marks the first call. Frame and surface size are set before run(),
    // so start-up code can already rely on them. Later calls do not use width and height.
    if (!director.getOpenGLView()) {
        m_runtime->sharedView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        m_runtime->renderDevice().setSurfaceSize(width, height);
        m_app = std::make_unique<AppDelegate>();
        m_app->run();
        return;
    }
    // The context was lost and re-created: device objects go and come back from the caches.
    m_runtime->renderDevice().reset();
    // Sent after the device reset, so listeners already work with the reset device.
    m_runtime->notifications().postNotification("event_come_to_foreground");
}

void GameSession::renderFrame(float dt) {
    m_runtime->director().mainLoop(dt);
}

// The bounds are the frame size set by the first rendererInit().
std::vector<engine::Vec2> GameSession::onSurface(const std::vector<engine::Vec2>& pixels) const {
    return clampToSurface(pixels, m_runtime->sharedView().getFrameSize());
}

// The ids pass through unchanged; only the points are adjusted.
void GameSession::touches(engine::TouchPhase phase, const std::vector<int>& ids,
                          const std::vector<engine::Vec2>& pixels) {
    m_runtime->director().touches(phase, ids, onSurface(pixels));
}
void GameSession::touchesBegin(const std::vector<int>& ids,
                               const std::vector<engine::Vec2>& pixels) {
    touches(engine::TouchPhase::Began, ids, pixels);
}
void GameSession::touchesMove(const std::vector<int>& ids,
                              const std::vector<engine::Vec2>& pixels) {
    touches(engine::TouchPhase::Moved, ids, pixels);
}
void GameSession::touchesEnd(const std::vector<int>& ids, const std::vector<engine::Vec2>& pixels) {
    touches(engine::TouchPhase::Ended, ids, pixels);
}
void GameSession::touchesCancel(const std::vector<int>& ids,
                                const std::vector<engine::Vec2>& pixels) {
    touches(engine::TouchPhase::Cancelled, ids, pixels);
}

void GameSession::backKey() {
    m_runtime->director().backKey();
}

// Before the first rendererInit() there is no app, and the event is dropped. The same holds for
// willEnterForeground().
void GameSession::didEnterBackground() {
    if (m_app)
        m_app->applicationDidEnterBackground();
}

void GameSession::willEnterForeground() {
    if (m_app)
        m_app->applicationWillEnterForeground();
}

} // namespace mendova
