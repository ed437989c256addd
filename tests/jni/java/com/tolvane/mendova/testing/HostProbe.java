package com.tolvane.mendova.testing;

/** Static methods the test asks the host-call layer to call directly. */
public final class HostProbe {
    private HostProbe() {}

    public static void ping() {
        CallLog.HOST.record("ping on " + Thread.currentThread().getName());
    }

    public static int answer() {
        CallLog.HOST.record("answer");
        return 42;
    }

    public static int[] numbers() {
        CallLog.HOST.record("numbers");
        return new int[] {1, 2, 3};
    }

    public static void explode() {
        CallLog.HOST.record("explode");
        throw new IllegalStateException("host method fails on purpose");
    }
}
