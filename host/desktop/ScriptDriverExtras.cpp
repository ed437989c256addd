// The script driver's exact-replay commands: what the session recorder writes.
#include "FingerWords.h"
#include "ScriptDriver.h"
#include "StateHash.h"

#include "engine/runtime/Runtime.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <vector>

namespace mendova {

bool ScriptDriver::extraCommand(const std::string& command, std::istream& in, int lineNumber,
                                bool& ok) {
    const auto bad = [&](const char* why) {
        std::fprintf(stderr, "script line %d: %s\n", lineNumber, why);
        ok = false;
        return true;
    };
    if (command == "finger") {
        // finger down|move|up|cancel ID X Y [ID X Y ...]: one set of touches in surface pixels
        // (origin top left), as one host call, with no frame after it, so the touches of one
        // frame replay in that frame.
        std::string phase;
        std::vector<int> ids;
        std::vector<engine::Vec2> at;
        in >> phase;
        int id = 0;
        float x = 0, y = 0;
        while (in >> id >> x >> y) {
            if (!std::isfinite(x) || !std::isfinite(y))
                return bad("finger takes finite points");
            ids.push_back(id);
            at.push_back({x, y});
        }
        if (ids.empty() || !(in.eof()))
            return bad("finger takes down|move|up|cancel ID X Y [ID X Y ...]");
        const auto touchPhase = fingerPhase(phase);
        if (!touchPhase)
            return bad("finger takes down|move|up|cancel ID X Y [ID X Y ...]");
        m_session.touches(*touchPhase, ids, at);
        return true;
    }
    if (command == "resize") {
        // resize W H: the window's surface changed size (the view follows, no re-init).
        int w = 0, h = 0;
        if (!(in >> w >> h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
            return bad("resize takes W H");
        engine::Runtime& rt = m_session.runtime();
        rt.sharedView().setFrameSize(static_cast<float>(w), static_cast<float>(h));
        rt.renderDevice().setSurfaceSize(w, h);
        return true;
    }
    if (command == "seed") {
        // seed N: the game's random draws start again from this seed.
        unsigned long long seed = 0;
        if (!(in >> seed))
            return bad("seed takes a whole number");
        m_session.runtime().random().reseed(seed);
        return true;
    }
    if (command == "hash") {
        m_out << "{\"frame\":" << m_frames << ",\"hash\":\""
              << hashHex(stateHash(m_session.runtime().director())) << "\"}\n";
        m_out.flush();
        return true;
    }
    return false;
}

} // namespace mendova
