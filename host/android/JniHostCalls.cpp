/*
 * Calls a static Java method that takes no arguments, chosen by strings at run time. The signature
 * is checked and its return type read before the VM is touched; then a JNIEnv and the method are
 * found, and the return type picks the JNI function to call. Nothing is kept between calls, so the
 * lookup is made anew each time.
 */
#include "JniHostCalls.h"

#include "JniSupport.h"

#include "engine/base/Log.h"

#include <string_view>

namespace mendova::android {

std::optional<char> JniHostCalls::noArgumentReturnType(const std::string& signature) {
    if (signature.size() < 3 || signature[0] != '(' || signature[1] != ')')
        return std::nullopt;
    const std::string_view result = std::string_view(signature).substr(2);
    std::size_t dims = 0;
    while (dims < result.size() && result[dims] == '[')
        ++dims;
    const std::string_view element = result.substr(dims);
    // Empty for a signature such as ()[, which has brackets but no element type.
    if (element.empty())
        return std::nullopt;
    switch (element[0]) {
    case 'L':
        // A class type needs at least one character between L and the semicolon, so ()L; is
        // refused.
        if (element.size() < 3 || element.back() != ';')
            return std::nullopt;
        break;
    case 'V':
        // void cannot be an array element, so ()[V is refused.
        if (dims != 0 || element.size() != 1)
            return std::nullopt;
        break;
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
    case 'I':
    case 'J':
    case 'F':
    case 'D':
        if (element.size() != 1)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    return result[0];
}

bool JniHostCalls::callStatic(const std::string& className, const std::string& method,
                              const std::string& signature) {
    const std::string what = "host call " + className + "." + method + " " + signature;
    const std::optional<char> returnType = noArgumentReturnType(signature);
    if (!returnType) {
        engine::logf("%s: only methods without arguments can be called; not called", what.c_str());
        return false;
    }
    const jni::ScopedEnv scoped;
    JNIEnv* const env = scoped.get();
    if (!env) {
        engine::logf("%s: no Java VM; not called", what.c_str());
        return false;
    }
    // target holds the class reference that owner borrows, so it has to outlive the switch. scoped
    // is declared earlier and is therefore destroyed after it.
    const std::optional<jni::StaticMethod> target =
        jni::findStaticMethod(env, className, method, signature);
    if (!target)
        return false;
    jclass const owner = target->owner.get();
    // JNI has a call function for each kind of return type, and the one used must match the
    // signature even though the result is dropped.
    switch (*returnType) {
    case 'V':
        env->CallStaticVoidMethod(owner, target->id);
        break;
    case 'L':
    case '[': {
        // The result is not used; the guard deletes the local reference straight away.
        const jni::LocalRef<jobject> result(env, env->CallStaticObjectMethod(owner, target->id));
        break;
    }
    case 'Z':
        static_cast<void>(env->CallStaticBooleanMethod(owner, target->id));
        break;
    case 'B':
        static_cast<void>(env->CallStaticByteMethod(owner, target->id));
        break;
    case 'C':
        static_cast<void>(env->CallStaticCharMethod(owner, target->id));
        break;
    case 'S':
        static_cast<void>(env->CallStaticShortMethod(owner, target->id));
        break;
    case 'I':
        static_cast<void>(env->CallStaticIntMethod(owner, target->id));
        break;
    case 'J':
        static_cast<void>(env->CallStaticLongMethod(owner, target->id));
        break;
    case 'F':
        static_cast<void>(env->CallStaticFloatMethod(owner, target->id));
        break;
    case 'D':
        static_cast<void>(env->CallStaticDoubleMethod(owner, target->id));
        break;
    default:
        break; // ruled out by noArgumentReturnType()
    }
    jni::clearPendingException(env, what);
    return true;
}

} // namespace mendova::android
