package com.tolvane.mendova.engine;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Unpacks the game's packaged assets (the APK's assets/mendova folder, see build.gradle) into
 * the app's files folder, once per app version, since the library reads them as plain files.
 */
final class AssetUnpacker {
    private static final String PACKAGED = "mendova";
    private static final String STAMP = ".unpacked";

    private AssetUnpacker() {}

    /** The folder that holds the unpacked assets. */
    static File unpack(Context context) throws IOException {
        File folder = new File(context.getFilesDir(), "assets");
        String version = versionOf(context);
        File stamp = new File(folder, STAMP);
        if (version.equals(read(stamp))) {
            return folder;
        }
        deleteTree(folder);
        if (!folder.mkdirs()) {
            throw new IOException("cannot make " + folder);
        }
        copy(context.getAssets(), PACKAGED, folder);
        // Written last: an unpacking cut short is redone at the next start.
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes(StandardCharsets.UTF_8));
        }
        return folder;
    }

    private static String versionOf(Context context) {
        try {
            return Long.toString(context.getPackageManager()
                    .getPackageInfo(context.getPackageName(), 0)
                    .lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static String read(File file) {
        if (!file.isFile()) {
            return "";
        }
        try (InputStream in = new FileInputStream(file)) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            pump(in, bytes);
            return new String(bytes.toByteArray(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    // A name with no entries below it is a file.
    private static void copy(AssetManager assets, String path, File to) throws IOException {
        String[] entries = assets.list(path);
        if (entries == null || entries.length == 0) {
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
                pump(in, out);
            }
            return;
        }
        if (!to.isDirectory() && !to.mkdirs()) {
            throw new IOException("cannot make " + to);
        }
        for (String entry : entries) {
            copy(assets, path + "/" + entry, new File(to, entry));
        }
    }

    private static void pump(InputStream in, OutputStream out) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        for (int n = in.read(buffer); n > 0; n = in.read(buffer)) {
            out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        if (file.exists() && !file.delete()) {
            file.deleteOnExit();
        }
    }
}
