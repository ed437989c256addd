package com.tolvane.mendova.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.util.Log;

import java.io.File;
import java.io.IOException;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer thread's side: asset folder and renderer init when the surface exists, one
 * frame per vsync. Also the class that declares the renderer and lifecycle natives; every one
 * must be called on this renderer thread (touches and keys are posted here with queueEvent).
 */
public final class EngineRenderer implements GLSurfaceView.Renderer {
    private static final String TAG = "mendova";

    private final Context context;
    private boolean assetsGiven;

    EngineRenderer(Context context) {
        this.context = context;
    }

    /** The folder that holds the game's assets; before the first nativeInit. */
    public static native void nativeSetAssetFolder(String path);

    /** The surface exists: the first call starts the game; later ones restore GL state. */
    public static native void nativeInit(int width, int height);

    /** One frame of 1/60 s. */
    public static native void nativeRender();

    /** Touch down, surface pixels, origin top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** True when the game took the key (the back key). */
    public static native boolean nativeKeyDown(int keyCode);

    /** The app goes to the background. */
    public static native void nativeOnPause();

    /** The app comes back. */
    public static native void nativeOnResume();

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        if (assetsGiven) {
            return;
        }
        assetsGiven = true;
        // Unpacked here, off the UI thread, once per app version; the game runs without
        // pictures and sounds (and says so in the log) if that fails.
        try {
            File folder = AssetUnpacker.unpack(context);
            nativeSetAssetFolder(folder.getAbsolutePath());
        } catch (IOException e) {
            Log.e(TAG, "could not unpack the game's assets", e);
        }
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        nativeInit(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        nativeRender();
    }
}
