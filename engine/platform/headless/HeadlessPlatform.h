#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/SettingsStore.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Draws nothing; counts frames and remembers the size of the last draw list.
class RecordingRenderDevice : public RenderDevice {
public:
    void render(const DrawList& list) override;
    void reset() override { ++m_resets; }
    void textureReleased(std::uint64_t) override { ++m_released; }
    void setSurfaceSize(int width, int height) override {
        m_width = width;
        m_height = height;
    }
    [[nodiscard]] std::size_t frames() const noexcept { return m_frames; }
    [[nodiscard]] std::size_t resets() const noexcept { return m_resets; }
    [[nodiscard]] std::size_t lastItemCount() const noexcept { return m_lastItems; }

private:
    std::size_t m_frames = 0, m_resets = 0, m_released = 0, m_lastItems = 0;
    int m_width = 0, m_height = 0;
};

// Keeps the music and effect state and a line per call ("playEffect ambulance2.mp3 once #1").
class RecordingAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& name, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float backgroundMusicVolume() const override { return m_musicVolume; }
    unsigned playEffect(const std::string& name, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float effectsVolume() const override { return m_effectsVolume; }

    [[nodiscard]] const std::vector<std::string>& events() const noexcept { return m_events; }
    std::vector<std::string> takeEvents();
    [[nodiscard]] const std::string& music() const noexcept { return m_music; }
    [[nodiscard]] bool musicPlaying() const noexcept { return !m_music.empty() && !m_musicPaused; }
    [[nodiscard]] bool musicPaused() const noexcept { return m_musicPaused; }
    // Effects started with loop that have not been stopped, by id.
    [[nodiscard]] const std::map<unsigned, std::string>& loopingEffects() const noexcept {
        return m_looping;
    }
    [[nodiscard]] std::size_t effectCount(const std::string& name) const;

private:
    std::vector<std::string> m_events;
    std::string m_music;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextId = 1;
    std::map<unsigned, std::string> m_looping;
    std::map<std::string, std::size_t> m_played;
};

// A fixed estimate of text extent: each character half the font size wide, 1.2 lines high.
class EstimatingFontRasterizer : public FontRasterizer {
public:
    [[nodiscard]] Size measure(const std::string& text, const std::string& fontName,
                               float fontSize) override;
};

// Records every request. By default each one completes at the next delivery as a failed
// transfer ("no network in headless runs"); tests may set a canned answer or hold requests.
class RecordingHttpClient : public HttpClient {
public:
    struct Answer {
        bool succeeded = false;
        long code = 0;
        std::string body;
        std::string error = "no network in headless runs";
    };

    void send(HttpRequest* request) override;
    void deliverCompleted() override;
    void shutdown() override;

    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    void setHoldRequests(bool hold) noexcept { m_hold = hold; }
    [[nodiscard]] const std::vector<std::string>& urls() const noexcept { return m_urls; }
    std::vector<std::string> takeUrls();
    [[nodiscard]] std::size_t pending() const noexcept { return m_pending.size(); }

private:
    std::vector<RefPtr<HttpRequest>> m_pending;
    std::vector<std::string> m_urls;
    Answer m_answer;
    bool m_hold = false;
};

class MemorySettingsStore : public SettingsStore {
public:
    void setBool(const std::string& key, bool value) override { m_values[key] = value; }
    [[nodiscard]] std::optional<bool> getBool(const std::string& key) const override;
    bool flush() override {
        ++m_flushes;
        return true;
    }
    [[nodiscard]] std::size_t flushes() const noexcept { return m_flushes; }

private:
    std::map<std::string, bool> m_values;
    std::size_t m_flushes = 0;
};

class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text, title;
    };
    void show(const std::string& text, const std::string& title) override {
        m_shown.push_back({text, title});
    }
    [[nodiscard]] const std::vector<Shown>& shown() const noexcept { return m_shown; }

private:
    std::vector<Shown> m_shown;
};

// Records calls as "class.method signature". Every lookup succeeds unless the method was
// marked missing.
class RecordingHostCalls : public HostCalls {
public:
    bool callStatic(const std::string& className, const std::string& method,
                    const std::string& signature) override;
    void markMissing(const std::string& method) { m_missing.insert(method); }
    [[nodiscard]] const std::vector<std::string>& calls() const noexcept { return m_calls; }
    std::vector<std::string> takeCalls();
    // Just the method names, in order.
    [[nodiscard]] std::vector<std::string> methods() const;

private:
    std::vector<std::string> m_calls;
    std::vector<std::string> m_methods;
    std::set<std::string> m_missing;
};

} // namespace engine
