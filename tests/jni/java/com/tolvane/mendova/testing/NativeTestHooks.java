package com.tolvane.mendova.testing;

/** TEST ONLY natives of libmendova_testing (the tests' build of the library); the app has none. */
public final class NativeTestHooks {
    private NativeTestHooks() {}

    /** Before the first nativeInit: the session gets no network client. */
    public static native void debugOfflineHttp();

    /** Class name of the running scene's layer, or "". */
    public static native String debugRunningLayer();

    /** Vertical scale of the running scene's layer (NaN without one). */
    public static native float debugRunningLayerScaleY();

    /** Asks the game's host-call service to call a static method without arguments. */
    public static native boolean debugCallStatic(String className, String method, String signature);

    /** The same from a native thread the VM does not know (attached for the call). */
    public static native boolean debugCallStaticFromNativeThread(
            String className, String method, String signature);

    /** The game's settings store: -1 absent, 0 false, 1 true. */
    public static native int debugReadSetting(String key);

    /** Requests the game sent through the recording HTTP client (-1: another client). */
    public static native int debugHttpRequestCount();

    /** The file the game would load for an asset name, or "" when it would load none. */
    public static native String debugFindAsset(String name);

    /** The stethoscope treatment of a character replaces every scene. */
    public static native void debugShowStethoscope(int character);
}
