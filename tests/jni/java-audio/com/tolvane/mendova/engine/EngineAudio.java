package com.tolvane.mendova.engine;

import com.tolvane.mendova.testing.AudioLog;

/**
 * Test stand-in for the host's audio: records every call in {@link AudioLog}. Effect ids start
 * at 100, so the library's own ids (from 1) and the host's cannot be mixed up unseen.
 */
public final class EngineAudio {
    private static int nextEffectId = 100;

    private EngineAudio() {}

    public static void playBackgroundMusic(String path, boolean loop) {
        AudioLog.record("playBackgroundMusic " + path + (loop ? " loop" : " once"));
    }

    public static void pauseBackgroundMusic() {
        AudioLog.record("pauseBackgroundMusic");
    }

    public static void resumeBackgroundMusic() {
        AudioLog.record("resumeBackgroundMusic");
    }

    public static void stopBackgroundMusic() {
        AudioLog.record("stopBackgroundMusic");
    }

    public static void setBackgroundMusicVolume(float volume) {
        AudioLog.record("setBackgroundMusicVolume " + volume);
    }

    public static synchronized int playEffect(String path, boolean loop) {
        int id = nextEffectId++;
        AudioLog.record("playEffect " + path + (loop ? " loop" : " once") + " -> " + id);
        return id;
    }

    public static void stopEffect(int id) {
        AudioLog.record("stopEffect " + id);
    }

    public static void stopAllEffects() {
        AudioLog.record("stopAllEffects");
    }

    public static void setEffectsVolume(float volume) {
        AudioLog.record("setEffectsVolume " + volume);
    }
}
