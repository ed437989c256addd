/*
 * Plays one music track and many overlapping effects through SDL_mixer. Requests first update the
 * remembered state (names, volumes, ids) and reach the mixer only while m_open is true, so a
 * silent engine still answers its getters. Names go through resolve() to a file; music is held one
 * track at a time, effects stay in m_chunks. m_channelIds ties mixer channels to effect ids, which
 * is how stopEffect() and effectPlaying() find the right channel.
 */
#include "engine/platform/sdl/SdlAudioEngine.h"

#include "engine/base/Log.h"
#include "engine/resources/ResourceLocator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
// ~23 ms at 44.1 kHz: short enough for touch feedback.
constexpr int kChunkSamples = 1024;

// Maps 0.5 to half of MIX_MAX_VOLUME and 5.0 to the full value. The negated test is deliberate:
// any comparison with NaN is false, so NaN ends up as 0 instead of reaching lround.
int mixerVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f); // NaN stays NaN: caught below
    if (!(clamped >= 0.0f))
        return 0;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

} // namespace

SdlAudioEngine::SdlAudioEngine(const ResourceLocator* locator) : m_locator(locator) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf("audio: no audio device (%s); running silent", SDL_GetError());
        return;
    }
    // Set before the mixer opens, so that the destructor releases the subsystem even when
    // Mix_OpenAudio fails.
    m_audioSubsystem = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3); // decoders that are missing only fail their files
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        logf("audio: no audio device (%s); running silent", Mix_GetError());
        return;
    }
    m_open = true;
    allocateChannels(kInitialChannels);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

// Teardown runs in reverse: playback halts, then chunks and music are freed while the mixer is
// still open, then the device closes, and the decoders and the SDL subsystem go last.
SdlAudioEngine::~SdlAudioEngine() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    m_chunks.clear();
    m_music.reset();
    if (m_open)
        Mix_CloseAudio();
    if (m_audioSubsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Sizes m_channelIds by what the mixer granted, not by `count`, so the two stay in step. Growing
// keeps the ids of running channels and gives new slots 0, meaning no effect.
void SdlAudioEngine::allocateChannels(int count) {
    const int allocated = Mix_AllocateChannels(count);
    m_channelIds.resize(static_cast<std::size_t>(std::max(0, allocated)), 0);
    Mix_Volume(-1, mixerVolume(m_effectsVolume)); // new channels start at full volume
}

// An empty result means the name was not found; callers test for that instead of trying to open
// it.
std::string SdlAudioEngine::resolve(const std::string& name) const {
    if (!m_locator)
        return name;
    return m_locator->find(name).value_or(std::string{});
}

void SdlAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    m_musicName = name;
    m_musicPaused = false;
    if (!m_open)
        return;
    // Asking for the loaded track again skips the decoding and just restarts it. A failed load
    // leaves m_music null, so the next request for the same name tries again.
    if (!m_music || m_loadedName != name) {
        Mix_HaltMusic();
        m_music.reset();
        m_loadedName = name;
        const std::string path = resolve(name);
        if (path.empty())
            return; // the locator logged it
        m_music.reset(Mix_LoadMUS(path.c_str()));
        if (!m_music) {
            logf("audio: cannot decode music %s (%s)", path.c_str(), Mix_GetError());
            return;
        }
    }
    // 1 plays once: SDL_mixer versions differ on what 0 means.
    if (Mix_PlayMusic(m_music.get(), loop ? -1 : 1) != 0)
        logf("audio: cannot play music %s (%s)", name.c_str(), Mix_GetError());
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (m_musicName.empty())
        return;
    m_musicPaused = true;
    if (m_open)
        Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    if (m_open)
        Mix_ResumeMusic();
}

// The decoded track stays in m_music under m_loadedName, so starting the same music later needs no
// reload.
void SdlAudioEngine::stopBackgroundMusic() {
    m_musicName.clear();
    m_musicPaused = false;
    if (m_open)
        Mix_HaltMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
    if (m_open)
        Mix_VolumeMusic(mixerVolume(volume));
}

// Returns the cached effect, loading it on first use. The pointer stays owned by m_chunks, whose
// entries live until the destructor, so a playing channel never loses its data.
Mix_Chunk* SdlAudioEngine::chunk(const std::string& name) {
    const auto found = m_chunks.find(name);
    if (found != m_chunks.end())
        return found->second.get();
    const std::string path = resolve(name);
    Mix_Chunk* loaded = nullptr;
    if (!path.empty()) {
        // The file is opened and closed here: SDL_mixer 2.6 does not close it when an Ogg file
        // fails to decode, and an effect is read whole, so nothing reads it later.
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            loaded = Mix_LoadWAV_RW(file, 0);
            SDL_RWclose(file);
        }
        if (!loaded)
            logf("audio: cannot decode effect %s (%s)", path.c_str(), Mix_GetError());
    }
    // A missing or undecodable file is remembered as null: skipped from now on, no more logs.
    return m_chunks.emplace(name, loaded).first->second.get();
}

// The id is taken before any early return, so skipped and silent plays use one up too.
unsigned SdlAudioEngine::playEffect(const std::string& name, bool loop) {
    const unsigned id = m_nextId++;
    if (!m_open)
        return id;
    Mix_Chunk* effect = chunk(name);
    if (!effect)
        return id;
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, effect, loops);
    if (channel < 0 && channelCount() < kMaxChannels) {
        // Doubles the channels when all are busy: 16, 32, 64 and so on up to 256. If the mixer had
        // granted none, the count starts again at 16. The play is then retried once.
        allocateChannels(std::min(kMaxChannels, std::max(kInitialChannels, channelCount() * 2)));
        channel = Mix_PlayChannel(-1, effect, loops);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channelIds.size()) {
        logf("audio: no free channel for %s (%s)", name.c_str(), Mix_GetError());
        return id;
    }
    // Overwrites the id of whatever effect used this channel before, so a late stopEffect() for
    // that older id finds nothing and cannot cut off the new effect.
    m_channelIds[static_cast<std::size_t>(channel)] = id;
    return id;
}

// Id 0 is refused because it marks unused slots and would otherwise match an idle channel.
void SdlAudioEngine::stopEffect(unsigned id) {
    if (!m_open || id == 0)
        return;
    // The channel may have finished and started another effect since: match the id.
    const auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    if (it == m_channelIds.end())
        return;
    const int channel = static_cast<int>(it - m_channelIds.begin());
    if (Mix_Playing(channel))
        Mix_HaltChannel(channel);
    *it = 0;
}

void SdlAudioEngine::stopAllEffects() {
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0u);
}

// The raw value is kept so that allocateChannels() can apply it to channels added later.
void SdlAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    if (m_open)
        Mix_Volume(-1, mixerVolume(volume));
}

bool SdlAudioEngine::musicActive() const {
    return m_open && Mix_PlayingMusic() != 0;
}

// A slot keeps its id after the effect ends by itself, so finding the id is not enough and the
// mixer must be asked as well.
bool SdlAudioEngine::effectPlaying(unsigned id) const {
    if (!m_open || id == 0)
        return false;
    const auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    return it != m_channelIds.end() &&
           Mix_Playing(static_cast<int>(it - m_channelIds.begin())) != 0;
}

// Passing -1 as the volume reads the current value without changing it.
int SdlAudioEngine::mixerMusicVolume() const {
    return m_open ? Mix_VolumeMusic(-1) : -1;
}

// Channel 0 stands for all of them, since volumes are only ever set on every channel together.
int SdlAudioEngine::mixerEffectsVolume() const {
    return m_open ? Mix_Volume(0, -1) : -1;
}

} // namespace engine
