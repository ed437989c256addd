// The natives the Java host calls: library load, the renderer and lifecycle entry points, and
// the bridge class. Each one finds the game session for the calling thread and forwards to
// GameSession / AndroidJNI, the same entry points every host drives.
#include "AndroidJNI.h"
#include "GameSession.h"
#include "JniLog.h"
#include "JniSupport.h"
#include "NativeGuard.h"
#include "NativeSession.h"
#include "Natives.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <vector>

using mendova::GameSession;
using mendova::android::guardNative;
using mendova::android::NativeSession;

namespace {

constexpr jint kKeycodeBack = 4; // android.view.KeyEvent.KEYCODE_BACK

// Its class loader serves threads that native code attaches (see recordJavaVM).
constexpr const char* kBridgeClass = "com/tolvane/mendova/AndroidJNI";

// Parallel lists: ids[i] belongs to pixels[i], and both builders below keep the two the same
// length.
struct Touches {
    std::vector<int> ids;
    std::vector<engine::Vec2> pixels;
};

Touches oneTouch(jint id, jfloat x, jfloat y) {
    return {{static_cast<int>(id)}, {engine::Vec2{static_cast<float>(x), static_cast<float>(y)}}};
}

// The pointers of a multi-touch event; arrays of unequal length count up to the shortest.
Touches touchArrays(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // The empty result doubles as the failure answer: a null array, no pointers or a failed copy
    // all come back without ids, which deliverTouchArrays drops.
    Touches touches;
    if (!ids || !xs || !ys)
        return touches;
    // With 3 ids but 2 xs and 2 ys the count is 2: the third id is dropped and no copy below asks
    // for more than an array holds.
    const jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (count <= 0)
        return touches;
    const auto n = static_cast<std::size_t>(count);
    std::vector<jint> rawIds(n);
    std::vector<jfloat> rawXs(n);
    std::vector<jfloat> rawYs(n);
    env->GetIntArrayRegion(ids, 0, count, rawIds.data());
    env->GetFloatArrayRegion(xs, 0, count, rawXs.data());
    env->GetFloatArrayRegion(ys, 0, count, rawYs.data());
    // The region copies report trouble as a pending Java exception, not a return value. It has to
    // be checked before the buffers are used, since they start as zeros that would pass for
    // touches at the origin.
    if (mendova::jni::clearPendingException(env, "touch arrays"))
        return {};
    touches.ids.assign(rawIds.begin(), rawIds.end());
    touches.pixels.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        touches.pixels.push_back({static_cast<float>(rawXs[i]), static_cast<float>(rawYs[i])});
    return touches;
}

// Shared path of the entry points that need a running game: it looks up the calling thread's
// session inside guardNative and hands it to the handler. Without a session the handler is
// skipped, so a result must be captured by reference and start at the value meant for that case,
// as in nativeKeyDown.
template <class Handler> void withSession(const char* native, Handler&& handler) {
    guardNative(native, [&] {
        if (GameSession* session = NativeSession::forThisThread(native))
            handler(*session);
    });
}

// Moves and cancels come as arrays; an empty or uneven set delivers nothing.
void deliverTouchArrays(const char* native, JNIEnv* env, jintArray ids, jfloatArray xs,
                        jfloatArray ys,
                        void (GameSession::*deliver)(const std::vector<int>&,
                                                     const std::vector<engine::Vec2>&)) {
    // The arrays are read inside the handler, so nothing is copied from Java when there is no
    // session.
    withSession(native, [&](GameSession& session) {
        const Touches touches = touchArrays(env, ids, xs, ys);
        if (!touches.ids.empty())
            (session.*deliver)(touches.ids, touches.pixels);
    });
}
} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // The log sink goes in first so that the steps after it can log through it. The `return` below
    // leaves only the lambda: the version is returned either way, so a missing JNIEnv does not
    // make the load fail.
    guardNative("JNI_OnLoad", [&] {
        mendova::android::installHostLogSink();
        void* env = nullptr;
        if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK || !env) {
            engine::logLine("JNI_OnLoad: no JNIEnv; host calls will fail");
            return;
        }
        // A missing bridge class only costs the class-loader fallback; loading goes on.
        mendova::jni::recordJavaVM(vm, static_cast<JNIEnv*>(env), kBridgeClass);
    });
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    guardNative("JNI_OnUnload", [&] {
        void* env = nullptr;
        // GetEnv fails on a thread that is not attached to the VM, and then nothing is forgotten.
        if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK && env)
            mendova::jni::forgetJavaVM(static_cast<JNIEnv*>(env));
    });
}

// The JVM links these functions by symbol name, which spells out package, class and method, so a
// rename on one side alone breaks the call. The `jclass` parameter means the Java methods are
// static.
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeSetAssetFolder(
    JNIEnv* env, jclass, jstring path) {
    guardNative("nativeSetAssetFolder", [&] {
        static_cast<void>(NativeSession::setAssetFolder(mendova::jni::toStdString(env, path)));
    });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                                 jint width,
                                                                                 jint height) {
    // Calls NativeSession directly, because withSession would skip the call while there is no
    // session yet.
    guardNative("nativeInit", [&] {
        static_cast<void>(NativeSession::init(static_cast<int>(width), static_cast<int>(height)));
    });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeRender(JNIEnv*,
                                                                                   jclass) {
    withSession("nativeRender", [](GameSession& session) {
        // One animation interval per call: the host's renderer draws every 1/60 s.
        const double interval = session.runtime().director().getAnimationInterval();
        // The step is the director's interval, not measured time: at 1/60 s, 60 calls advance the
        // game by one second however long they really took.
        session.renderFrame(static_cast<float>(interval));
    });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    // A begin or an end brings a single pointer, wrapped in one-element lists because GameSession
    // takes lists for these calls.
    withSession("nativeTouchesBegin", [&](GameSession& session) {
        const Touches touches = oneTouch(id, x, y);
        session.touchesBegin(touches.ids, touches.pixels);
    });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    deliverTouchArrays("nativeTouchesMove", env, ids, xs, ys, &GameSession::touchesMove);
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    withSession("nativeTouchesEnd", [&](GameSession& session) {
        const Touches touches = oneTouch(id, x, y);
        session.touchesEnd(touches.ids, touches.pixels);
    });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    deliverTouchArrays("nativeTouchesCancel", env, ids, xs, ys, &GameSession::touchesCancel);
}

JNIEXPORT jboolean JNICALL
Java_com_tolvane_mendova_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    // Stays false for other keys and when there is no session, so the host gets JNI_TRUE only
    // after backKey() was called.
    bool handled = false;
    withSession("nativeKeyDown", [&](GameSession& session) {
        if (keyCode != kKeycodeBack)
            return;
        session.backKey();
        handled = true;
    });
    return handled ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeOnPause(JNIEnv*,
                                                                                    jclass) {
    withSession("nativeOnPause", [](GameSession& session) { session.didEnterBackground(); });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeOnResume(JNIEnv*,
                                                                                     jclass) {
    withSession("nativeOnResume", [](GameSession& session) { session.willEnterForeground(); });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_AndroidJNI_ScaleMyView(JNIEnv* env, jclass,
                                                                       jstring text) {
    // Not withSession, which would drop a text that arrives before the game starts. Once it has
    // started, a call from a thread without a session is dropped before it can touch the globals.
    guardNative("ScaleMyView", [&] {
        // Before the game starts only the globals change; the first scene applies them.
        if (NativeSession::started() && !NativeSession::forThisThread("ScaleMyView"))
            return;
        AndroidJNI::ScaleMyView(mendova::jni::toStdString(env, text));
    });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    // The session itself is unused; looking it up is the gate, so the call is made only when this
    // thread has one.
    withSession("isAdColonyAdAvailable", [](GameSession&) { AndroidJNI::isAdColonyAdAvailable(); });
}

JNIEXPORT void JNICALL Java_com_tolvane_mendova_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    withSession("AdColonyVideoShown", [](GameSession&) { AndroidJNI::AdColonyVideoShown(); });
}

} // extern "C"
