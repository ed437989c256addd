/*
 * Turns the command line into an Options value and answers questions about it. parseOptions walks
 * the arguments once, left to right, so a repeated option keeps its last value. The first bad
 * argument ends the parse with a message in error and no Options, so a caller never sees a
 * half-filled one. Seed and analytics decisions are left to sessionSeed and sendsAnalytics, which
 * combine what was parsed.
 */
#include "Options.h"

#include "engine/base/Log.h"

#include <charconv>
#include <cstring>
#include <random>
#include <string_view>

namespace mendova {
namespace {

// Reads a width and height joined by a lowercase x. Both numbers may already be written when it
// returns false, which does no harm in parseOptions because the whole Options is then dropped.
bool parseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Each number must fill its side completely: in 1280x800 the first parse has to stop at index
    // 4, where the x is, while 12a0x800 stops at index 2 and is refused. The range test also turns
    // down negative numbers, which from_chars accepts for int.
    return a.ec == std::errc{} && b.ec == std::errc{} && a.ptr == text.data() + x &&
           b.ptr == text.data() + text.size() && w >= 64 && h >= 48 && w <= 16384 && h <= 16384;
}

} // namespace

const char* usageText() {
    return "Usage: mendova [options]\n"
           "Run a small hospital for animal patients: a touch game for young children, played\n"
           "with the mouse or a touchscreen. No usage data leaves the computer unless the game\n"
           "is started with --analytics.\n"
           "\n"
           "Options:\n"
           "  --size WxH       window (or headless surface) size in pixels, default 1024x768\n"
           "  --fullscreen     start in fullscreen (F11 toggles)\n"
           "  --seed N         seed of the game's random draws (default: a new one each run)\n"
           "  --assets DIR     a folder of images/sounds searched before the generated set\n"
           "  --banner N       report a banner of N percent at start (as F2 does with 91)\n"
           "  --analytics      send the usage analytics hits (one per screen); without it no\n"
           "                   hit leaves the machine, each is only logged\n"
           "  --offline        never send analytics hits, even with --analytics\n"
           "  --renderer R     how the window draws: gles2 (default, OpenGL ES 2.0) or software\n"
           "  --headless       run without a window or audio device (needs --script)\n"
           "  --script FILE    play the commands in FILE ('-' for standard input); see README\n"
           "  --record FILE    write every input of the session to FILE, a script that\n"
           "                   mendova --headless --script FILE plays back exactly\n"
           "  --demo           the autoplay bot plays the whole game in the window\n"
           "  --help           this text\n"
           "Keys: Escape/Backspace = back, F2 = banner, F11 = fullscreen, F12 = screenshot.\n";
}

// The offline switch wins whatever the order of the two options, since both are stored as flags
// and combined only here.
bool sendsAnalytics(const Options& options) {
    return options.analytics && !options.offline;
}

std::uint64_t sessionSeed(const Options& options) {
    // Tests whether a seed was given, not its value, so --seed 0 is honoured.
    if (options.seed)
        return *options.seed;
    const std::uint64_t seed = std::random_device{}();
    // A drawn seed is logged because it is the one thing needed to repeat the session's random
    // draws; a given seed is already known to the user.
    engine::logf("seed %llu (replay this session with --seed %llu)",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    return seed;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes it. The value is taken as it stands, even if it begins with dashes. At
        // the end of the list it sets error and returns null, and each caller must then give up.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--analytics") {
            o.analytics = true;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--size") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = std::string("--size takes WxH, for example 1280x800 (got ") + v + ")";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            const auto end = v + std::strlen(v);
            std::uint64_t seed = 0;
            const auto [stop, failure] = std::from_chars(v, end, seed);
            // The whole word must be a number: 12x stops before the end, a minus sign is not
            // accepted for an unsigned type, and 18446744073709551616 is one past the largest
            // value and fails as out of range.
            if (failure != std::errc{} || stop != end || stop == v) {
                error = std::string("--seed takes a whole number from 0 to 18446744073709551615 "
                                    "(got ") +
                        v + ")";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--renderer") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            o.renderer = v;
            // Checked here so that code choosing a renderer only meets one of these two words.
            if (o.renderer != "gles2" && o.renderer != "software") {
                error = std::string("--renderer takes gles2 or software (got ") + v + ")";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            o.assets = v;
        } else if (arg == "--script") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            o.script = v;
        } else if (arg == "--banner") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            // Stored as text without a check; being optional, it keeps a banner that was given
            // apart from none at all.
            o.banner = v;
        } else if (arg == "--record") {
            const char* v = value();
            if (!v)
                return std::nullopt;
            o.record = v;
        } else if (arg == "--demo") {
            o.demo = true;
        } else {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that --headless and --script may come in either order.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE (or --script - for standard input)";
        return std::nullopt;
    }
    return o;
}

} // namespace mendova
