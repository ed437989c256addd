/*
 * Stands in for graphics, sound, fonts, network, settings and host calls without any real device.
 * Most calls are turned into counters, state or text lines that a caller can inspect afterwards,
 * and the take methods hand over a log and leave it empty. HTTP requests are queued by send() and
 * answered only when deliverCompleted() is called, all with the preset m_answer, so the caller
 * controls when callbacks run.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/render/DrawList.h"

#include <cstdio>
#include <utility>

namespace engine {

void RecordingRenderDevice::render(const DrawList& list) {
    ++m_frames;
    m_lastItems = list.size();
}

namespace {
// Two decimals give stable text to compare: 0.5 becomes "musicVolume 0.50". snprintf cuts anything
// longer than the buffer instead of overrunning it.
std::string volumeText(const char* what, float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f", what, static_cast<double>(v));
    return buffer;
}
} // namespace

void RecordingAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    m_music = name;
    m_musicPaused = false;
    m_events.push_back("playMusic " + name + (loop ? " loop" : " once"));
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    // Without music there is nothing to pause, so the flag stays false, but the call itself is
    // still recorded.
    if (!m_music.empty())
        m_musicPaused = true;
    m_events.emplace_back("pauseMusic");
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    m_events.emplace_back("resumeMusic");
}

void RecordingAudioEngine::stopBackgroundMusic() {
    m_music.clear();
    m_musicPaused = false;
    m_events.emplace_back("stopMusic");
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
    m_events.push_back(volumeText("musicVolume", volume));
}

// Each call takes a new id, looping or not. Only loops enter m_looping, since nothing here marks
// the end of a one-shot effect; m_played counts both kinds.
unsigned RecordingAudioEngine::playEffect(const std::string& name, bool loop) {
    const unsigned id = m_nextId++;
    if (loop)
        m_looping[id] = name;
    ++m_played[name];
    m_events.push_back("playEffect " + name + (loop ? " loop #" : " once #") + std::to_string(id));
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    // Erasing an id that is unknown or belongs to a one-shot effect does nothing; the event is
    // recorded either way.
    m_looping.erase(id);
    m_events.push_back("stopEffect #" + std::to_string(id));
}

void RecordingAudioEngine::stopAllEffects() {
    m_looping.clear();
    m_events.emplace_back("stopAllEffects");
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    m_events.push_back(volumeText("effectsVolume", volume));
}

std::vector<std::string> RecordingAudioEngine::takeEvents() {
    return std::exchange(m_events, {});
}

std::size_t RecordingAudioEngine::effectCount(const std::string& name) const {
    const auto it = m_played.find(name);
    return it == m_played.end() ? 0 : it->second;
}

// Estimates half the font size per character and 1.2 times the size for the height, ignoring the
// font name. "né" is three bytes but two characters, so at size 20 it measures 20 x 24. A line
// break counts as one more character, not as a new line.
Size EstimatingFontRasterizer::measure(const std::string& text, const std::string&,
                                       float fontSize) {
    std::size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) // count UTF-8 lead bytes only
            ++characters;
    return {static_cast<float>(characters) * fontSize * 0.5f, fontSize * 1.2f};
}

// The URL is logged at once, even if the request is later dropped by shutdown().
void RecordingHttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    m_urls.push_back(request->url());
    m_pending.emplace_back(request);
}

void RecordingHttpClient::deliverCompleted() {
    if (m_hold || m_pending.empty())
        return;
    // The queue is emptied before any callback runs, so a request sent from inside a callback
    // waits for the next delivery and cannot disturb this loop.
    std::vector<RefPtr<HttpRequest>> done = std::move(m_pending);
    m_pending.clear();
    for (const RefPtr<HttpRequest>& request : done) {
        auto response = makeRef<HttpResponse>(request.get());
        response->setSucceeded(m_answer.succeeded);
        response->setResponseCode(m_answer.code);
        response->setBody(std::vector<char>(m_answer.body.begin(), m_answer.body.end()));
        if (!m_answer.succeeded)
            response->setErrorBuffer(m_answer.error);
        const HttpRequest::Callback callback = request->callback();
        if (callback)
            callback(request->target(), response.get());
        request->clearCallback();
    }
}

// Drops the waiting requests without answering them: their callbacks are cleared, not called.
void RecordingHttpClient::shutdown() {
    for (const auto& request : m_pending)
        request->clearCallback();
    m_pending.clear();
}

std::vector<std::string> RecordingHttpClient::takeUrls() {
    return std::exchange(m_urls, {});
}

std::optional<bool> MemorySettingsStore::getBool(const std::string& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool RecordingHostCalls::callStatic(const std::string& className, const std::string& method,
                                    const std::string& signature) {
    // A method listed in m_missing acts as absent on the host: the call fails and leaves no
    // record.
    if (m_missing.contains(method))
        return false;
    m_calls.push_back(className + "." + method + " " + signature);
    m_methods.push_back(method);
    return true;
}

std::vector<std::string> RecordingHostCalls::takeCalls() {
    // Both logs grow together in callStatic(), so they are emptied together; read methods() before
    // taking the calls.
    m_methods.clear();
    return std::exchange(m_calls, {});
}

std::vector<std::string> RecordingHostCalls::methods() const {
    return m_methods;
}

} // namespace engine
