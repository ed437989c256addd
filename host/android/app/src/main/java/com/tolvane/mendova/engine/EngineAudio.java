package com.tolvane.mendova.engine;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The game's music and effects on the platform's media player and sound pool. The library
 * calls these on the renderer thread with full paths of files in the asset folder; volumes come
 * clamped to 0..1. Effect ids are this class's own (positive; 0 means not played).
 */
public final class EngineAudio {
    private static final String TAG = "mendova";
    private static final int MAX_STREAMS = 8;

    private static SoundPool pool;
    private static MediaPlayer music;
    private static float musicVolume = 1f;
    private static float effectsVolume = 1f;
    private static int nextId = 1;
    // A sound pool sample per file, and the effects waiting for theirs to load.
    private static final Map<String, Integer> samples = new HashMap<>();
    private static final Map<Integer, Pending> waiting = new HashMap<>();
    // Our effect id -> the sound pool's stream id, for effects that may still play.
    private static final Map<Integer, Integer> streams = new HashMap<>();
    private static final Set<Integer> looping = new HashSet<>();

    private static final class Pending {
        final int id;
        final boolean loop;

        Pending(int id, boolean loop) {
            this.id = id;
            this.loop = loop;
        }
    }

    private EngineAudio() {}

    /** Makes the sound pool; called once by the activity. */
    static synchronized void attach(Context context) {
        if (pool != null) {
            return;
        }
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
        pool.setOnLoadCompleteListener((soundPool, sample, status) -> started(sample, status));
    }

    public static synchronized void playBackgroundMusic(String path, boolean loop) {
        stopBackgroundMusic();
        MediaPlayer player = new MediaPlayer();
        try {
            player.setDataSource(path);
            player.setLooping(loop);
            player.setVolume(musicVolume, musicVolume);
            player.prepare();
            player.start();
            music = player;
        } catch (IOException | IllegalStateException e) {
            Log.w(TAG, "music " + path + " does not play", e);
            player.release();
        }
    }

    public static synchronized void pauseBackgroundMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
        }
    }

    public static synchronized void resumeBackgroundMusic() {
        if (music != null && !music.isPlaying()) {
            music.start();
        }
    }

    public static synchronized void stopBackgroundMusic() {
        if (music != null) {
            music.stop();
            music.release();
            music = null;
        }
    }

    public static synchronized void setBackgroundMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) {
            music.setVolume(volume, volume);
        }
    }

    public static synchronized int playEffect(String path, boolean loop) {
        if (pool == null) {
            return 0;
        }
        int id = nextId++;
        Integer sample = samples.get(path);
        if (sample == null) {
            // The first play of a file waits for its sample to load (started()).
            sample = pool.load(path, 1);
            samples.put(path, sample);
            waiting.put(sample, new Pending(id, loop));
        } else {
            start(sample, id, loop);
        }
        return id;
    }

    public static synchronized void stopEffect(int id) {
        looping.remove(id);
        Integer stream = streams.remove(id);
        if (stream != null) {
            pool.stop(stream);
        }
        waiting.values().removeIf(p -> p.id == id);
    }

    public static synchronized void stopAllEffects() {
        for (int stream : streams.values()) {
            pool.stop(stream);
        }
        streams.clear();
        looping.clear();
        waiting.clear();
    }

    public static synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
        for (int stream : streams.values()) {
            pool.setVolume(stream, volume, volume);
        }
    }

    private static synchronized void started(int sample, int status) {
        Pending pending = waiting.remove(sample);
        if (pending != null && status == 0) {
            start(sample, pending.id, pending.loop);
        }
    }

    private static void start(int sample, int id, boolean loop) {
        int stream = pool.play(sample, effectsVolume, effectsVolume, 1, loop ? -1 : 0, 1f);
        if (stream == 0) {
            return;
        }
        if (loop) {
            looping.add(id);
            streams.put(id, stream);
        } else {
            // Once-only effects are short; only a bounded few are kept for stopEffect().
            if (streams.size() > 4 * MAX_STREAMS) {
                streams.keySet().removeIf(k -> !looping.contains(k));
            }
            streams.put(id, stream);
        }
    }
}
