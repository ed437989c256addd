package com.tolvane.mendova.engine;

/** The renderer and lifecycle natives; touches are surface pixels, origin top left. */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** The folder that holds the game's assets; before the first nativeInit. */
    public static native void nativeSetAssetFolder(String path);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** Returns true when the game took the key (the back key, Android's KEYCODE_BACK = 4). */
    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
