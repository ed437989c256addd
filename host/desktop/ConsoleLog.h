#pragma once

#include "engine/base/Log.h"

#include <string>

namespace mendova {

// The desktop's system log: lines go to standard error, and a line repeated frame after frame
// is written once with a count when something else comes, so the terminal stays readable.
class ConsoleLog {
public:
    ConsoleLog();
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    void write(std::string_view line);
    void flushRepeats();
    std::string m_last;
    std::size_t m_repeats = 0;
    engine::LogSinkHandle m_sink;
};

} // namespace mendova
