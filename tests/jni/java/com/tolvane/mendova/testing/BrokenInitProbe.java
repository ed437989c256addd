package com.tolvane.mendova.testing;

/** A class whose static initializer throws: looking its methods up must fail cleanly. */
public final class BrokenInitProbe {
    static {
        fail();
    }

    private BrokenInitProbe() {}

    private static void fail() {
        throw new IllegalStateException("class initializer fails on purpose");
    }

    public static void ping() {
        CallLog.HOST.record("BrokenInitProbe.ping");
    }
}
