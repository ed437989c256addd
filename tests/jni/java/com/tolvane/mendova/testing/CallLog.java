package com.tolvane.mendova.testing;

import java.util.ArrayList;
import java.util.List;

/** Every call the library makes into the Java side, in order: the host's methods, its audio. */
public final class CallLog {
    public static final CallLog HOST = new CallLog();
    public static final CallLog AUDIO = new CallLog();

    private final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls recorded since the last take; forgets them. */
    public synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
