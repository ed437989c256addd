package com.tolvane.mendova.testing;

import java.util.ArrayList;
import java.util.List;

/** Every call the library makes to the host's audio methods, in order. */
public final class AudioLog {
    private static final List<String> CALLS = new ArrayList<>();

    private AudioLog() {}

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
