#pragma once

#include "JniServices.h"

#include <string>

namespace mendova {
class GameSession;
}

namespace mendova::android {

// The one game session of the process, which the natives drive.
//
// Threads: the thread of the first successful init() (the host's rendering thread) owns the
// session, since the runtime is bound to the thread that made it. forThisThread() hands the
// session out on that thread only; on any other thread, and before init(), it logs and returns
// null, so a stray call is ignored instead of touching the game from two threads.
//
// The session is deliberately not torn down at process exit: by then the VM may be gone, and
// the runtime may only be destroyed on its own thread. The OS reclaims it.
class NativeSession {
public:
    // First call: creates the session with the Java platform services, puts the host's asset
    // folder first in the search path and starts the game on a width x height pixel surface. Later
    // calls on the owning thread: the rendering context was re-created. Returns false (and logs)
    // for a surface without area or a call from another thread.
    static bool init(int width, int height);
    [[nodiscard]] static GameSession* forThisThread(const char* caller);
    [[nodiscard]] static bool started() noexcept;
    // The folder that holds the game's assets, for the session the first init() makes (the
    // host calls it before). Returns false (and logs) once the game has started.
    static bool setAssetFolder(std::string folder);
    // Options for the session the first init() makes; ignored once it exists (tests).
    static void setPlatformOptions(const JniPlatformOptions& options);
};

} // namespace mendova::android
