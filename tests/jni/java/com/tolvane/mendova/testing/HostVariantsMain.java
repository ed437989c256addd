package com.tolvane.mendova.testing;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Runs the shipped libmendova.so in hosts that lack parts of the contract, each in a JVM of its
 * own ({@link PlainHostMain}), and checks the library's log lines and that the game went on.
 */
public final class HostVariantsMain {
    private static int failures = 0;

    private HostVariantsMain() {}

    private static List<String> runHost(String classpath, String... args)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + "/bin/java");
        command.add("-Xcheck:jni");
        command.add("-Xss8m");
        command.add("-Djava.library.path=" + System.getProperty("mendova.library.dir"));
        command.add("-cp");
        command.add(classpath);
        command.add(PlainHostMain.class.getName());
        command.addAll(List.of(args));
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        List<String> lines = new ArrayList<>();
        try (BufferedReader out = new BufferedReader(
                     new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line = out.readLine(); line != null; line = out.readLine()) {
                System.out.println("  | " + line); // ctest sees -Xcheck:jni warnings too
                lines.add(line);
            }
        }
        int status = process.waitFor();
        lines.add("exit " + status);
        return lines;
    }

    private static long count(List<String> lines, String fragment) {
        return lines.stream().filter(l -> l.startsWith("[mendova]") && l.contains(fragment)).count();
    }

    private static void check(String name, boolean ok, Object detail) {
        if (ok) {
            System.out.println("PASS " + name);
        } else {
            ++failures;
            System.out.println("FAIL " + name + ": " + detail);
        }
    }

    public static void main(String[] args) throws IOException, InterruptedException {
        String classes = System.getProperty("mendova.classes");
        String withAudio = classes + ":" + System.getProperty("mendova.audio.classes");
        String resources = System.getProperty("mendova.resources");

        List<String> silent = runHost(classes, resources);
        check("a host without audio methods: the game goes on",
                silent.contains("DONE") && silent.contains("exit 0"), "see above");
        check("a host without audio methods: one log line",
                count(silent, "com/tolvane/mendova/engine/EngineAudio") == 1, "see above");

        String partial = classes + ":" + System.getProperty("mendova.partial.audio.classes");
        List<String> lacking = runHost(partial, resources);
        check("a host without setEffectsVolume: the game goes on",
                lacking.contains("DONE") && lacking.contains("exit 0"), "see above");
        check("a host without setEffectsVolume: one log line",
                count(lacking, "EngineAudio.setEffectsVolume") == 1, "see above");

        List<String> noFolder = runHost(withAudio);
        check("no asset folder: the game starts, no crash",
                noFolder.contains("DONE") && noFolder.contains("exit 0"), "see above");
        check("no asset folder: one log line", count(noFolder, "asset folder") == 1, "see above");

        List<String> missing = runHost(withAudio, resources + "/no-such-folder");
        check("a missing asset folder: the game starts, no crash",
                missing.contains("DONE") && missing.contains("exit 0"), "see above");
        check("a missing asset folder: one log line", count(missing, "asset folder") == 1,
                "see above");

        System.out.println(failures == 0 ? "OK" : "FAILED");
        System.exit(failures == 0 ? 0 : 1);
    }
}
