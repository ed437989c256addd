/*
 * Prints log lines to standard error; a line equal to the last one is only counted, and the count
 * is printed by the next different line or the destructor.
 */
#include "ConsoleLog.h"

#include <cstdio>

namespace mendova {

// The sink is declared last, so the repeat state it writes to is constructed before it.
ConsoleLog::ConsoleLog() : m_sink([this](std::string_view line) { write(line); }) {}

ConsoleLog::~ConsoleLog() {
    flushRepeats();
}

void ConsoleLog::write(std::string_view line) {
    if (line == m_last) {
        ++m_repeats;
        return;
    }
    flushRepeats();
    m_last.assign(line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void ConsoleLog::flushRepeats() {
    if (m_repeats > 0)
        std::fprintf(stderr, "(the line above %zu more times)\n", m_repeats);
    m_repeats = 0;
}

} // namespace mendova
