#pragma once

#include "GameSession.h"

#include "engine/input/TouchPhase.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace mendova {

// Passes a host's input to the session and, when given a stream, writes every input as a
// script-driver script with exact frame timing: `frames N` for the frames between inputs,
// `finger` lines in surface pixels (no frame of their own), and the host's other calls as
// their commands. `mendova --headless --script FILE` plays it back to the same state.
class SessionRecorder {
public:
    // `out` may be null: the input is only passed on.
    SessionRecorder(GameSession& session, std::ostream* out);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The first lines: how to replay, the seed and the surface size.
    void start(std::uint64_t seed, int width, int height);
    void renderFrame(float dt);
    void touches(engine::TouchPhase phase, const std::vector<int>& ids,
                 const std::vector<engine::Vec2>& pixels);
    void backKey();
    void didEnterBackground();
    void willEnterForeground();
    void rendererInit(int width, int height);
    void resized(int width, int height);
    void banner(std::string_view text);
    void flush();

    [[nodiscard]] GameSession& session() noexcept { return m_session; }

private:
    void line(const std::string& text);

    GameSession& m_session;
    std::ostream* m_out;
    std::uint64_t m_pendingFrames = 0;
};

} // namespace mendova
