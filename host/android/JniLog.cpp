#include "JniLog.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace mendova::android {

namespace {

void writeHostLogLine(std::string_view line) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_INFO, "mendova", "%.*s", static_cast<int>(line.size()),
                        line.data());
#else
    std::string text = "[mendova] ";
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
#endif
}

} // namespace

void installHostLogSink() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Lives until exit: log lines may come until the very end of the process.
        static const engine::LogSinkHandle sink(writeHostLogLine);
    });
}

} // namespace mendova::android
