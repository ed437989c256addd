#pragma once

#include "engine/platform/AudioEngine.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ResourceLocator;

// Music and effects on SDL_mixer. Names are resolved with the resource locator (which also
// swaps ".m4a"/".aac" for ".ogg" and logs missing files); a name that does not resolve is
// skipped. Effects are decoded once per name and kept; each plays on a free mixer channel
// (more channels are allocated when all are busy). Effect ids are positive and increase with
// every playEffect(), also for skipped and silent plays.
//
// Volumes: 0..1 maps onto 0..MIX_MAX_VOLUME; larger values (the game asks for 5.0) are clamped
// to the maximum, negative ones to 0. The getters return the last value set, unclamped.
//
// The constructor takes its own SDL audio subsystem reference (SDL_InitSubSystem, released in
// the destructor) and opens the mixer. With no usable audio device it logs one line and runs
// silent: every call still keeps its state and returns ids. One engine per process (Mix_Init and
// Mix_Quit are process-wide). Main thread only.
class SdlAudioEngine : public AudioEngine {
public:
    // `locator` may be null (names are then used as paths) and may be set later: the runtime
    // that owns the locator is made after its platform services.
    explicit SdlAudioEngine(const ResourceLocator* locator = nullptr);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    void setResourceLocator(const ResourceLocator* locator) noexcept { m_locator = locator; }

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

    // True when no device could be opened and every call is a no-op.
    [[nodiscard]] bool silent() const noexcept { return !m_open; }
    // Name of the music last started and not stopped (also when silent or paused).
    [[nodiscard]] const std::string& music() const noexcept { return m_musicName; }
    [[nodiscard]] bool musicLoaded() const noexcept { return m_music != nullptr; }
    [[nodiscard]] bool musicPaused() const noexcept { return m_musicPaused; }
    // The mixer is playing (or holding paused) the music; false when silent.
    [[nodiscard]] bool musicActive() const;
    // The channel that started effect `id` is still playing it; false when silent.
    [[nodiscard]] bool effectPlaying(unsigned id) const;
    // The mixer's volumes (0..MIX_MAX_VOLUME); -1 when silent.
    [[nodiscard]] int mixerMusicVolume() const;
    [[nodiscard]] int mixerEffectsVolume() const;
    [[nodiscard]] std::size_t cachedEffects() const noexcept { return m_chunks.size(); }
    [[nodiscard]] int channelCount() const noexcept {
        return static_cast<int>(m_channelIds.size());
    }

private:
    struct MusicFree {
        void operator()(Mix_Music* music) const noexcept { Mix_FreeMusic(music); }
    };
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }
    };

    [[nodiscard]] std::string resolve(const std::string& name) const;
    [[nodiscard]] Mix_Chunk* chunk(const std::string& name);
    void allocateChannels(int count);

    const ResourceLocator* m_locator;
    bool m_audioSubsystem = false; // we hold an SDL audio subsystem reference
    bool m_open = false;           // the mixer is open
    std::unique_ptr<Mix_Music, MusicFree> m_music;
    std::string m_musicName;  // the music asked for last (kept when silent)
    std::string m_loadedName; // the name m_music was loaded for
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextId = 1;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> m_chunks;
    std::vector<unsigned> m_channelIds; // the effect id each channel last started
};

} // namespace engine
