#pragma once

#include "demoClass.h"

#include <array>
#include <string_view>

namespace mendova::android {

// Every static Java method the library calls, with the JNI signature it uses. The reference
// host app (host/android/app) must offer each of them; tests/jni checks its Java sources
// against this table. A method the host lacks is not called (the library logs and goes on).
enum class HostCaller {
    Game,     // the game's host calls (demoClass, through JniHostCalls)
    Services, // settings store and message box (JniServices.h)
    Audio,    // music and effects (JniAudioEngine.h)
};

struct HostMethod {
    std::string_view className;
    std::string_view name;
    std::string_view signature;
    HostCaller caller;
};

// The activity that offers the settings store and the message box.
inline constexpr std::string_view kServicesClass = "com/tolvane/mendova/MendovaActivity";
// Music and effects on the platform's players.
inline constexpr std::string_view kAudioClass = "com/tolvane/mendova/engine/EngineAudio";

inline constexpr std::array kHostMethods = {
    // The game's host calls (demoClass): no arguments, the result is dropped.
    HostMethod{demoClass::kMainActivity, "hideMore", demoClass::kActivitySignature,
               HostCaller::Game},
    HostMethod{demoClass::kMainActivity, "showMore", demoClass::kActivitySignature,
               HostCaller::Game},
    HostMethod{demoClass::kMainActivity, "mainScreenTrue", demoClass::kActivitySignature,
               HostCaller::Game},
    HostMethod{demoClass::kMainActivity, "mainScreenFalse", demoClass::kActivitySignature,
               HostCaller::Game},
    HostMethod{demoClass::kMainActivity, "getInstance", demoClass::kActivitySignature,
               HostCaller::Game},
    HostMethod{demoClass::kBaseActivity, "showInterstitialAd", "()V", HostCaller::Game},
    // Settings store and message box.
    HostMethod{kServicesClass, "setBoolForKey", "(Ljava/lang/String;Z)V", HostCaller::Services},
    HostMethod{kServicesClass, "hasKey", "(Ljava/lang/String;)Z", HostCaller::Services},
    HostMethod{kServicesClass, "getBoolForKey", "(Ljava/lang/String;Z)Z", HostCaller::Services},
    HostMethod{kServicesClass, "flushSettings", "()Z", HostCaller::Services},
    HostMethod{kServicesClass, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
               HostCaller::Services},
    // Audio.
    HostMethod{kAudioClass, "playBackgroundMusic", "(Ljava/lang/String;Z)V", HostCaller::Audio},
    HostMethod{kAudioClass, "pauseBackgroundMusic", "()V", HostCaller::Audio},
    HostMethod{kAudioClass, "resumeBackgroundMusic", "()V", HostCaller::Audio},
    HostMethod{kAudioClass, "stopBackgroundMusic", "()V", HostCaller::Audio},
    HostMethod{kAudioClass, "setBackgroundMusicVolume", "(F)V", HostCaller::Audio},
    HostMethod{kAudioClass, "playEffect", "(Ljava/lang/String;Z)I", HostCaller::Audio},
    HostMethod{kAudioClass, "stopEffect", "(I)V", HostCaller::Audio},
    HostMethod{kAudioClass, "stopAllEffects", "()V", HostCaller::Audio},
    HostMethod{kAudioClass, "setEffectsVolume", "(F)V", HostCaller::Audio},
};

// The table's entry for `name` of `className`; not compiling when there is none.
consteval HostMethod hostMethod(std::string_view className, std::string_view name) {
    for (const HostMethod& m : kHostMethods)
        if (m.className == className && m.name == name)
            return m;
    throw "not a method of the host contract (HostMethods.h)";
}

} // namespace mendova::android
