#pragma once

namespace mendova::android {

// Routes the engine's log lines to the host's log: logcat (tag "mendova") on a device, stderr
// elsewhere (the desktop JVM the tests run in). Installed once from JNI_OnLoad; the sink stays
// for the life of the process. Threads: lines may come from any thread; each is written with a
// single call, so lines do not interleave.
void installHostLogSink();

} // namespace mendova::android
