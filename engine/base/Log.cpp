/*
 * Formats log lines and hands them to the registered sinks, or to stderr when there are none. One
 * mutex guards the shared sink list: it is held while sinks are added, removed and called. A sink
 * must therefore not log, nor create or destroy a LogSinkHandle, as std::mutex is not recursive.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct SinkRegistry {
    std::mutex mutex; // the HTTP worker may log too
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
};

SinkRegistry& registry() {
    static SinkRegistry r;
    return r;
}

} // namespace

void logLine(std::string_view line) {
    SinkRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.sinks.empty()) {
        // The precision bounds the output, since a string_view need not end in a zero byte.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    for (auto& [id, sink] : r.sinks)
        sink(line);
}

void logf(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return;
    // vsnprintf returns the full length even when it cuts the text: for 1500 characters the view
    // covers the 1023 that fit.
    logLine(std::string_view(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1)));
}

LogSinkHandle::LogSinkHandle(LogSink sink) {
    SinkRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    m_id = r.nextId++;
    r.sinks.emplace_back(m_id, std::move(sink));
}

LogSinkHandle::~LogSinkHandle() {
    SinkRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [this](const auto& entry) { return entry.first == m_id; });
}

// The sink captures this. m_handle is declared after m_lines and so destroyed first, which
// unregisters the sink before the lines go.
LogCapture::LogCapture()
    : m_handle([this](std::string_view line) { m_lines.emplace_back(line); }) {}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts matching lines, so a fragment occurring twice in one line counts once.
std::size_t LogCapture::count(std::string_view fragment) const {
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(),
                      [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

std::vector<std::string> LogCapture::take() {
    return std::exchange(m_lines, {});
}

} // namespace engine
