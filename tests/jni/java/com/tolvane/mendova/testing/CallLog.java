package com.tolvane.mendova.testing;

import java.util.ArrayList;
import java.util.List;

/** Every call the library makes into the Java side, in order. */
public final class CallLog {
    private static final List<String> CALLS = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String call) {
        CALLS.add(call);
    }

    /** The calls recorded since the last take; forgets them. */
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(CALLS);
        CALLS.clear();
        return taken;
    }
}
