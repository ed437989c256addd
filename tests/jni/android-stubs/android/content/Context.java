package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;

public class Context {
    public static final int MODE_PRIVATE = 0;

    public Context getApplicationContext() { throw new RuntimeException("stub"); }

    public SharedPreferences getSharedPreferences(String name, int mode) { throw new RuntimeException("stub"); }

    public AssetManager getAssets() { throw new RuntimeException("stub"); }

    public File getFilesDir() { throw new RuntimeException("stub"); }

    public PackageManager getPackageManager() { throw new RuntimeException("stub"); }

    public String getPackageName() { throw new RuntimeException("stub"); }
}
