#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Small RAII helpers over the JNI C interface, shared by the natives and the host services.
//
// Threads: recordJavaVM() runs once, in JNI_OnLoad, before any other function here. After that
// every function may be called from any thread; a JNIEnv is only ever used on the thread it
// belongs to (ScopedEnv hands out the calling thread's one).
namespace mendova::jni {

// Records the VM for later host calls and caches the class loader of `anchorClass` (a class of
// the host app, slash-separated), so that threads attached from native code, whose FindClass
// only sees the system class loader, can still find the app's classes. A missing anchor class is
// not an error: lookups then use FindClass alone.
void recordJavaVM(JavaVM* vm, JNIEnv* env, const char* anchorClass);
// Forgets the VM and releases the cached loader (JNI_OnUnload).
void forgetJavaVM(JNIEnv* env);
[[nodiscard]] JavaVM* javaVM() noexcept;

// The calling thread's JNIEnv. A thread the VM does not know yet is attached for the guard's
// lifetime and detached again by the destructor; a thread that was attached already stays so.
// Without a recorded VM (or when attaching fails) the guard is empty.
class ScopedEnv {
public:
    ScopedEnv();
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    [[nodiscard]] JNIEnv* get() const noexcept { return m_env; }
    [[nodiscard]] explicit operator bool() const noexcept { return m_env != nullptr; }

private:
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

// Owns one JNI local reference; deletes it when it goes (so long-running native frames and
// attached threads do not pile references up).
template <class T> class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) noexcept : m_env(env), m_ref(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(LocalRef&& other) noexcept
        : m_env(other.m_env), m_ref(std::exchange(other.m_ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            m_env = other.m_env;
            m_ref = std::exchange(other.m_ref, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    [[nodiscard]] T get() const noexcept { return m_ref; }
    [[nodiscard]] explicit operator bool() const noexcept { return m_ref != nullptr; }
    // DeleteLocalRef is one of the calls allowed while an exception is pending.
    void reset() noexcept {
        if (m_ref)
            m_env->DeleteLocalRef(m_ref);
        m_ref = nullptr;
    }

private:
    JNIEnv* m_env = nullptr;
    T m_ref = nullptr;
};

// If a Java exception is pending, clears it and returns its description ("class: message");
// otherwise returns nothing. Never leaves an exception pending.
std::optional<std::string> takePendingException(JNIEnv* env);
// Same, and logs "<context>: <exception>; cleared" when there was one. Returns true if so.
bool clearPendingException(JNIEnv* env, std::string_view context);

// The class named `className` ("com/example/Name"), or empty with no exception pending.
[[nodiscard]] LocalRef<jclass> findClass(JNIEnv* env, const std::string& className);

// A static method found by class, name and JNI signature.
struct StaticMethod {
    LocalRef<jclass> owner;
    jmethodID id = nullptr;
};
// Looks the method up; on failure logs why, clears the Java exception and returns nothing.
[[nodiscard]] std::optional<StaticMethod> findStaticMethod(JNIEnv* env,
                                                           const std::string& className,
                                                           const std::string& method,
                                                           const std::string& signature);

// Java strings. The JNI string calls use modified UTF-8, which matches standard UTF-8 for the
// text the game passes (no NUL characters, no characters outside the BMP).
[[nodiscard]] std::string toStdString(JNIEnv* env, jstring text);
// Empty (with no exception pending) when the VM is out of memory.
[[nodiscard]] LocalRef<jstring> newString(JNIEnv* env, const std::string& text);

} // namespace mendova::jni
