/*
 * Finds Java classes and static methods for native code, gets a JNIEnv for the calling thread and
 * turns Java exceptions into log text. recordJavaVM() fills the cached loader and then publishes
 * the VM, which ScopedEnv and findClass() read through javaVM(). Lookups clear a failed call's
 * exception through takePendingException() before their next JNI call, because most JNI functions
 * may not run while one is pending. Local references sit in LocalRef, so early returns release
 * them too.
 */
#include "JniSupport.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>

namespace mendova::jni {

namespace {

// Written once by recordJavaVM() before the VM pointer is published (release); readers load the
// VM pointer first (acquire), so they see the loader too.
std::atomic<JavaVM*> g_vm{nullptr};
// A local reference would die when JNI_OnLoad returns and would be valid on its own thread only,
// hence the global one. Null means findClass() has FindClass alone.
jobject g_loader = nullptr; // global reference
jmethodID g_loadClass = nullptr;

// Thread name shown by the VM for threads we attach (the JNI struct wants a mutable string).
char g_attachedThreadName[] = "mendova-native";

// Each early return leaves g_loader null, which switches the fallback in findClass() off without
// failing the load.
void cacheClassLoader(JNIEnv* env, const char* anchorClass) {
    const LocalRef<jclass> anchor(env, env->FindClass(anchorClass));
    if (!anchor) {
        clearPendingException(env, std::string("class loader anchor ") + anchorClass);
        return;
    }
    const LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    const LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (!classClass || !loaderClass) {
        clearPendingException(env, "java/lang/Class or java/lang/ClassLoader");
        return;
    }
    const jmethodID getLoader =
        env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    g_loadClass =
        env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!getLoader || !g_loadClass) {
        clearPendingException(env, "ClassLoader methods");
        // loadClass may have been found while getClassLoader was not; a half-filled cache is
        // emptied again.
        g_loadClass = nullptr;
        return;
    }
    // The exception test stands before the null test so that a throw is cleared whatever the call
    // returned.
    const LocalRef<jobject> loader(env, env->CallObjectMethod(anchor.get(), getLoader));
    if (clearPendingException(env, "getClassLoader") || !loader)
        return;
    g_loader = env->NewGlobalRef(loader.get());
}

} // namespace

void recordJavaVM(JavaVM* vm, JNIEnv* env, const char* anchorClass) {
    cacheClassLoader(env, anchorClass);
    g_vm.store(vm, std::memory_order_release);
}

void forgetJavaVM(JNIEnv* env) {
    // Withdrawn before the loader is released: a lookup that starts afterwards sees no VM and
    // leaves g_loader alone.
    g_vm.store(nullptr, std::memory_order_release);
    if (g_loader)
        env->DeleteGlobalRef(g_loader);
    g_loader = nullptr;
    g_loadClass = nullptr;
}

JavaVM* javaVM() noexcept {
    return g_vm.load(std::memory_order_acquire);
}

ScopedEnv::ScopedEnv() {
    JavaVM* const vm = javaVM();
    if (!vm)
        return;
    void* env = nullptr;
    // JNI_OK means the thread is attached already, so m_attached stays false and the destructor
    // leaves it attached. Only JNI_EDETACHED leads on to attaching; other codes leave the guard
    // empty.
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) {
        m_env = static_cast<JNIEnv*>(env);
        return;
    }
    if (state != JNI_EDETACHED) {
        engine::logf("JNI: GetEnv failed (%d)", static_cast<int>(state));
        return;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_4, g_attachedThreadName, nullptr};
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    const jint result = vm->AttachCurrentThread(&attached, &args);
#else
    // The desktop JDK declares the out parameter as void**.
    const jint result = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
    if (result != JNI_OK || !attached) {
        engine::logf("JNI: AttachCurrentThread failed (%d)", static_cast<int>(result));
        return;
    }
    // Guards nest: on a detached thread the outer one attaches, an inner one then gets JNI_OK, and
    // only the outer one detaches.
    m_env = attached;
    m_attached = true;
}

// Detaching ends the thread's local references and its JNIEnv. Declare LocalRefs after the guard,
// so that they are destroyed before it.
ScopedEnv::~ScopedEnv() {
    if (m_attached)
        javaVM()->DetachCurrentThread();
}

std::optional<std::string> takePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return std::nullopt;
    const LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // The reference has to be fetched before this, and the exception cleared before GetObjectClass
    // and the calls below may run.
    env->ExceptionClear();
    if (!thrown)
        return std::string("(unknown exception)");
    // Throwable.toString() gives "class: message"; if that throws too, give up on details.
    const LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    const jmethodID toString =
        type ? env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;") : nullptr;
    // A failed GetMethodID leaves its own exception behind, which must not reach the caller.
    if (!toString) {
        env->ExceptionClear();
        return std::string("(exception without description)");
    }
    const LocalRef<jstring> text(
        env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string("(exception without description)");
    }
    // A toString() that returned null gives an empty description, which still counts as an
    // exception for the caller.
    return toStdString(env, text.get());
}

bool clearPendingException(JNIEnv* env, std::string_view context) {
    const std::optional<std::string> what = takePendingException(env);
    if (!what)
        return false;
    // A string_view need not end in NUL, so its length is passed along.
    engine::logf("%.*s: %s; cleared", static_cast<int>(context.size()), context.data(),
                 what->c_str());
    return true;
}

// Tries FindClass, then the cached loader. loadClass() wants dots, so "com/example/Name" becomes
// "com.example.Name" for the second try.
LocalRef<jclass> findClass(JNIEnv* env, const std::string& className) {
    LocalRef<jclass> found(env, env->FindClass(className.c_str()));
    if (found)
        return found;
    // Kept for the log line at the end; an exception from the second try is cleared and dropped.
    const std::optional<std::string> firstError = takePendingException(env);
    if (javaVM() && g_loader && g_loadClass) {
        std::string dotted = className;
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        const LocalRef<jstring> name = newString(env, dotted);
        if (name) {
            LocalRef<jclass> loaded(
                env, static_cast<jclass>(env->CallObjectMethod(g_loader, g_loadClass, name.get())));
            if (!takePendingException(env) && loaded)
                return loaded;
        }
    }
    engine::logf("JNI: class %s not found (%s)", className.c_str(),
                 firstError ? firstError->c_str() : "no exception");
    return {};
}

std::optional<StaticMethod> findStaticMethod(JNIEnv* env, const std::string& className,
                                             const std::string& method,
                                             const std::string& signature) {
    LocalRef<jclass> owner = findClass(env, className);
    if (!owner)
        return std::nullopt;
    // Also runs the class initializer the first time, which may throw as well.
    const jmethodID id = env->GetStaticMethodID(owner.get(), method.c_str(), signature.c_str());
    const std::optional<std::string> error = takePendingException(env);
    // Both are checked, since either a null id or a pending exception means the method cannot be
    // used.
    if (!id || error) {
        engine::logf("JNI: static method %s.%s %s not found (%s)", className.c_str(),
                     method.c_str(), signature.c_str(), error ? error->c_str() : "no exception");
        return std::nullopt;
    }
    // The class reference moves along with the id, as a static call needs both. It is a local
    // reference, so the result belongs to this thread.
    return StaticMethod{std::move(owner), id};
}

std::string toStdString(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear(); // OutOfMemoryError
        return {};
    }
    // Copied before the release below, after which chars is no longer valid.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

LocalRef<jstring> newString(JNIEnv* env, const std::string& text) {
    LocalRef<jstring> result(env, env->NewStringUTF(text.c_str()));
    if (!result)
        clearPendingException(env, "NewStringUTF");
    return result;
}

} // namespace mendova::jni
