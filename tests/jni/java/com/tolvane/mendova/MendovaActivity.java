package com.tolvane.mendova;

import com.tolvane.mendova.testing.CallLog;

import java.util.HashMap;
import java.util.Map;

/**
 * Test stand-in for the app's main activity: every static method the library calls records
 * itself in {@link CallLog}. Settings live in a map, message boxes are only recorded.
 */
public final class MendovaActivity {
    private static final MendovaActivity INSTANCE = new MendovaActivity();
    private static final Map<String, Boolean> SETTINGS = new HashMap<>();

    private MendovaActivity() {}

    // Game to host, signature "()Lcom/tolvane/mendova/MendovaActivity;".
    public static MendovaActivity hideMore() {
        CallLog.HOST.record("hideMore");
        return INSTANCE;
    }

    public static MendovaActivity showMore() {
        CallLog.HOST.record("showMore");
        return INSTANCE;
    }

    public static MendovaActivity mainScreenTrue() {
        CallLog.HOST.record("mainScreenTrue");
        return INSTANCE;
    }

    public static MendovaActivity mainScreenFalse() {
        CallLog.HOST.record("mainScreenFalse");
        return INSTANCE;
    }

    public static MendovaActivity getInstance() {
        CallLog.HOST.record("getInstance");
        return INSTANCE;
    }

    // Settings store and message box of the library's platform services.
    public static void setBoolForKey(String key, boolean value) {
        CallLog.HOST.record("setBoolForKey " + key + "=" + value);
        synchronized (SETTINGS) {
            SETTINGS.put(key, value);
        }
    }

    public static boolean hasKey(String key) {
        CallLog.HOST.record("hasKey " + key);
        synchronized (SETTINGS) {
            return SETTINGS.containsKey(key);
        }
    }

    public static boolean getBoolForKey(String key, boolean fallback) {
        CallLog.HOST.record("getBoolForKey " + key);
        synchronized (SETTINGS) {
            return SETTINGS.getOrDefault(key, fallback);
        }
    }

    public static boolean flushSettings() {
        CallLog.HOST.record("flushSettings");
        return true;
    }

    public static void showMessageBox(String text, String title) {
        CallLog.HOST.record("showMessageBox text=" + text + " title=" + title);
    }
}
