package com.tolvane.mendova;

import android.app.AlertDialog;
import android.content.Context;
import android.content.SharedPreferences;
import android.util.Log;

import com.tolvane.mendova.engine.EngineActivity;

/**
 * The app's activity: the static methods the game calls (promotion, popup, back-key
 * hand-over), the settings store and the message box. The library calls all of them on the
 * renderer thread; anything that touches the UI is posted to the UI thread.
 *
 * <p>PUBLISHER: the promotion button and the home-screen popup are no-ops that only log. Fill
 * them in behind a parental gate: this is a game for young children.
 */
public class MendovaActivity extends EngineActivity {
    private static final String TAG = "mendova";
    private static final String SETTINGS = "mendova";

    /** Game to host: hide the cross-promotion button. */
    public static MendovaActivity hideMore() {
        Log.i(TAG, "hideMore: no promotion button in the reference host");
        return instance();
    }

    /** Game to host: show the cross-promotion button. */
    public static MendovaActivity showMore() {
        Log.i(TAG, "showMore: no promotion button in the reference host");
        return instance();
    }

    /** Game to host: the main menu would like the home-screen popup. */
    public static MendovaActivity mainScreenTrue() {
        Log.i(TAG, "mainScreenTrue: no home-screen popup in the reference host");
        return instance();
    }

    /** Game to host: no home-screen popup on this screen. */
    public static MendovaActivity mainScreenFalse() {
        Log.i(TAG, "mainScreenFalse: no home-screen popup in the reference host");
        return instance();
    }

    /**
     * Game to host: the back key on the splash or the main menu belongs to the host. The
     * reference host closes the app.
     */
    public static MendovaActivity getInstance() {
        final MendovaActivity activity = instance();
        if (activity != null) {
            activity.runOnUiThread(activity::finish);
        }
        return activity;
    }

    // The settings store, on the platform's key-value preferences.

    private static SharedPreferences preferences() {
        MendovaActivity activity = instance();
        return activity == null
                ? null
                : activity.getApplicationContext().getSharedPreferences(SETTINGS, Context.MODE_PRIVATE);
    }

    // Values written are applied at flushSettings(), in one commit.
    private static SharedPreferences.Editor pending;

    public static synchronized void setBoolForKey(String key, boolean value) {
        SharedPreferences prefs = preferences();
        if (prefs == null) {
            return;
        }
        if (pending == null) {
            pending = prefs.edit();
        }
        pending.putBoolean(key, value);
    }

    public static synchronized boolean hasKey(String key) {
        SharedPreferences prefs = preferences();
        return prefs != null && prefs.contains(key);
    }

    public static synchronized boolean getBoolForKey(String key, boolean fallback) {
        SharedPreferences prefs = preferences();
        return prefs == null ? fallback : prefs.getBoolean(key, fallback);
    }

    /** Makes the values written so far durable; false when they could not be saved. */
    public static synchronized boolean flushSettings() {
        if (pending == null) {
            return true;
        }
        boolean saved = pending.commit();
        pending = null;
        return saved;
    }

    /** Shows a message without blocking the caller. */
    public static void showMessageBox(final String text, final String title) {
        final MendovaActivity activity = instance();
        if (activity == null) {
            Log.i(TAG, "message box without an activity: " + title + ": " + text);
            return;
        }
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setTitle(title)
                .setMessage(text)
                .setPositiveButton("OK", null)
                .show());
    }

    private static MendovaActivity instance() {
        EngineActivity activity = EngineActivity.current();
        return activity instanceof MendovaActivity ? (MendovaActivity) activity : null;
    }
}
