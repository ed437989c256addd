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
    bool analytics = false; // send the analytics hits (a game for children does not, unasked)
    bool offline = false;   // never send them, even with --analytics
    std::string script;     // "-" reads standard input
    std::optional<std::string> banner;
    bool help = false;
    std::string record; // write every input of the session to this script-driver script
    bool demo = false;  // the autoplay bot plays in the window
    // How the window draws: "gles2" (OpenGL ES 2.0, as the phone does) or "software" (SDL's
    // software renderer).
    std::string renderer = "gles2";
};

// Parses argv; on a bad argument returns nothing and sets `error`.
[[nodiscard]] std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
[[nodiscard]] const char* usageText();
// Whether the analytics hits go over the network; otherwise each is only logged.
[[nodiscard]] bool sendsAnalytics(const Options& options);
// The seed the options give, else a fresh one, logged so that the session can be replayed.
[[nodiscard]] std::uint64_t sessionSeed(const Options& options);

} // namespace mendova
