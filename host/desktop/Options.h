#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mendova {

// The desktop host's command line.
struct Options {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    std::optional<std::uint64_t> seed; // none: a fresh seed each run (logged)
    std::string assets;                // overlay folder searched before the generated set
    bool headless = false;
    bool offline = false; // analytics hits are only logged, never sent
    std::string script;   // "-" reads standard input
    std::optional<std::string> banner;
    bool help = false;
};

// Parses argv; on a bad argument returns nothing and sets `error`.
[[nodiscard]] std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
[[nodiscard]] const char* usageText();
// The seed the options give, else a fresh one, logged so that the session can be replayed.
[[nodiscard]] std::uint64_t sessionSeed(const Options& options);

} // namespace mendova
