/*
 * Drives the SDL audio engine through music, effects, volumes and bad files without a real sound
 * device. The fixture writes two wave files to a temporary directory, points a locator at it and
 * opens the engine on a dummy driver. Tests call the engine, then compare its own state with what
 * SDL_mixer reports for the whole process. The captured log shows how often a failure is reported.
 * The last test builds its own engine on a driver that does not exist and checks that its
 * bookkeeping carries on.
 */
#include "SdlTestSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlAudioEngine.h"
#include "engine/resources/ResourceLocator.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Members are built in declaration order and destroyed in reverse, so the engine goes first, while
// the locator it points to still exists. The search path is added after the engine is built but
// before anything is played.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    SdlAudioEngineTest() {
        sdl_test::writeWav(m_dir.path("beep.wav"), 200);
        sdl_test::writeWav(m_dir.path("tune.wav"), 1000);
        m_locator.addSearchPath(m_dir.dir());
    }

    sdl_test::DummyDrivers m_drivers; // first: before m_audio opens the device
    sdl_test::TempDir m_dir;
    engine::ResourceLocator m_locator;
    engine::LogCapture m_log;
    engine::SdlAudioEngine m_audio{&m_locator};
};

TEST_F(SdlAudioEngineTest, OpensTheDummyDevice) {
    EXPECT_FALSE(m_audio.silent());
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SdlAudioEngineTest, MusicPlaysPausesResumesAndStops) {
    m_audio.playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(m_audio.musicLoaded());
    EXPECT_TRUE(m_audio.musicActive());
    EXPECT_FALSE(m_audio.musicPaused());
    m_audio.pauseBackgroundMusic();
    EXPECT_TRUE(m_audio.musicPaused());
    // Asks the mixer itself, so the engine's flag cannot pass while the music plays on.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    m_audio.resumeBackgroundMusic();
    EXPECT_FALSE(m_audio.musicPaused());
    EXPECT_EQ(Mix_PausedMusic(), 0);
    m_audio.stopBackgroundMusic();
    EXPECT_FALSE(m_audio.musicActive());
    EXPECT_TRUE(m_audio.music().empty());
}

TEST_F(SdlAudioEngineTest, VolumesMapOntoTheMixerAndClamp) {
    // The mixer's full volume is 128, so 0.25 becomes 32 and 0.5 becomes 64; 5.0 is held at the
    // maximum and -1.0 at 0.
    const struct {
        float volume;
        int mixer;
    } cases[] = {{0.0f, 0}, {0.25f, 32}, {0.5f, 64}, {1.0f, MIX_MAX_VOLUME}, {5.0f, MIX_MAX_VOLUME},
                 {-1.0f, 0}};
    for (const auto& c : cases) {
        m_audio.setBackgroundMusicVolume(c.volume);
        m_audio.setEffectsVolume(c.volume);
        EXPECT_EQ(m_audio.mixerMusicVolume(), c.mixer) << c.volume;
        EXPECT_EQ(m_audio.mixerEffectsVolume(), c.mixer) << c.volume;
        EXPECT_EQ(m_audio.backgroundMusicVolume(), c.volume); // the value set, unclamped
        EXPECT_EQ(m_audio.effectsVolume(), c.volume);
    }
}

TEST_F(SdlAudioEngineTest, EffectIdsArePositiveAndIncreaseAndLoopsStopById) {
    const unsigned once = m_audio.playEffect("beep.wav", false);
    const unsigned loopA = m_audio.playEffect("beep.wav", true);
    const unsigned loopB = m_audio.playEffect("tune.wav", true);
    EXPECT_GT(once, 0u);
    EXPECT_LT(once, loopA);
    EXPECT_LT(loopA, loopB);
    // Three effects were started from two files, so the cache holds one entry per file.
    EXPECT_EQ(m_audio.cachedEffects(), 2u);
    // Only the loops are checked for playing, as the single shot may already have ended by itself.
    EXPECT_TRUE(m_audio.effectPlaying(loopA));
    EXPECT_TRUE(m_audio.effectPlaying(loopB));

    m_audio.stopEffect(loopA);
    EXPECT_FALSE(m_audio.effectPlaying(loopA));
    EXPECT_TRUE(m_audio.effectPlaying(loopB));
    m_audio.stopAllEffects();
    EXPECT_FALSE(m_audio.effectPlaying(loopB));
}

TEST_F(SdlAudioEngineTest, MoreEffectsThanChannelsGetMoreChannels) {
    const int before = m_audio.channelCount();
    // The bound is inclusive to start one loop more than there are channels: with 8 channels, 9
    // loops.
    for (int i = 0; i <= before; ++i)
        (void)m_audio.playEffect("tune.wav", true);
    EXPECT_GT(m_audio.channelCount(), before);
    // -1 counts every channel; before + 1 shows that the extra loop displaced none of the earlier
    // ones.
    EXPECT_EQ(Mix_Playing(-1), before + 1);
}

TEST_F(SdlAudioEngineTest, MissingFilesAreSkipped) {
    const unsigned id = m_audio.playEffect("missing.wav", false);
    EXPECT_GT(id, 0u);
    EXPECT_FALSE(m_audio.effectPlaying(id));
    // A failed effect still uses up an id, so ids keep increasing whether or not the file exists.
    EXPECT_GT(m_audio.playEffect("missing.wav", true), id);
    m_audio.playBackgroundMusic("missing-tune.wav", true);
    EXPECT_FALSE(m_audio.musicActive());
    // The file was asked for twice but logged once. The music's name does not contain this text,
    // so it cannot add to the count.
    EXPECT_EQ(m_log.count("missing.wav"), 1u); // the locator's line, once
}

// A sound file cut short (a broken download, a bad --assets overlay) is one log line naming it
// and silence, never a crash; the game goes on handing out effect ids.
TEST_F(SdlAudioEngineTest, TruncatedSoundsAreOneLineAndSilence) {
    sdl_test::writeWav(m_dir.path("whole.wav"), 500);
    std::string bytes;
    {
        std::ifstream in(m_dir.path("whole.wav"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A usual wave header takes 44 bytes, so 20 end inside it, before any sample. The temporary
    // stream is closed at the end of the statement, so the bytes are on disk before playback.
    std::ofstream(m_dir.path("cut.wav"), std::ios::binary) << bytes.substr(0, 20);
    // The length is given because the text contains a zero byte, where the string would otherwise
    // end.
    std::ofstream(m_dir.path("cut.ogg"), std::ios::binary) << std::string("OggS\0\x02", 6);
    for (const char* name : {"cut.wav", "cut.ogg"}) {
        const unsigned id = m_audio.playEffect(name, true);
        EXPECT_GT(id, 0u) << name;
        EXPECT_FALSE(m_audio.effectPlaying(id)) << name;
        m_audio.playBackgroundMusic(name, true);
        EXPECT_FALSE(m_audio.musicActive()) << name;
        EXPECT_GE(m_log.count(name), 1u) << name;
        EXPECT_LE(m_log.count(name), 2u) << name << ": one line for the effect, one for the music";
    }
}

TEST(SdlAudioEngineNoDevice, AnUnknownDriverMeansOneLineAndSilence) {
    // Must come before the engine, which picks its driver while it is constructed.
    const sdl_test::ScopedEnv driver("SDL_AUDIODRIVER", "mendova-no-such-driver");
    engine::LogCapture log;
    engine::SdlAudioEngine audio;
    EXPECT_TRUE(audio.silent());
    // ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("running silent"), std::string::npos);

    // No locator was given and no such file was written: the engine keeps the name and the paused
    // state without a device.
    audio.playBackgroundMusic("tune.wav", true);
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_EQ(audio.music(), "tune.wav");
    audio.setEffectsVolume(5.0f);
    EXPECT_EQ(audio.effectsVolume(), 5.0f);
    const unsigned first = audio.playEffect("beep.wav", true);
    EXPECT_GT(audio.playEffect("beep.wav", false), first);
    audio.stopEffect(first);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    // Still the one line from construction: none of the calls above logged anything.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
