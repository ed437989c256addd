package android.util;

public final class Log {
    public static int i(String tag, String message) { throw new RuntimeException("stub"); }

    public static int w(String tag, String message, Throwable error) { throw new RuntimeException("stub"); }

    public static int e(String tag, String message, Throwable error) { throw new RuntimeException("stub"); }
}
