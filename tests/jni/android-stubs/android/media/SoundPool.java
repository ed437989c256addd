package android.media;

public class SoundPool {
    public int load(String path, int priority) { throw new RuntimeException("stub"); }

    public final int play(int sampleId, float left, float right, int priority, int loop, float rate) { throw new RuntimeException("stub"); }

    public final void stop(int streamId) { throw new RuntimeException("stub"); }

    public final void setVolume(int streamId, float left, float right) { throw new RuntimeException("stub"); }

    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { throw new RuntimeException("stub"); }

    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { throw new RuntimeException("stub"); }

        public Builder setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("stub"); }

        public SoundPool build() { throw new RuntimeException("stub"); }
    }
}
