#pragma once

#include "engine/platform/MessageBox.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Runtime.h"

#include <map>
#include <optional>
#include <string>

namespace mendova::android {

// The Java class that offers the settings store and the message box to the library (the same
// activity class the game's host calls go to). Its static methods, as the library calls them:
//
//   static void    setBoolForKey(String key, boolean value)   store a value (not yet durable)
//   static boolean hasKey(String key)                         a value is stored under key
//   static boolean getBoolForKey(String key, boolean fallback) the value, or fallback
//   static boolean flushSettings()                            make stored values durable;
//                                                             false when they could not be saved
//   static void    showMessageBox(String text, String title)  show a message without blocking
//                                                             the caller (the activity posts it
//                                                             to its UI thread)
//
// A method the class lacks is not called: the library logs what it would have done instead.
// The class and signatures: HostMethods.h.

// Settings kept by the Java host (SharedPreferences on the device). Values written in this
// process are mirrored here, so getBool() still answers when the host has no getter.
// Threads: the rendering thread (the runtime's), like every other platform service.
class JniSettingsStore final : public engine::SettingsStore {
public:
    void setBool(const std::string& key, bool value) override;
    [[nodiscard]] std::optional<bool> getBool(const std::string& key) const override;
    bool flush() override;

private:
    std::map<std::string, bool> m_written;
};

// The Java host's message box. Threads: the rendering thread.
class JniMessageBox final : public engine::MessageBox {
public:
    void show(const std::string& text, const std::string& title) override;
};

struct JniPlatformOptions {
    // Use the headless recording HTTP client even where libcurl is built in (tests: no network).
    bool offlineHttp = false;
};

// The services of the library's game session: host calls, settings, message box and audio go
// to Java; HTTP over libcurl when built with it; drawing with the GL ES 2.0 device and labels with
// the FreeType rasteriser.
[[nodiscard]] engine::PlatformServices makeJniPlatform(const JniPlatformOptions& options);

} // namespace mendova::android
