#pragma once

#include "engine/EngineFwd.h"
#include "engine/platform/AudioEngine.h"

#include <jni.h>

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <span>
#include <string>

namespace mendova::android {

// Music and effects played by the Java host (the static methods of kAudioClass, HostMethods.h).
// Each asset name is resolved with the resource locator first, so the host is handed the full
// path of a file inside the asset folder, never a name that leaves it; a name that does not
// resolve is not passed on (the locator logs it once).
//
// The library keeps its own state, so the game's rules hold whatever the host does: effect ids
// are the library's (positive, increasing with every playEffect(), also for sounds that could
// not be played) and are mapped to the host's ids; volumes go to the host clamped to 0..1 while
// the getters return the value last set; a stopped or unknown id never reaches the host.
//
// A host without the audio class logs one line at the first call; a host without one of the
// methods logs one line at that method's first call. Either is silent from then on.
//
// Threads: the rendering thread (the runtime's), which the VM knows.
class JniAudioEngine final : public engine::AudioEngine {
public:
    JniAudioEngine() = default;
    ~JniAudioEngine() override;
    JniAudioEngine(const JniAudioEngine&) = delete;
    JniAudioEngine& operator=(const JniAudioEngine&) = delete;

    // The runtime that owns the locator is made after its platform services.
    void setResourceLocator(const engine::ResourceLocator* locator) noexcept {
        m_locator = locator;
    }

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

    // Effects that may still be playing on the host: the library's ids handed out and not yet
    // stopped (once-only effects are forgotten after a while).
    [[nodiscard]] std::size_t trackedEffects() const noexcept { return m_hostIds.size(); }

private:
    enum class Method : std::size_t {
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        EffectsVolume,
        Count
    };
    enum class Lookup { NotYet, Found, Absent };
    struct Target {
        jclass owner = nullptr;
        jmethodID id = nullptr;
    };

    // The host method, looked up once; nothing when the host lacks it (logged the first time).
    [[nodiscard]] Target target(JNIEnv* env, Method method);
    [[nodiscard]] std::string resolve(const std::string& name) const;
    // A host method that returns nothing, with `args` (none, a volume, an effect id).
    void callVoid(Method method, std::span<const jvalue> args = {});
    void forgetOldestOnceEffect();

    const engine::ResourceLocator* m_locator = nullptr;
    Lookup m_classLookup = Lookup::NotYet;
    jclass m_class = nullptr; // a global reference once found
    std::array<Lookup, static_cast<std::size_t>(Method::Count)> m_lookups{};
    std::array<jmethodID, static_cast<std::size_t>(Method::Count)> m_ids{};
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextId = 1;
    std::map<unsigned, jint> m_hostIds; // library id -> host id, effects not yet stopped
    std::deque<unsigned> m_onceIds;     // once-only ids in m_hostIds, oldest first
};

} // namespace mendova::android
