#pragma once

#include "GameSession.h"

#include "engine/EngineFwd.h"
#include "engine/base/Log.h"
#include "engine/input/TouchPhase.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace mendova {

// Plays the game from a script, one command per line ('#' starts a comment), on a session with
// the headless platform. Points are design-space (1024 x 768, origin bottom left); each touch
// command is followed by one frame of 1/60 s. `dump` writes one JSON line to the output.
// See the README for the commands and the dump format.
class ScriptDriver {
public:
    using Screenshot = std::function<bool(const engine::DrawList&, const std::string& path)>;

    // The session must use the headless recording platform (PlatformServices::headless()).
    ScriptDriver(GameSession& session, std::ostream& out, Screenshot screenshot = {});

    // Runs every line; returns false (after a message naming the line) on a bad command.
    bool run(std::istream& script);
    bool runLine(const std::string& line, int lineNumber);
    [[nodiscard]] std::string dump();

    // Frames stepped so far.
    [[nodiscard]] std::uint64_t frameCount() const noexcept { return m_frames; }
    // A script that would step more frames than this stops with a message (fuzzing, soaks).
    void setFrameLimit(std::uint64_t limit) noexcept { m_frameLimit = limit; }
    // Called after every frame with the frame's number (1 for the first); for per-frame hashes.
    void onFrame(std::function<void(std::uint64_t frame)> callback) {
        m_onFrame = std::move(callback);
    }

    // The steps the input commands are made of, for code that drives the game as a script
    // does (the game tests). Points are design-space. frames() is false when the frame limit
    // stops it.
    bool frames(long long n);
    void touch(engine::TouchPhase phase, float x, float y);
    // Down, a frame, up, a frame.
    void tap(engine::Vec2 at);
    // Down, a frame, `steps` moves a frame apart, up, a frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);

private:
    bool extraCommand(const std::string& command, std::istream& in, int lineNumber, bool& ok);

    GameSession& m_session;
    std::ostream& m_out;
    Screenshot m_screenshot;
    engine::LogCapture m_log;
    engine::RecordingAudioEngine* m_audio;
    engine::RecordingHostCalls* m_host;
    engine::RecordingHttpClient* m_http;
    std::uint64_t m_frames = 0;
    std::uint64_t m_frameLimit = UINT64_MAX;
    std::function<void(std::uint64_t)> m_onFrame;
};

} // namespace mendova
