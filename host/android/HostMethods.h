#pragma once

#include "demoClass.h"

#include <array>
#include <string_view>

namespace mendova::android {

// Every static Java method the library calls, with the JNI signature it uses. The reference
// host app (host/android/app) must offer each of them; tests/jni checks its Java sources
// against this table. A method the host lacks is not called (the library logs and goes on).
struct HostMethod {
    std::string_view className;
    std::string_view name;
    std::string_view signature;
};

// The activity that offers the settings store and the message box.
inline constexpr std::string_view kServicesClass = "com/tolvane/mendova/MendovaActivity";
// Music and effects on the platform's players.
inline constexpr std::string_view kAudioClass = "com/tolvane/mendova/engine/EngineAudio";

inline constexpr std::array kHostMethods = {
    // The game's host calls (demoClass): no arguments, the result is dropped.
    HostMethod{demoClass::kMainActivity, "hideMore", demoClass::kActivitySignature},
    HostMethod{demoClass::kMainActivity, "showMore", demoClass::kActivitySignature},
    HostMethod{demoClass::kMainActivity, "mainScreenTrue", demoClass::kActivitySignature},
    HostMethod{demoClass::kMainActivity, "mainScreenFalse", demoClass::kActivitySignature},
    HostMethod{demoClass::kMainActivity, "getInstance", demoClass::kActivitySignature},
    HostMethod{demoClass::kBaseActivity, "showInterstitialAd", "()V"},
    // Settings store and message box.
    HostMethod{kServicesClass, "setBoolForKey", "(Ljava/lang/String;Z)V"},
    HostMethod{kServicesClass, "hasKey", "(Ljava/lang/String;)Z"},
    HostMethod{kServicesClass, "getBoolForKey", "(Ljava/lang/String;Z)Z"},
    HostMethod{kServicesClass, "flushSettings", "()Z"},
    HostMethod{kServicesClass, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V"},
    // Audio.
    HostMethod{kAudioClass, "playBackgroundMusic", "(Ljava/lang/String;Z)V"},
    HostMethod{kAudioClass, "pauseBackgroundMusic", "()V"},
    HostMethod{kAudioClass, "resumeBackgroundMusic", "()V"},
    HostMethod{kAudioClass, "stopBackgroundMusic", "()V"},
    HostMethod{kAudioClass, "setBackgroundMusicVolume", "(F)V"},
    HostMethod{kAudioClass, "playEffect", "(Ljava/lang/String;Z)I"},
    HostMethod{kAudioClass, "stopEffect", "(I)V"},
    HostMethod{kAudioClass, "stopAllEffects", "()V"},
    HostMethod{kAudioClass, "setEffectsVolume", "(F)V"},
};

// The table's entry for `name` of `className`; not compiling when there is none.
consteval HostMethod hostMethod(std::string_view className, std::string_view name) {
    for (const HostMethod& m : kHostMethods)
        if (m.className == className && m.name == name)
            return m;
    throw "not a method of the host contract (HostMethods.h)";
}

} // namespace mendova::android
