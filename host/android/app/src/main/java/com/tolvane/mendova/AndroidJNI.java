package com.tolvane.mendova;

/**
 * The bridge natives: the host tells the game about banners and ads. Call them on the renderer
 * thread ({@code EngineActivity.runOnRenderer}).
 */
public final class AndroidJNI {
    private AndroidJNI() {}

    /** A banner is shown; the text starts with the percentage of the height the game keeps. */
    public static native void ScaleMyView(String text);

    /** An ad can be shown. */
    public static native void isAdColonyAdAvailable();

    /** A video ad was shown to its end. */
    public static native void AdColonyVideoShown();
}
