#include "ScriptDriver.h"

#include "AndroidJNI.h"
#include "AppGlobals.h"
#include "NodeDump.h"

#include "engine/nodes/Layer.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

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

std::string sceneName(const engine::Scene* scene) {
    if (!scene)
        return "";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->typeName() : children.front()->typeName();
}
} // namespace

ScriptDriver::ScriptDriver(GameSession& session, std::ostream& out, Screenshot screenshot)
    : m_session(session), m_out(out), m_screenshot(std::move(screenshot)),
      m_audio(dynamic_cast<engine::RecordingAudioEngine*>(&session.runtime().audio())),
      m_host(dynamic_cast<engine::RecordingHostCalls*>(&session.runtime().hostCalls())),
      m_http(dynamic_cast<engine::RecordingHttpClient*>(&session.runtime().http())) {}

bool ScriptDriver::frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        if (m_frames >= m_frameLimit)
            return false;
        m_session.renderFrame(kFrame);
        ++m_frames;
        if (m_onFrame)
            m_onFrame(m_frames);
    }
    return true;
}

void ScriptDriver::touch(char phase, float x, float y) {
    const engine::Vec2 pixels = m_session.runtime().sharedView().designToView({x, y});
    const std::vector<int> ids{0};
    const std::vector<engine::Vec2> at{pixels};
    if (phase == 'd')
        m_session.touchesBegin(ids, at);
    else if (phase == 'm')
        m_session.touchesMove(ids, at);
    else
        m_session.touchesEnd(ids, at);
}

bool ScriptDriver::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!runLine(line, number))
            return false;
        if (m_frames >= m_frameLimit) {
            std::fprintf(stderr, "script line %d: the script runs past its limit of %llu frames\n",
                         number, static_cast<unsigned long long>(m_frameLimit));
            return false;
        }
    }
    return true;
}

bool ScriptDriver::runLine(const std::string& rawLine, int lineNumber) {
    const std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::string command;
    if (!(in >> command))
        return true;
    const auto bad = [&](const char* why) {
        std::fprintf(stderr, "script line %d: %s: %s\n", lineNumber, why, rawLine.c_str());
        return false;
    };
    if (command == "wait") {
        double seconds = 0;
        if (!(in >> seconds) || seconds < 0)
            return bad("wait takes seconds");
        frames(static_cast<int>(std::lround(seconds * 60.0)));
    } else if (command == "frames") {
        int n = 0;
        if (!(in >> n) || n < 0)
            return bad("frames takes a count");
        frames(n);
    } else if (command == "down" || command == "move" || command == "up") {
        float x = 0, y = 0;
        if (!(in >> x >> y))
            return bad("a touch takes X Y");
        touch(command[0], x, y);
        frames(1);
    } else if (command == "tap") {
        float x = 0, y = 0;
        if (!(in >> x >> y))
            return bad("tap takes X Y");
        touch('d', x, y);
        frames(1);
        touch('u', x, y);
        frames(1);
    } else if (command == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int steps = 10;
        if (!(in >> x1 >> y1 >> x2 >> y2))
            return bad("drag takes X1 Y1 X2 Y2 [N]");
        in >> steps;
        steps = std::max(1, steps);
        touch('d', x1, y1);
        frames(1);
        for (int i = 1; i <= steps && m_frames < m_frameLimit; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touch('m', x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            frames(1);
        }
        touch('u', x2, y2);
        frames(1);
    } else if (command == "back") {
        m_session.backKey();
    } else if (command == "background") {
        m_session.didEnterBackground();
    } else if (command == "foreground") {
        m_session.willEnterForeground();
    } else if (command == "surface") {
        int w = 0, h = 0;
        if (!(in >> w >> h) || w <= 0 || h <= 0)
            return bad("surface takes W H");
        m_session.rendererInit(w, h);
    } else if (command == "banner") {
        std::string text;
        std::getline(in >> std::ws, text);
        AndroidJNI::ScaleMyView(text);
    } else if (command == "adavailable") {
        AndroidJNI::isAdColonyAdAvailable();
    } else if (command == "videoshown") {
        AndroidJNI::AdColonyVideoShown();
    } else if (command == "random") {
        unsigned long long v = 0;
        while (in >> v)
            m_session.runtime().random().force(static_cast<std::uint32_t>(v));
    } else if (command == "dump") {
        m_out << dump() << '\n';
        m_out.flush();
    } else if (command == "screenshot") {
        std::string path;
        std::getline(in >> std::ws, path);
        if (path.empty())
            return bad("screenshot takes a file name");
        if (!m_screenshot || !m_screenshot(m_session.runtime().director().drawList(), path))
            std::fprintf(stderr, "script line %d: screenshot to %s failed\n", lineNumber,
                         path.c_str());
    } else {
        bool ok = true;
        if (!extraCommand(command, in, lineNumber, ok))
            return bad("unknown command");
        return ok;
    }
    return true;
}

std::string ScriptDriver::dump() {
    engine::Director& director = m_session.runtime().director();
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", director.totalTime());
    std::string out = "{\"time\":";
    out += time;
    std::vector<std::string> stack;
    for (const engine::Scene* s : director.sceneStack())
        stack.push_back(sceneName(s));
    out += ",\"stack\":" + jsonArray(stack);
    out += ",\"running\":" + jsonString(sceneName(director.getRunningScene()));
    out += ",\"nodes\":";
    out += director.getRunningScene() ? nodeToJson(*director.getRunningScene()) : "null";
    out += ",\"globals\":{";
    bool first = true;
    for (const auto& [name, value] : describeGlobals()) {
        if (!first)
            out += ',';
        out += jsonString(name);
        out += ':';
        out += value;
        first = false;
    }
    out += "}";
    out += ",\"host\":" + jsonArray(m_host ? m_host->takeCalls() : std::vector<std::string>{});
    out += ",\"audio\":" + jsonArray(m_audio ? m_audio->takeEvents() : std::vector<std::string>{});
    out += ",\"analytics\":" + jsonArray(m_http ? m_http->takeUrls() : std::vector<std::string>{});
    out += ",\"log\":" + jsonArray(m_log.take());
    return out + "}";
}

} // namespace mendova
