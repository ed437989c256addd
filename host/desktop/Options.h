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
    // How the window draws: "gles2" (OpenGL ES 2.0, as the phone does) or "software" (SDL's
    // software renderer).
    std::string renderer = "gles2";
};

// Parses argv; on a bad argument returns nothing and sets `error`.
[[nodiscard]] std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
[[nodiscard]] const char* usageText();

} // namespace mendova
