// TEST ONLY: natives of com.tolvane.mendova.testing.NativeTestHooks, which let the real-JVM
// test look into the game and drive the host-call layer directly. They are only in
// libmendova_testing, the tests' build of the library; the app never declares or calls them.
#include "TestHooks.h"

#include "AppGlobals.h"
#include "GameSession.h"
#include "JniSupport.h"
#include "NativeGuard.h"
#include "NativeSession.h"
#include "StethoscopeView.h"

#include "engine/nodes/Layer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"

#include <limits>
#include <optional>
#include <string>
#include <thread>

using mendova::GameSession;
using mendova::android::guardNative;
using mendova::android::NativeSession;

namespace {

// Takes the first child of the running scene as its layer. The result is null with no scene or an
// empty one, and otherwise a borrowed pointer to use before the scene can change.
engine::Node* runningLayer(GameSession& session) {
    engine::Scene* scene = session.runtime().director().getRunningScene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return scene->getChildren().front();
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugOfflineHttp(JNIEnv*,
                                                                                         jclass) {
    // This sets options on NativeSession itself and looks up no session, unlike the other hooks
    // here.
    guardNative("debugOfflineHttp",
                [] { NativeSession::setPlatformOptions({.offlineHttp = true}); });
}

JNIEXPORT jstring JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugRunningLayer(JNIEnv* env, jclass) {
    // The guarded part yields a std::string, so the JNI call that makes the Java string stays
    // outside the guard. An empty name stands for no session, no scene or no layer.
    const std::string name = guardNative("debugRunningLayer", std::string(), [] {
        GameSession* session = NativeSession::forThisThread("debugRunningLayer");
        engine::Node* layer = session ? runningLayer(*session) : nullptr;
        return std::string(layer ? layer->typeName() : "");
    });
    // A local reference handed to Java (an OutOfMemoryError, if any, is thrown there).
    return env->NewStringUTF(name.c_str());
}

JNIEXPORT jfloat JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugRunningLayerScaleY(JNIEnv*, jclass) {
    // Every ordinary float, 0 and negatives included, could be a real scale, so NaN marks the
    // missing layer. NaN is unequal even to itself, so a caller has to test for it with isNaN.
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    return guardNative("debugRunningLayerScaleY", kNone, [&] {
        GameSession* session = NativeSession::forThisThread("debugRunningLayerScaleY");
        engine::Node* layer = session ? runningLayer(*session) : nullptr;
        return layer ? layer->getScaleY() : kNone;
    });
}

JNIEXPORT jboolean JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugCallStatic(
    JNIEnv* env, jclass, jstring className, jstring method, jstring signature) {
    // Without a session the && stops first: no string is converted, no host call is made, and Java
    // gets false.
    const bool called = guardNative("debugCallStatic", false, [&] {
        GameSession* session = NativeSession::forThisThread("debugCallStatic");
        return session &&
               session->runtime().hostCalls().callStatic(mendova::jni::toStdString(env, className),
                                                         mendova::jni::toStdString(env, method),
                                                         mendova::jni::toStdString(env, signature));
    });
    return called ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugCallStaticFromNativeThread(
    JNIEnv* env, jclass, jstring className, jstring method, jstring signature) {
    const bool called = guardNative("debugCallStaticFromNativeThread", false, [&] {
        GameSession* session = NativeSession::forThisThread("debugCallStaticFromNativeThread");
        if (!session)
            return false;
        // The strings are converted here, on the calling thread, because a JNIEnv and its local
        // references are valid only on their own thread. The worker sees nothing but the
        // std::string copies.
        const std::string cls = mendova::jni::toStdString(env, className);
        const std::string name = mendova::jni::toStdString(env, method);
        const std::string sig = mendova::jni::toStdString(env, signature);
        // The host-call service is stateless, so a thread of our own (unknown to the VM, hence
        // attached for the call) may use it.
        engine::HostCalls& hostCalls = session->runtime().hostCalls();
        // A plain bool is enough: the worker writes it and this thread reads it only after join(),
        // which orders the two accesses.
        bool result = false;
        std::thread worker([&] { result = hostCalls.callStatic(cls, name, sig); });
        // The join also keeps the locals captured by reference alive until the worker has finished
        // with them.
        worker.join();
        return result;
    });
    return called ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugReadSetting(
    JNIEnv* env, jclass, jstring key) {
    // Each return spells out jint so that the lambda deduces a single return type, the same as the
    // fallback's.
    return guardNative("debugReadSetting", jint{-1}, [&] {
        GameSession* session = NativeSession::forThisThread("debugReadSetting");
        if (!session)
            return jint{-1};
        // The optional keeps an absent key apart from a stored false: nothing stored gives -1, a
        // stored false gives 0 and a stored true gives 1. A missing session also gives -1.
        const std::optional<bool> value =
            session->runtime().settings().getBool(mendova::jni::toStdString(env, key));
        return value ? jint{*value ? 1 : 0} : jint{-1};
    });
}

JNIEXPORT jint JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugHttpRequestCount(JNIEnv*, jclass) {
    return guardNative("debugHttpRequestCount", jint{-1}, [] {
        GameSession* session = NativeSession::forThisThread("debugHttpRequestCount");
        // The pointer form of dynamic_cast gives null for another kind of client instead of
        // throwing. So -1 means that no count is available, while 0 means a recording client that
        // has sent nothing.
        auto* recording =
            session ? dynamic_cast<engine::RecordingHttpClient*>(&session->runtime().http())
                    : nullptr;
        return recording ? static_cast<jint>(recording->urls().size()) : jint{-1};
    });
}

JNIEXPORT jstring JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugFindAsset(JNIEnv* env, jclass, jstring name) {
    const std::string path = guardNative("debugFindAsset", std::string(), [&] {
        GameSession* session = NativeSession::forThisThread("debugFindAsset");
        // A missing session and an asset that is not found both end as the empty string, so Java
        // cannot tell them apart.
        return session ? session->runtime()
                             .resources()
                             .find(mendova::jni::toStdString(env, name))
                             .value_or(std::string())
                       : std::string();
    });
    return env->NewStringUTF(path.c_str());
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugShowStethoscope(
    JNIEnv*, jclass, jint character) {
    guardNative("debugShowStethoscope", [&] {
        if (GameSession* session = NativeSession::forThisThread("debugShowStethoscope")) {
            // The character is stored before scene() runs, so code that reads the global while the
            // scene is built sees the new choice. With no session, neither the global nor the
            // scenes change.
            CharacterSelGlobal = static_cast<int>(character);
            session->runtime().director().replaceAllScenes(StethoscopeView::scene());
        }
    });
}

} // extern "C"
