package android.content;

public interface SharedPreferences {
    boolean contains(String key);

    boolean getBoolean(String key, boolean fallback);

    Editor edit();

    interface Editor {
        Editor putBoolean(String key, boolean value);

        boolean commit();
    }
}
