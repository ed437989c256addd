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
    std::uint64_t seed = 0; // 0: a fresh seed each run
    std::string assets;     // overlay folder searched before the generated set
    bool headless = false;
    bool offline = false; // analytics hits are only logged, never sent
    std::string script;   // "-" reads standard input
    std::optional<std::string> banner;
    bool help = false;
    std::string record; // write every input of the session to this script-driver script
    bool demo = false;  // the autoplay bot plays in the window
};

// Parses argv; on a bad argument returns nothing and sets `error`.
[[nodiscard]] std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
[[nodiscard]] const char* usageText();

} // namespace mendova
