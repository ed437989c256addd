/*
 * Connects the engine's settings and message box to static Java methods, and assembles the set of
 * platform services that uses them. Settings and messages go through withServicesMethod(), which
 * finds the method, runs a lambda that converts the arguments and makes the call, and reports
 * whether it went through. When it did not, settings fall back on the values in m_written and a
 * message goes to the log. Lookups are repeated on each call, so no Java references are held
 * between calls.
 */
#include "JniServices.h"

#include "HostMethods.h"
#include "JniAudioEngine.h"
#include "JniHostCalls.h"
#include "JniSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/gles2/Gles2RenderDevice.h"
#include "engine/text/FreeTypeFontRasterizer.h"

#include <memory>

#if MENDOVA_HAVE_CURL
#include "engine/platform/curl/CurlHttpClient.h"
#endif

namespace mendova::android {

namespace {

// hostMethod() is evaluated at compile time, so a name that is not in kHostMethods stops the build
// instead of failing on the device.
constexpr HostMethod kSetBool = hostMethod(kServicesClass, "setBoolForKey");
constexpr HostMethod kHasKey = hostMethod(kServicesClass, "hasKey");
constexpr HostMethod kGetBool = hostMethod(kServicesClass, "getBoolForKey");
constexpr HostMethod kFlush = hostMethod(kServicesClass, "flushSettings");
constexpr HostMethod kShowMessage = hostMethod(kServicesClass, "showMessageBox");

// Runs `call(env, method)` on the static method of the services class; false when there is no
// VM or the lookup failed (nothing called then). Any exception the call leaves is cleared.
template <class Call> bool withServicesMethod(const HostMethod& method, Call&& call) {
    const jni::ScopedEnv scoped;
    JNIEnv* const env = scoped.get();
    if (!env)
        return false;
    const std::optional<jni::StaticMethod> target =
        jni::findStaticMethod(env, std::string(method.className), std::string(method.name),
                              std::string(method.signature));
    if (!target)
        return false;
    const bool ok = call(env, *target);
    // This runs while the JNIEnv is still held and before the caller makes another JNI call, which
    // a pending exception would forbid in most cases.
    const bool threw = jni::clearPendingException(env, std::string(method.className) + "." +
                                                           std::string(method.name));
    // An exception counts as failure even though the method was called, so the caller takes the
    // same fallback as for a method the host lacks.
    return ok && !threw;
}

} // namespace

void JniSettingsStore::setBool(const std::string& key, bool value) {
    // Stored before the host is asked, so the value is there for getBool() whether or not the call
    // succeeds.
    m_written[key] = value;
    const bool called = withServicesMethod(kSetBool, [&](JNIEnv* env, const jni::StaticMethod& m) {
        const jni::LocalRef<jstring> jkey = jni::newString(env, key);
        if (!jkey)
            return false;
        jvalue args[2];
        args[0].l = jkey.get();
        args[1].z = value ? JNI_TRUE : JNI_FALSE;
        env->CallStaticVoidMethodA(m.owner.get(), m.id, args);
        return true;
    });
    if (!called)
        engine::logf("settings: %s = %s kept in memory only (no host store)", key.c_str(),
                     value ? "true" : "false");
}

std::optional<bool> JniSettingsStore::getBool(const std::string& key) const {
    std::optional<bool> result;
    bool present = false;
    const bool asked = withServicesMethod(kHasKey, [&](JNIEnv* env, const jni::StaticMethod& m) {
        const jni::LocalRef<jstring> jkey = jni::newString(env, key);
        if (!jkey)
            return false;
        jvalue args[1];
        args[0].l = jkey.get();
        present = env->CallStaticBooleanMethodA(m.owner.get(), m.id, args) == JNI_TRUE;
        return true;
    });
    // An answer from hasKey is final: when the host says the key is absent, m_written is not
    // consulted, even if it has the key. The mirror serves only when hasKey or getBoolForKey could
    // not be called or threw.
    if (asked && !present)
        return std::nullopt;
    if (asked) {
        const bool read =
            withServicesMethod(kGetBool, [&](JNIEnv* env, const jni::StaticMethod& m) {
                const jni::LocalRef<jstring> jkey = jni::newString(env, key);
                if (!jkey)
                    return false;
                jvalue args[2];
                args[0].l = jkey.get();
                args[1].z = JNI_FALSE;
                result = env->CallStaticBooleanMethodA(m.owner.get(), m.id, args) == JNI_TRUE;
                return true;
            });
        // If getBoolForKey threw, result was set from a return value that means nothing, so it is
        // used only when the call went through.
        if (read)
            return result;
    }
    const auto it = m_written.find(key);
    if (it == m_written.end())
        return std::nullopt;
    return it->second;
}

bool JniSettingsStore::flush() {
    // Two outcomes are kept apart: called tells whether the host answered, saved what it answered.
    // Both must be true for flush() to return true.
    bool saved = false;
    const bool called = withServicesMethod(kFlush, [&](JNIEnv* env, const jni::StaticMethod& m) {
        saved = env->CallStaticBooleanMethod(m.owner.get(), m.id) == JNI_TRUE;
        return true;
    });
    if (!called) {
        engine::logLine("settings: flush not possible (no host store); values kept in memory");
        return false;
    }
    if (!saved)
        engine::logLine("settings: the host could not save the settings");
    return saved;
}

void JniMessageBox::show(const std::string& text, const std::string& title) {
    const bool called =
        withServicesMethod(kShowMessage, [&](JNIEnv* env, const jni::StaticMethod& m) {
            const jni::LocalRef<jstring> jtext = jni::newString(env, text);
            const jni::LocalRef<jstring> jtitle = jni::newString(env, title);
            // Both strings are needed; if either conversion fails, Java is not called and the text
            // goes to the log below.
            if (!jtext || !jtitle)
                return false;
            jvalue args[2];
            args[0].l = jtext.get();
            args[1].l = jtitle.get();
            env->CallStaticVoidMethodA(m.owner.get(), m.id, args);
            return true;
        });
    if (!called)
        engine::logf("message box (no host): %s: %s", title.c_str(), text.c_str());
}

engine::PlatformServices makeJniPlatform(const JniPlatformOptions& options) {
    // Starting from the headless set means that a service not replaced below keeps its headless
    // version, as HTTP does with offlineHttp set.
    engine::PlatformServices platform = engine::PlatformServices::headless();
    platform.hostCalls = std::make_unique<JniHostCalls>();
    // The engine has no resource locator yet. Until setResourceLocator() is called each asset name
    // resolves to an empty path and nothing is played.
    platform.audio = std::make_unique<JniAudioEngine>();
    platform.settings = std::make_unique<JniSettingsStore>();
    platform.messageBox = std::make_unique<JniMessageBox>();
    // Drawing on the host's GL ES 2.0 context (current on the rendering thread), labels from
    // the packaged fonts.
    auto fonts = std::make_unique<engine::FreeTypeFontRasterizer>();
    // The device is given a plain pointer to the rasterizer, so it has to be made before fonts is
    // moved from. The move hands over ownership but leaves the object at the same address, so the
    // pointer stays good while platform.fonts keeps it.
    platform.renderDevice = std::make_unique<engine::Gles2RenderDevice>(fonts.get());
    platform.fonts = std::move(fonts);
#if MENDOVA_HAVE_CURL
    if (!options.offlineHttp)
        platform.http = std::make_unique<engine::CurlHttpClient>();
#else
    static_cast<void>(options); // headless RecordingHttpClient: built without libcurl
#endif
    return platform;
}

} // namespace mendova::android
