/*
 * Reads a script line by line and turns each command into calls on the game session, stepping
 * frames of fixed length so that timing depends on the script and not on the clock. run feeds
 * runLine, which checks all arguments before it acts; the input commands go through touch, tap and
 * drag, and time passes only in frames, which counts every step against the limit. dump gathers
 * the session's state and the recorded host, audio, network and log output into one JSON object.
 */
#include "ScriptDriver.h"

#include "AndroidJNI.h"
#include "AppGlobals.h"
#include "FingerWords.h"
#include "NodeDump.h"

#include "engine/nodes/Layer.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace mendova {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        out += jsonString(items[i]);
    }
    out += ']';
    return out;
}

constexpr double kMaxSeconds = 3600.0; // an hour of game time per line
// The same hour as above counted in frames: 3600 seconds at 60 frames each.
constexpr int kMaxFrames = 216000;
constexpr int kMaxDragSteps = 1000;
constexpr int kMaxSurface = 16384;
constexpr float kMaxCoordinate = 10000.0f;

// The whole word as a number in [least, most], or nothing.
template <class T> std::optional<T> number(std::string_view word, T least, T most) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so 12abc parses as 12 and is refused
    // here because the end was not reached.
    if (error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // The text nan parses as a floating-point number and would pass the range test below,
        // since every comparison with NaN is false.
        if (!std::isfinite(value))
            return std::nullopt;
    }
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<engine::Vec2> point(std::string_view x, std::string_view y) {
    const auto px = number(x, -kMaxCoordinate, kMaxCoordinate);
    const auto py = number(y, -kMaxCoordinate, kMaxCoordinate);
    if (!px || !py)
        return std::nullopt;
    return engine::Vec2{*px, *py};
}

// Names a scene by the type of its first child, falling back to the scene's own type when it has
// no children; no scene gives an empty name.
std::string sceneName(const engine::Scene* scene) {
    if (!scene)
        return "";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->typeName() : children.front()->typeName();
}
} // namespace

// The casts give null when the session's services are not the recording kind; dump then writes
// empty arrays for them.
ScriptDriver::ScriptDriver(GameSession& session, std::ostream& out, Screenshot screenshot)
    : m_session(session), m_out(out), m_screenshot(std::move(screenshot)),
      m_audio(dynamic_cast<engine::RecordingAudioEngine*>(&session.runtime().audio())),
      m_host(dynamic_cast<engine::RecordingHostCalls*>(&session.runtime().hostCalls())),
      m_http(dynamic_cast<engine::RecordingHttpClient*>(&session.runtime().http())) {}

bool ScriptDriver::frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        // Tested before each step, so the count never passes the limit and a request may be cut
        // short partway.
        if (m_frames >= m_frameLimit)
            return false;
        m_session.renderFrame(kFrame);
        ++m_frames;
        if (m_onFrame)
            m_onFrame(m_frames);
    }
    return true;
}

void ScriptDriver::touch(engine::TouchPhase phase, float x, float y) {
    // Scripts speak in design coordinates while the session takes view pixels, so the point is
    // converted with the view as it is now, after any surface command.
    const engine::Vec2 pixels = m_session.runtime().sharedView().designToView({x, y});
    m_session.touches(phase, {0}, {pixels});
}

void ScriptDriver::tap(engine::Vec2 at) {
    touch(engine::TouchPhase::Began, at.x, at.y);
    frames(1);
    touch(engine::TouchPhase::Ended, at.x, at.y);
    frames(1);
}

void ScriptDriver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    touch(engine::TouchPhase::Began, from.x, from.y);
    frames(1);
    // Moves run from 1 to steps, so the first already leaves the start and the last lands on the
    // target. From x 100 to 200 in 10 steps gives 110, 120 and so on to 200. The limit is tested
    // here too, so that no moves are sent without a frame between them.
    for (int i = 1; i <= steps && m_frames < m_frameLimit; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touch(engine::TouchPhase::Moved, from.x + (to.x - from.x) * t,
              from.y + (to.y - from.y) * t);
        frames(1);
    }
    // Sent even when the limit cut the moves short, so the finger is not left down.
    touch(engine::TouchPhase::Ended, to.x, to.y);
    frames(1);
}

bool ScriptDriver::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!runLine(line, number))
            return false;
        // The commands ignore what frames returns, so this check after each line is what turns a
        // reached limit into a message and a failed run.
        if (m_frames >= m_frameLimit) {
            std::fprintf(stderr, "script line %d: the script runs past its limit of %llu frames\n",
                         number, static_cast<unsigned long long>(m_frameLimit));
            return false;
        }
    }
    return true;
}

bool ScriptDriver::runLine(const std::string& rawLine, int lineNumber) {
    // Everything from the first # is dropped, even inside a file name; without one, find gives
    // npos and substr keeps the whole line.
    const std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::string command;
    // A blank line or one holding only a comment counts as done.
    if (!(in >> command))
        return true;
    // Every argument after the command, for the commands that take words or numbers.
    std::vector<std::string> args;
    for (std::string word; in >> word;)
        args.push_back(word);
    // The text after the command, for the commands that take free text.
    const auto rest = [&] {
        // Reads the line afresh instead of joining args, so that runs of spaces inside a file name
        // are kept. Spaces at both ends go, as does the carriage return of a Windows line ending.
        std::istringstream again(line);
        std::string skip, text;
        again >> skip;
        std::getline(again >> std::ws, text);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        return text;
    };
    // Always returns false, so that a command can report and fail in one statement.
    const auto bad = [&](const char* why) {
        std::fprintf(stderr, "script line %d: %s: %s\n", lineNumber, why, rawLine.c_str());
        return false;
    };
    // Must be tested before args is indexed; the conditional expressions below rely on it to skip
    // the parse when words are missing.
    const auto count = [&](std::size_t least, std::size_t most) {
        return args.size() >= least && args.size() <= most;
    };

    if (command == "wait") {
        const auto seconds = count(1, 1) ? number(args[0], 0.0, kMaxSeconds) : std::nullopt;
        if (!seconds)
            return bad("wait takes seconds, 0 to 3600");
        // Rounds to the nearest whole frame: 0.5 seconds is 30 frames, and 0.01 seconds, 0.6 of a
        // frame, becomes 1.
        frames(static_cast<int>(std::lround(*seconds * 60.0)));
    } else if (command == "frames") {
        const auto n = count(1, 1) ? number(args[0], 0, kMaxFrames) : std::nullopt;
        if (!n)
            return bad("frames takes a count, 0 to 216000");
        frames(*n);
    } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
        const auto p = count(2, 2) ? point(args[0], args[1]) : std::nullopt;
        if (!p)
            return bad("a touch takes X Y, each -10000 to 10000");
        if (command == "tap") {
            tap(*p);
        } else {
            // The dereference holds because down, move and up, the words that reach this branch,
            // are all in kFingerWords; a new word in the condition above must be added there too.
            touch(*fingerPhase(command), p->x, p->y);
            frames(1);
        }
    } else if (command == "drag") {
        const auto from = count(4, 5) ? point(args[0], args[1]) : std::nullopt;
        const auto to = count(4, 5) ? point(args[2], args[3]) : std::nullopt;
        // Without a fifth word the drag takes 10 steps. With too few or too many words from and to
        // are empty, so the line is refused whatever this holds.
        const auto steps = args.size() == 5 ? number(args[4], 1, kMaxDragSteps) : 10;
        if (!from || !to || !steps)
            return bad("drag takes X1 Y1 X2 Y2 [N], N 1 to 1000");
        drag(*from, *to, *steps);
    } else if (command == "surface") {
        const auto w = count(2, 2) ? number(args[0], 1, kMaxSurface) : std::nullopt;
        const auto h = count(2, 2) ? number(args[1], 1, kMaxSurface) : std::nullopt;
        if (!w || !h)
            return bad("surface takes W H, each 1 to 16384");
        m_session.rendererInit(*w, *h);
    } else if (command == "random") {
        // All values are parsed before any is handed over, so a bad one leaves the random source
        // as it was.
        std::vector<std::uint32_t> values;
        for (const std::string& arg : args) {
            const auto v = number<std::uint32_t>(arg, 0, UINT32_MAX);
            if (!v)
                return bad("random takes values, each 0 to 4294967295");
            values.push_back(*v);
        }
        if (values.empty())
            return bad("random takes at least one value");
        m_session.runtime().random().force(values);
    } else if (command == "banner") {
        AndroidJNI::ScaleMyView(rest());
    } else if (command == "screenshot") {
        const std::string path = rest();
        if (path.empty())
            return bad("screenshot takes a file name");
        // A failed shot, or having no screenshot callback, is reported but does not end the
        // script, unlike a missing file name.
        if (!m_screenshot || !m_screenshot(m_session.runtime().director().drawList(), path))
            std::fprintf(stderr, "script line %d: screenshot to %s failed\n", lineNumber,
                         path.c_str());
    } else {
        // The commands without arguments.
        using Plain = void (*)(ScriptDriver&);
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // can be constexpr; the driver is passed in instead.
        static constexpr std::pair<std::string_view, Plain> kPlain[] = {
            {"back", [](ScriptDriver& d) { d.m_session.backKey(); }},
            {"background", [](ScriptDriver& d) { d.m_session.didEnterBackground(); }},
            {"foreground", [](ScriptDriver& d) { d.m_session.willEnterForeground(); }},
            {"adavailable", [](ScriptDriver&) { AndroidJNI::isAdColonyAdAvailable(); }},
            {"videoshown", [](ScriptDriver&) { AndroidJNI::AdColonyVideoShown(); }},
            {"dump",
             [](ScriptDriver& d) {
                 d.m_out << d.dump() << '\n';
                 // Flushed at once so that a program reading the output through a pipe gets the
                 // line before the next command runs.
                 d.m_out.flush();
             }},
        };
        const auto* plain = std::find_if(std::begin(kPlain), std::end(kPlain),
                                         [&](const auto& entry) { return entry.first == command; });
        if (plain == std::end(kPlain)) {
            // The exact-replay commands the session recorder writes.
            std::istringstream extraArgs(rest());
            bool ok = true;
            // Two results are kept apart here: a false return means the command is not known,
            // while ok tells whether a known command succeeded.
            if (!extraCommand(command, extraArgs, lineNumber, ok))
                return bad("unknown command");
            return ok;
        }
        if (!args.empty())
            return bad("this command takes no arguments");
        plain->second(*this);
    }
    return true;
}

std::string ScriptDriver::dump() {
    engine::Director& director = m_session.runtime().director();
    char time[32];
    // Fixed four decimals, so one frame of 1/60 second shows as 0.0167.
    std::snprintf(time, sizeof time, "%.4f", director.totalTime());
    std::string out = "{\"time\":";
    out += time;
    out += ",\"seed\":" + std::to_string(m_session.seed());
    std::vector<std::string> stack;
    for (const engine::Scene* s : director.sceneStack())
        stack.push_back(sceneName(s));
    out += ",\"stack\":" + jsonArray(stack);
    out += ",\"running\":" + jsonString(sceneName(director.getRunningScene()));
    out += ",\"nodes\":";
    // With no running scene the nodes field is a JSON null, while the running field above is an
    // empty string.
    out += director.getRunningScene() ? nodeToJson(*director.getRunningScene()) : "null";
    out += ",\"globals\":{";
    bool first = true;
    for (const auto& [name, value] : describeGlobals()) {
        if (!first)
            out += ',';
        out += jsonString(name);
        out += ':';
        // Appended unquoted, so describeGlobals must supply values that are already JSON text.
        out += value;
        first = false;
    }
    out += "}";
    // Without a recorder the field is still written, as an empty array, so a reader finds the same
    // keys in every dump.
    out += ",\"host\":" + jsonArray(m_host ? m_host->takeCalls() : std::vector<std::string>{});
    out += ",\"audio\":" + jsonArray(m_audio ? m_audio->takeEvents() : std::vector<std::string>{});
    out += ",\"analytics\":" + jsonArray(m_http ? m_http->takeUrls() : std::vector<std::string>{});
    out += ",\"log\":" + jsonArray(m_log.take());
    return out + "}";
}

} // namespace mendova
