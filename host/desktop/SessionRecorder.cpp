/*
 * Passes each host call on to the game session and, if there is a stream, writes it down as a
 * script line first. Rendered frames are only counted; the count goes out as one "frames" line
 * just before the next input, so the script keeps each input at its exact place between frames.
 * start() follows the first rendererInit() and opens the script with the seed and the size. The
 * destructor closes it with a hash of the end state, so the session must outlive the recorder.
 */
#include "SessionRecorder.h"

#include "AndroidJNI.h"
#include "FingerWords.h"
#include "StateHash.h"

#include "engine/runtime/Runtime.h"

#include <cstdio>
#include <ostream>

namespace mendova {
namespace {
// Nine significant digits are enough to bring any float back bit for bit, so a replayed touch
// lands on exactly the recorded point.
std::string pixels(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v)); // exact for a float
    return buffer;
}
} // namespace

SessionRecorder::SessionRecorder(GameSession& session, std::ostream* out)
    : m_session(session), m_out(out) {}

SessionRecorder::~SessionRecorder() {
    // The replay prints its own hash here; it must be this one.
    line("# the session ended in state " + hashHex(stateHash(m_session.runtime().director())) +
         "; the replay prints:");
    line("hash");
    flush();
}

// Writes the frames still owed before the text, since they were rendered before this input came.
// Three renderFrame() calls and then backKey() give "frames 3" and "back". Without a stream
// nothing is written and the count just grows.
void SessionRecorder::line(const std::string& text) {
    if (!m_out)
        return;
    if (m_pendingFrames) {
        *m_out << "frames " << m_pendingFrames << '\n';
        m_pendingFrames = 0;
    }
    *m_out << text << '\n';
}

void SessionRecorder::flush() {
    if (!m_out)
        return;
    if (m_pendingFrames) {
        *m_out << "frames " << m_pendingFrames << '\n';
        m_pendingFrames = 0;
    }
    m_out->flush();
}

void SessionRecorder::start(std::uint64_t seed, int width, int height) {
    if (!m_out)
        return;
    *m_out << "# a recorded Mendova session; replay it with\n"
           << "#   mendova --headless --size " << width << 'x' << height << " --script FILE\n";
    // Both the session and its replay start the game's random draws from the seed here.
    line("seed " + std::to_string(seed));
    m_session.runtime().random().reseed(seed);
    line("resize " + std::to_string(width) + ' ' + std::to_string(height));
}

void SessionRecorder::renderFrame(float dt) {
    m_session.renderFrame(dt);
    ++m_pendingFrames;
}

void SessionRecorder::touches(engine::TouchPhase phase, const std::vector<int>& ids,
                              const std::vector<engine::Vec2>& at) {
    // Builds one line for the whole set of touches, because the replay makes one host call of each
    // line. Ids and points are paired by index, up to the shorter list.
    std::string text = "finger " + std::string(fingerWord(phase));
    for (std::size_t i = 0; i < ids.size() && i < at.size(); ++i)
        text += ' ' + std::to_string(ids[i]) + ' ' + pixels(at[i].x) + ' ' + pixels(at[i].y);
    line(text);
    m_session.touches(phase, ids, at);
}

void SessionRecorder::backKey() {
    line("back");
    m_session.backKey();
}

void SessionRecorder::didEnterBackground() {
    line("background");
    m_session.didEnterBackground();
}

void SessionRecorder::willEnterForeground() {
    line("foreground");
    m_session.willEnterForeground();
}

void SessionRecorder::rendererInit(int width, int height) {
    // The first init starts the game before the recording does; later ones are recorded.
    if (m_session.isStarted())
        line("surface " + std::to_string(width) + ' ' + std::to_string(height));
    m_session.rendererInit(width, height);
}

void SessionRecorder::resized(int width, int height) {
    line("resize " + std::to_string(width) + ' ' + std::to_string(height));
    engine::Runtime& rt = m_session.runtime();
    rt.sharedView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    rt.renderDevice().setSurfaceSize(width, height);
}

void SessionRecorder::banner(std::string_view text) {
    // A line break in the text would start a new script command, so the text is cut at the first
    // one; without one, npos keeps it whole.
    std::string shown(text.substr(0, text.find_first_of("\r\n")));
    line("banner " + shown);
    AndroidJNI::ScaleMyView(shown);
}

} // namespace mendova
