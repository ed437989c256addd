package com.tolvane.mendova.engine;

/** A host's audio that lacks one method (setEffectsVolume); the others do nothing. */
public final class EngineAudio {
    private EngineAudio() {}

    public static void playBackgroundMusic(String path, boolean loop) {}

    public static void pauseBackgroundMusic() {}

    public static void resumeBackgroundMusic() {}

    public static void stopBackgroundMusic() {}

    public static void setBackgroundMusicVolume(float volume) {}

    public static int playEffect(String path, boolean loop) {
        return 1;
    }

    public static void stopEffect(int id) {}

    public static void stopAllEffects() {}
}
