package android.content.res;

import java.io.IOException;
import java.io.InputStream;

public final class AssetManager {
    public String[] list(String path) throws IOException { throw new RuntimeException("stub"); }

    public InputStream open(String name) throws IOException { throw new RuntimeException("stub"); }
}
