package com.tolvane.mendova.testing;

import com.tolvane.mendova.engine.EngineRenderer;

import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;

/**
 * A host that drives the shipped libmendova.so (no test hooks) and checks only what the host
 * sees: the game's host calls. Started by {@link HostVariantsMain}, which reads the library's
 * log lines from this process's output. Arguments: the asset folder, or nothing for none.
 */
public final class PlainHostMain {
    private static final int KEYCODE_BACK = 4;

    private PlainHostMain() {}

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            EngineRenderer.nativeRender();
        }
    }

    // Design point (origin bottom left) to pixels of a 1024 x 768 surface (origin top left).
    private static void tap(float x, float y) {
        EngineRenderer.nativeTouchesBegin(0, x, 768f - y);
        frames(1);
        EngineRenderer.nativeTouchesEnd(0, x, 768f - y);
        frames(1);
    }

    private static void expect(String what, boolean ok, Object detail) {
        if (!ok) {
            System.out.println("FAIL " + what + ": " + detail);
            System.exit(1);
        }
        System.out.println("PASS " + what);
    }

    public static void main(String[] args) {
        System.loadLibrary("mendova");
        if (args.length > 0) {
            EngineRenderer.nativeSetAssetFolder(args[0]);
        }
        EngineRenderer.nativeInit(1024, 768);
        frames(30);
        EngineRenderer.nativeOnPause();
        EngineRenderer.nativeOnResume();
        List<String> start = CallLog.HOST.take();
        expect("the game starts on the splash", start.equals(List.of("hideMore")), start);
        tap(538, 203);
        frames(30);
        List<String> menu = CallLog.HOST.take();
        if (args.length > 0 && Files.isDirectory(Paths.get(args[0]))) {
            expect("the play button leads to the main menu", menu.contains("showMore"), menu);
        } else {
            // Without its picture the play sprite has an empty box: no tap can hit it.
            expect("without art the play button's place is no button", !menu.contains("showMore"),
                    menu);
        }
        EngineRenderer.nativeKeyDown(KEYCODE_BACK);
        frames(2);
        List<String> back = CallLog.HOST.take();
        expect("the game still hands the back key to the host", back.equals(List.of("getInstance")),
                back);
        System.out.println("DONE");
    }
}
