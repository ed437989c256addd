package com.tolvane.mendova;

/** The bridge natives the host calls to tell the game about banners and ads. */
public final class AndroidJNI {
    private AndroidJNI() {}

    public static native void ScaleMyView(String text);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();
}
