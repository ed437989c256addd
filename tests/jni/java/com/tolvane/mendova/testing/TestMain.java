package com.tolvane.mendova.testing;

import com.tolvane.mendova.AndroidJNI;
import com.tolvane.mendova.engine.EngineRenderer;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.stream.Stream;

/**
 * Drives libmendova in a real JVM the way the app's renderer and activity do, on this one thread
 * (the "rendering thread"), and checks what the library calls back. One line per check; the exit
 * status is non-zero when any check failed.
 *
 * <p>The game's assets come from a copy of the generated set in a temporary folder, handed over
 * as the app does (nativeSetAssetFolder); the build tree's set is not searched.
 */
public final class TestMain {
    private static final int SURFACE_W = 1280;
    private static final int SURFACE_H = 800;
    private static final float DESIGN_W = 1024f;
    private static final float DESIGN_H = 768f;
    private static final int KEYCODE_BACK = 4;
    private static final int KEYCODE_VOLUME_UP = 24;
    private static final String MAIN_ACTIVITY = "com/tolvane/mendova/MendovaActivity";
    private static final String ACTIVITY_SIG = "()Lcom/tolvane/mendova/MendovaActivity;";
    private static final String PROBE = "com/tolvane/mendova/testing/HostProbe";

    private static int checks = 0;
    private static int failures = 0;

    private TestMain() {}

    private static void check(String name, boolean ok, Object detail) {
        ++checks;
        if (ok) {
            System.out.println("PASS " + name);
        } else {
            ++failures;
            System.out.println("FAIL " + name + ": " + detail);
        }
    }

    private static void expectCalls(String name, List<String> expected) {
        List<String> actual = CallLog.HOST.take();
        check(name, actual.equals(expected), "expected " + expected + ", got " + actual);
    }

    private static void expectLayer(String name, String expected) {
        String actual = NativeTestHooks.debugRunningLayer();
        check(name, expected.equals(actual), "running layer " + actual);
    }

    // Design point (origin bottom left) to surface pixels (origin top left) on 1280 x 800.
    private static float pixelX(float x) {
        return x * SURFACE_W / DESIGN_W;
    }

    private static float pixelY(float y) {
        return (DESIGN_H - y) * SURFACE_H / DESIGN_H;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            EngineRenderer.nativeRender();
        }
    }

    private static void tap(float x, float y) {
        EngineRenderer.nativeTouchesBegin(0, pixelX(x), pixelY(y));
        frames(1);
        EngineRenderer.nativeTouchesEnd(0, pixelX(x), pixelY(y));
        frames(1);
    }

    /** Calls through the host-call layer; a Java exception escaping the native is a failure. */
    private static void expectHostCall(String name, String cls, String method, String sig,
            boolean expectedResult, List<String> expectedCalls) {
        Boolean result = null;
        Throwable escaped = null;
        try {
            result = NativeTestHooks.debugCallStatic(cls, method, sig);
        } catch (Throwable t) {
            escaped = t;
        }
        check(name + ": no Java exception left pending", escaped == null, escaped);
        check(name + ": returns " + expectedResult, Objects.equals(result, expectedResult), result);
        expectCalls(name + ": Java side calls", expectedCalls);
    }

    private static void drag(float x1, float y1, float x2, float y2) {
        EngineRenderer.nativeTouchesBegin(0, pixelX(x1), pixelY(y1));
        frames(1);
        final int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            float x = x1 + (x2 - x1) * i / steps;
            float y = y1 + (y2 - y1) * i / steps;
            EngineRenderer.nativeTouchesMove(
                    new int[] {0}, new float[] {pixelX(x)}, new float[] {pixelY(y)});
            frames(1);
        }
        EngineRenderer.nativeTouchesEnd(0, pixelX(x2), pixelY(y2));
        frames(1);
    }

    private static void expectAudio(String name, List<String> expected) {
        List<String> actual = CallLog.AUDIO.take();
        check(name, actual.equals(expected), "expected " + expected + ", got " + actual);
    }

    private static void copyTree(Path from, Path to) throws IOException {
        try (Stream<Path> files = Files.walk(from)) {
            for (Path source : (Iterable<Path>) files::iterator) {
                Path target = to.resolve(from.relativize(source).toString());
                if (Files.isDirectory(source)) {
                    Files.createDirectories(target);
                } else {
                    Files.copy(source, target);
                }
            }
        }
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> files = Files.walk(root)) {
            for (Path p : (Iterable<Path>) files.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(p);
            }
        }
    }

    private static void runOnOtherThread(Runnable body) throws InterruptedException {
        Thread thread = new Thread(body, "not-the-rendering-thread");
        thread.start();
        thread.join();
    }

    public static void main(String[] args) throws InterruptedException, IOException {
        // The asset folder the app would unpack, and a file just outside it.
        Path root = Files.createTempDirectory("mendova-jni-assets");
        Path assets = root.resolve("assets");
        copyTree(Paths.get(System.getProperty("mendova.resources")), assets);
        Path outside = root.resolve("outside.png");
        Files.write(outside, "not an asset".getBytes(StandardCharsets.UTF_8));
        // Links inside the folder that lead out of it: to the file, and to the folder above.
        Files.createSymbolicLink(assets.resolve("linked_outside.png"), outside);
        Files.createSymbolicLink(assets.resolve("linked_root"), root);
        try {
            run(root, assets, outside);
        } finally {
            deleteTree(root);
        }
        System.out.println(
                (failures == 0 ? "OK" : "FAILED") + ": " + (checks - failures) + "/" + checks
                        + " checks passed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void run(Path root, Path assets, Path outside) throws InterruptedException {
        try {
            System.loadLibrary("mendova_testing");
            check("libmendova loads (JNI_OnLoad)", true, null);
        } catch (UnsatisfiedLinkError e) {
            check("libmendova loads (JNI_OnLoad)", false, e);
            return;
        }

        // Before the surface exists the natives are ignored.
        EngineRenderer.nativeRender();
        check("back key before start is not taken", !EngineRenderer.nativeKeyDown(KEYCODE_BACK),
                "taken");
        AndroidJNI.isAdColonyAdAvailable();
        expectCalls("natives before nativeInit call nothing", List.of());

        NativeTestHooks.debugOfflineHttp();
        EngineRenderer.nativeSetAssetFolder(assets.toString());
        EngineRenderer.nativeInit(SURFACE_W, SURFACE_H);
        expectCalls("start on the splash hides the promotion button", List.of("hideMore"));
        frames(1); // the director runs its first scene at the first frame
        expectLayer("first scene is the splash", "SplashActivity");

        // Assets come from the folder given at run time, and only from inside it.
        String music = assets.resolve("main screen.mp3").toString();
        check("assets are found in the folder given at run time",
                music.equals(NativeTestHooks.debugFindAsset("main screen.mp3")),
                NativeTestHooks.debugFindAsset("main screen.mp3"));
        for (String name : List.of("../outside.png", outside.toString(), "", "linked_outside.png",
                     "linked_root/outside.png")) {
            String found = NativeTestHooks.debugFindAsset(name);
            check("asset name \"" + name + "\" is refused", found.isEmpty(), found);
        }
        EngineRenderer.nativeSetAssetFolder(root.toString());
        check("an asset folder given after the start changes nothing",
                music.equals(NativeTestHooks.debugFindAsset("main screen.mp3")),
                NativeTestHooks.debugFindAsset("main screen.mp3"));
        frames(10);

        check("back key on the splash is taken", EngineRenderer.nativeKeyDown(KEYCODE_BACK),
                "not taken");
        frames(1);
        expectCalls("back key on the splash goes to the host", List.of("getInstance"));
        expectLayer("splash stays after the back key", "SplashActivity");
        check("other keys are not taken", !EngineRenderer.nativeKeyDown(KEYCODE_VOLUME_UP), "taken");
        expectCalls("other keys call nothing", List.of());

        CallLog.AUDIO.take();
        tap(538, 203);
        expectLayer("tap on play shows the main menu", "HelloWorld");
        List<String> menuAudio = CallLog.AUDIO.take();
        check("the main menu plays the title music, looping, from the asset folder",
                menuAudio.contains("playBackgroundMusic " + music + " loop"), menuAudio);
        List<String> menuCalls = CallLog.HOST.take();
        int showMore = menuCalls.indexOf("showMore");
        int popup = menuCalls.indexOf("mainScreenTrue");
        check("main menu shows the promotion button and asks for the popup",
                showMore >= 0 && popup > showMore, menuCalls);
        check("main menu sent its screen-view hit (offline client)",
                NativeTestHooks.debugHttpRequestCount() >= 1, NativeTestHooks.debugHttpRequestCount());

        EngineRenderer.nativeKeyDown(KEYCODE_BACK);
        frames(1);
        expectCalls("back key on the main menu goes to the host", List.of("getInstance"));
        expectLayer("main menu stays after the back key", "HelloWorld");

        frames(420); // the intro (about 6.5 s)
        CallLog.HOST.take();
        float before = NativeTestHooks.debugRunningLayerScaleY();
        check("main menu starts unshrunk", Math.abs(before - 1.0f) < 1e-4f, before);
        AndroidJNI.ScaleMyView("91");
        frames(1);
        frames(45); // the 0.5 s scale-to action and some
        float after = NativeTestHooks.debugRunningLayerScaleY();
        check("ScaleMyView(\"91\") shrinks the running scene to 0.90", Math.abs(after - 0.90f) < 1e-4f,
                after);

        AndroidJNI.isAdColonyAdAvailable();
        expectCalls("isAdColonyAdAvailable: message box, setting true, flush",
                List.of("showMessageBox text=AdColony ad Available title=AdColony ad Available",
                        "setBoolForKey isAdColonyAdAvailable=true", "flushSettings"));
        check("setting reads back true", NativeTestHooks.debugReadSetting("isAdColonyAdAvailable") == 1,
                CallLog.HOST.take());
        AndroidJNI.AdColonyVideoShown();
        expectCalls("AdColonyVideoShown: message box, setting false, flush",
                List.of("showMessageBox text=AdColony Video Compelte title=AdColony Video Compelte",
                        "setBoolForKey isAdColonyAdAvailable=false", "flushSettings"));
        check("setting reads back false", NativeTestHooks.debugReadSetting("isAdColonyAdAvailable") == 0,
                CallLog.HOST.take());
        check("unknown setting is absent", NativeTestHooks.debugReadSetting("never.written") == -1,
                CallLog.HOST.take());
        CallLog.HOST.take();

        // Lookups the Java side cannot satisfy call nothing and leave no exception behind.
        expectHostCall("missing method", MAIN_ACTIVITY, "noSuchMethod", ACTIVITY_SIG, false,
                List.of());
        expectHostCall("existing method, other signature", MAIN_ACTIVITY, "hideMore", "()V", false,
                List.of());
        expectHostCall("missing class", "com/tolvane/mendova/NoSuchClass", "hideMore", "()V", false,
                List.of());
        expectHostCall("class initializer throws", "com/tolvane/mendova/testing/BrokenInitProbe",
                "ping", "()V", false, List.of());
        expectHostCall("method with arguments", MAIN_ACTIVITY, "setBoolForKey",
                "(Ljava/lang/String;Z)V", false, List.of());
        // Lookups that succeed: the call is made whatever it returns or throws.
        expectHostCall("object result", MAIN_ACTIVITY, "showMore", ACTIVITY_SIG, true,
                List.of("showMore"));
        expectHostCall("int result", PROBE, "answer", "()I", true, List.of("answer"));
        expectHostCall("array result", PROBE, "numbers", "()[I", true, List.of("numbers"));
        expectHostCall("method throws", PROBE, "explode", "()V", true, List.of("explode"));

        boolean fromNative =
                NativeTestHooks.debugCallStaticFromNativeThread(PROBE, "ping", "()V");
        check("host call from a native thread (attached for the call)", fromNative, fromNative);
        expectCalls("native thread call reaches Java", List.of("ping on mendova-native"));

        // The game goes on.
        frames(10);
        expectLayer("game runs on after the failed lookups", "HelloWorld");
        EngineRenderer.nativeKeyDown(KEYCODE_BACK);
        frames(1);
        expectCalls("host calls still work after the failed lookups", List.of("getInstance"));

        // Touch arrays of unequal length or missing arrays are tolerated.
        EngineRenderer.nativeTouchesBegin(1, 10f, 10f);
        EngineRenderer.nativeTouchesMove(new int[] {1, 2}, new float[] {20f, 30f}, new float[] {20f});
        EngineRenderer.nativeTouchesMove(null, null, null);
        EngineRenderer.nativeTouchesCancel(new int[] {1}, new float[] {20f}, new float[] {20f});
        frames(2);
        expectLayer("odd touch arrays change nothing", "HelloWorld");

        // Background and foreground, then a re-created rendering context.
        CallLog.AUDIO.take();
        EngineRenderer.nativeOnPause();
        expectAudio("background silences music and effects",
                List.of("setBackgroundMusicVolume 0.0", "setEffectsVolume 0.0"));
        frames(5);
        EngineRenderer.nativeOnResume();
        expectAudio("foreground with sound on: music 0.3, effects 1.0",
                List.of("setBackgroundMusicVolume 0.3", "setEffectsVolume 1.0"));
        frames(5);
        expectLayer("background and foreground keep the scene", "HelloWorld");
        CallLog.HOST.take();
        EngineRenderer.nativeInit(SURFACE_W, SURFACE_H);
        frames(2);
        expectLayer("second nativeInit keeps the scene", "HelloWorld");
        expectCalls("second nativeInit does not restart the game", List.of());

        // Calls from another thread than the rendering thread are ignored.
        runOnOtherThread(() -> {
            EngineRenderer.nativeRender();
            EngineRenderer.nativeKeyDown(KEYCODE_BACK);
            AndroidJNI.isAdColonyAdAvailable();
        });
        expectCalls("natives off the rendering thread call nothing", List.of());
        frames(2);
        expectLayer("the game still runs", "HelloWorld");

        // A treatment's looping sound is stopped, by the host's id, when the child leaves it.
        CallLog.AUDIO.take();
        NativeTestHooks.debugShowStethoscope(1);
        frames(1);
        expectLayer("the stethoscope treatment runs", "StethoscopeView");
        List<String> sceneAudio = CallLog.AUDIO.take();
        check("the scene's effect volume 5.0 reaches the host as 1.0",
                sceneAudio.contains("setEffectsVolume 1.0")
                        && sceneAudio.stream().noneMatch(line -> line.contains("5.0")),
                sceneAudio);
        frames(70); // the bag and the stethoscope slide in
        CallLog.AUDIO.take();
        drag(100, 170, 600, 300);
        String heartbeat = "playEffect " + assets.resolve("heartbeat_sound.mp3") + " loop -> ";
        List<String> treatmentAudio = CallLog.AUDIO.take();
        String started = treatmentAudio.stream()
                .filter(line -> line.startsWith(heartbeat))
                .findFirst()
                .orElse("");
        check("the stethoscope on the chest starts the heartbeat loop", !started.isEmpty(),
                treatmentAudio);
        String hostId = started.isEmpty() ? "?" : started.substring(heartbeat.length());
        EngineRenderer.nativeKeyDown(KEYCODE_BACK);
        frames(2);
        expectLayer("the back key leaves the treatment for the lobby", "WelcomeScreen");
        List<String> leaveAudio = CallLog.AUDIO.take();
        check("leaving stops the heartbeat by the host's id " + hostId,
                leaveAudio.contains("stopEffect " + hostId), leaveAudio);
    }
}
