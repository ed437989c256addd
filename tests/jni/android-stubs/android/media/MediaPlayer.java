package android.media;

import java.io.IOException;

public class MediaPlayer {
    public void setDataSource(String path) throws IOException { throw new RuntimeException("stub"); }

    public void setLooping(boolean looping) { throw new RuntimeException("stub"); }

    public void setVolume(float left, float right) { throw new RuntimeException("stub"); }

    public void prepare() throws IOException { throw new RuntimeException("stub"); }

    public void start() { throw new RuntimeException("stub"); }

    public void pause() { throw new RuntimeException("stub"); }

    public void stop() { throw new RuntimeException("stub"); }

    public void release() { throw new RuntimeException("stub"); }

    public boolean isPlaying() { throw new RuntimeException("stub"); }
}
