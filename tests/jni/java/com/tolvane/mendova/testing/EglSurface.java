package com.tolvane.mendova.testing;

/**
 * A GL ES 2.0 context on Mesa's surfaceless EGL, made current on the calling thread, as the
 * app's GLSurfaceView makes one current on its rendering thread (libmendova_test_egl).
 */
public final class EglSurface {
    private EglSurface() {}

    /** Null when the context is ready, otherwise why not. */
    public static native String create(int width, int height);

    /** A new context on the same surface: every GL name of the old one is gone. */
    public static native String recreate();

    /** Mean R, G, B of a box of the surface (origin top left). */
    public static native double[] meanColour(int x, int y, int width, int height);
}
