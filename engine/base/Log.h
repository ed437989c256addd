#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The system log. Every line goes to each registered sink; with no sink it goes to stderr.
// Lines carry no behaviour: the game never reads them back.
using LogSink = std::function<void(std::string_view line)>;

// printf-style, one line (no trailing newline needed).
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view line);

// Registers a sink for as long as the returned handle lives.
class LogSinkHandle {
public:
    explicit LogSinkHandle(LogSink sink);
    ~LogSinkHandle();
    LogSinkHandle(const LogSinkHandle&) = delete;
    LogSinkHandle& operator=(const LogSinkHandle&) = delete;

private:
    int m_id;
};

// Collects log lines for tests and the script driver.
class LogCapture {
public:
    LogCapture();
    [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return m_lines; }
    [[nodiscard]] bool contains(std::string_view fragment) const;
    [[nodiscard]] std::size_t count(std::string_view fragment) const;
    // Returns the lines collected since the last take and forgets them.
    std::vector<std::string> take();
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    LogSinkHandle m_handle;
};

} // namespace engine
