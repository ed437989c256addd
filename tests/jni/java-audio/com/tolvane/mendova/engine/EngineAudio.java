package com.tolvane.mendova.engine;

import com.tolvane.mendova.testing.CallLog;

/**
 * Test stand-in for the host's audio: records every call in {@link CallLog#AUDIO}. Effect ids start
 * at 100, so the library's own ids (from 1) and the host's cannot be mixed up unseen.
 */
public final class EngineAudio {
    private static int nextEffectId = 100;

    private EngineAudio() {}

    public static void playBackgroundMusic(String path, boolean loop) {
        CallLog.AUDIO.record("playBackgroundMusic " + path + (loop ? " loop" : " once"));
    }

    public static void pauseBackgroundMusic() {
        CallLog.AUDIO.record("pauseBackgroundMusic");
    }

    public static void resumeBackgroundMusic() {
        CallLog.AUDIO.record("resumeBackgroundMusic");
    }

    public static void stopBackgroundMusic() {
        CallLog.AUDIO.record("stopBackgroundMusic");
    }

    public static void setBackgroundMusicVolume(float volume) {
        CallLog.AUDIO.record("setBackgroundMusicVolume " + volume);
    }

    public static synchronized int playEffect(String path, boolean loop) {
        int id = nextEffectId++;
        CallLog.AUDIO.record("playEffect " + path + (loop ? " loop" : " once") + " -> " + id);
        return id;
    }

    public static void stopEffect(int id) {
        CallLog.AUDIO.record("stopEffect " + id);
    }

    public static void stopAllEffects() {
        CallLog.AUDIO.record("stopAllEffects");
    }

    public static void setEffectsVolume(float volume) {
        CallLog.AUDIO.record("setEffectsVolume " + volume);
    }
}
