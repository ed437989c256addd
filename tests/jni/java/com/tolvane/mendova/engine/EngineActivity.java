package com.tolvane.mendova.engine;

import com.tolvane.mendova.testing.CallLog;

/** Test stand-in for the runtime's base activity. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void showInterstitialAd() {
        CallLog.HOST.record("showInterstitialAd");
    }
}
