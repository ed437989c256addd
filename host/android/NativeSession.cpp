#include "NativeSession.h"

#include "GameSession.h"

#include "engine/base/Log.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#ifndef MENDOVA_DEFAULT_RESOURCE_DIR
#define MENDOVA_DEFAULT_RESOURCE_DIR "resources"
#endif

namespace mendova::android {

namespace {

struct SessionState {
    std::unique_ptr<GameSession> session;
    JniPlatformOptions options;
    // Not torn down at exit (see NativeSession).
    ~SessionState() { static_cast<void>(session.release()); }
};

std::mutex g_initMutex;
SessionState g_state;                   // session: written and read on the owner only
std::atomic<std::thread::id> g_owner{}; // published after the session exists

} // namespace

bool NativeSession::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::logf("nativeInit: surface %d x %d has no area; ignored", width, height);
        return false;
    }
    const std::lock_guard lock(g_initMutex);
    const std::thread::id owner = g_owner.load(std::memory_order_acquire);
    if (owner == std::thread::id{}) {
        g_state.session = std::make_unique<GameSession>(makeJniPlatform(g_state.options));
        g_state.session->runtime().resources().addSearchPath(MENDOVA_DEFAULT_RESOURCE_DIR);
        g_owner.store(std::this_thread::get_id(), std::memory_order_release);
        engine::logf("nativeInit: %d x %d, assets from %s", width, height,
                     MENDOVA_DEFAULT_RESOURCE_DIR);
    } else if (owner != std::this_thread::get_id()) {
        engine::logLine("nativeInit: called on another thread than the game's rendering thread; "
                        "ignored");
        return false;
    }
    g_state.session->rendererInit(width, height);
    return true;
}

GameSession* NativeSession::forThisThread(const char* caller) {
    const std::thread::id owner = g_owner.load(std::memory_order_acquire);
    if (owner == std::thread::id{}) {
        engine::logf("%s: the game has not started (no nativeInit yet); ignored", caller);
        return nullptr;
    }
    if (owner != std::this_thread::get_id()) {
        engine::logf("%s: called off the game's rendering thread; ignored", caller);
        return nullptr;
    }
    return g_state.session.get();
}

bool NativeSession::started() noexcept {
    return g_owner.load(std::memory_order_acquire) != std::thread::id{};
}

void NativeSession::setPlatformOptions(const JniPlatformOptions& options) {
    const std::lock_guard lock(g_initMutex);
    if (!started())
        g_state.options = options;
}

} // namespace mendova::android
