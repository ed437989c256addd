/*
 * Creates the process's one GameSession on the first init() and hands it out to the thread that
 * made that call. g_owner carries the state: an empty id means not started, any other id names the
 * owning thread. init() and the two setters take g_initMutex, so the asset folder and options
 * cannot change while a session is being built from them. forThisThread() needs no lock, because
 * it compares the atomic id before it touches the session.
 */
#include "NativeSession.h"

#include "GameSession.h"
#include "JniAudioEngine.h"

#include "engine/base/Log.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mendova::android {

namespace {

struct SessionState {
    std::unique_ptr<GameSession> session;
    JniPlatformOptions options;
    // Stays empty if the host never sets it; useAssetFolder() then logs that and leaves the search
    // paths as they were.
    std::string assetFolder; // given by the host before the first init()
    // Not torn down at exit (see NativeSession).
    ~SessionState() { static_cast<void>(session.release()); }
};

std::mutex g_initMutex;
SessionState g_state;                   // session: written and read on the owner only
std::atomic<std::thread::id> g_owner{}; // published after the session exists

// The host's asset folder comes first in the search (it is the only one in the app). Without
// one the game still runs, with empty sprites and no sound.
void useAssetFolder(engine::ResourceLocator& resources, const std::string& folder) {
    if (folder.empty()) {
        engine::logLine("assets: the host gave no asset folder (nativeSetAssetFolder); the game "
                        "runs without pictures and sounds");
        return;
    }
    // With an error code, is_directory() reports a missing or unreadable path as false instead of
    // throwing, so start-up goes on.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::logf("assets: the asset folder %s is not a folder; the game runs without "
                     "pictures and sounds",
                     folder.c_str());
        return;
    }
    // Existing paths stay as fallbacks: {a, b} becomes {folder, a, b}.
    std::vector<std::string> paths = resources.searchPaths();
    paths.insert(paths.begin(), folder);
    resources.setSearchPaths(std::move(paths));
    engine::logf("assets: from %s", folder.c_str());
}

} // namespace

// The size is checked before anything is created, so a rejected first call claims no thread and a
// later call can still start the game. The mutex is held through rendererInit(), so code that runs
// inside it must not call the setters here.
bool NativeSession::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::logf("nativeInit: surface %d x %d has no area; ignored", width, height);
        return false;
    }
    const std::lock_guard lock(g_initMutex);
    const std::thread::id owner = g_owner.load(std::memory_order_acquire);
    if (owner == std::thread::id{}) {
        // Runs once. The options are read here, which is why setPlatformOptions() has no effect
        // later.
        g_state.session = std::make_unique<GameSession>(makeJniPlatform(g_state.options));
        engine::Runtime& runtime = g_state.session->runtime();
        if (auto* audio = dynamic_cast<JniAudioEngine*>(&runtime.audio()))
            audio->setResourceLocator(&runtime.resources());
        useAssetFolder(runtime.resources(), g_state.assetFolder);
        // Stored last: a thread that sees an owner also sees the finished session. If a step above
        // throws, no owner is set and the next init() starts over.
        g_owner.store(std::this_thread::get_id(), std::memory_order_release);
        engine::logf("nativeInit: %d x %d", width, height);
    } else if (owner != std::this_thread::get_id()) {
        engine::logLine("nativeInit: called on another thread than the game's rendering thread; "
                        "ignored");
        return false;
    }
    // Reached by the first call and by later ones on the owning thread; GameSession tells the two
    // apart.
    g_state.session->rendererInit(width, height);
    return true;
}

// `caller` only names the native in the log. The pointer stays owned by g_state and is for use on
// this thread.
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

bool NativeSession::setAssetFolder(std::string folder) {
    // Under the lock, started() cannot turn true between the check and the assignment.
    const std::lock_guard lock(g_initMutex);
    if (started()) {
        engine::logLine("nativeSetAssetFolder: the game has started already; ignored");
        return false;
    }
    g_state.assetFolder = std::move(folder);
    return true;
}

void NativeSession::setPlatformOptions(const JniPlatformOptions& options) {
    const std::lock_guard lock(g_initMutex);
    if (!started())
        g_state.options = options;
}

} // namespace mendova::android
