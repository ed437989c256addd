/*
 * Plays music and sound effects by calling static Java methods through JNI, while effect ids and
 * volumes are kept on the C++ side. A call that names an asset resolves it to a path, then gets a
 * JNIEnv, then a cached class and method id, and returns early when one of these is lacking. The
 * cache is filled on first use and remembers failures as well as successes. m_hostIds and
 * m_onceIds have to change together, since the second lists which entries of the first may be
 * dropped for age.
 */
#include "JniAudioEngine.h"

#include "HostMethods.h"
#include "JniSupport.h"

#include "engine/base/Log.h"
#include "engine/resources/ResourceLocator.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mendova::android {

namespace {

// In the order of JniAudioEngine::Method.
constexpr std::array kAudioMethods = {
    hostMethod(kAudioClass, "playBackgroundMusic"),
    hostMethod(kAudioClass, "pauseBackgroundMusic"),
    hostMethod(kAudioClass, "resumeBackgroundMusic"),
    hostMethod(kAudioClass, "stopBackgroundMusic"),
    hostMethod(kAudioClass, "setBackgroundMusicVolume"),
    hostMethod(kAudioClass, "playEffect"),
    hostMethod(kAudioClass, "stopEffect"),
    hostMethod(kAudioClass, "stopAllEffects"),
    hostMethod(kAudioClass, "setEffectsVolume"),
};

// Once-only effects are short: the ids of this many recent ones are kept for stopEffect().
constexpr std::size_t kRecentOnceEffects = 32;

// The host's players take 0..1; the game asks for 5.0 when it means "full".
float deviceVolume(float volume) {
    // Comparisons with NaN are false, so clamping could let it through to the host; it becomes
    // silence instead.
    if (std::isnan(volume))
        return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

std::string describe(const HostMethod& m) {
    return std::string(m.className) + "." + std::string(m.name) + " " + std::string(m.signature);
}

} // namespace

JniAudioEngine::~JniAudioEngine() {
    // m_class is null when no lookup was made or the class was absent, so there is nothing to
    // release. A global reference has to be deleted explicitly.
    if (!m_class)
        return;
    const jni::ScopedEnv scoped;
    if (JNIEnv* env = scoped.get())
        env->DeleteGlobalRef(m_class);
}

JniAudioEngine::Target JniAudioEngine::target(JNIEnv* env, Method method) {
    const auto index = static_cast<std::size_t>(method);
    // One index serves kAudioMethods, m_lookups and m_ids, so a new Method needs its table entry
    // at the same position; otherwise another Java method would be called.
    const HostMethod& wanted = kAudioMethods[index];
    if (m_classLookup == Lookup::NotYet) {
        const jni::LocalRef<jclass> found = jni::findClass(env, std::string(kAudioClass));
        // The local reference ends with this block, so the class is kept through a global one.
        // That also keeps the class loaded, which the ids in m_ids need to stay valid.
        m_class = found ? static_cast<jclass>(env->NewGlobalRef(found.get())) : nullptr;
        // A missing class is logged by findClass(), once: it is never looked up again.
        m_classLookup = m_class ? Lookup::Found : Lookup::Absent;
    }
    if (m_classLookup == Lookup::Absent)
        return {};
    if (m_lookups[index] == Lookup::NotYet) {
        const jmethodID id = env->GetStaticMethodID(m_class, std::string(wanted.name).c_str(),
                                                    std::string(wanted.signature).c_str());
        // A failed GetStaticMethodID leaves a Java exception pending, and few JNI functions may be
        // called in that state, so it is taken at once.
        const std::optional<std::string> error = jni::takePendingException(env);
        m_ids[index] = error ? nullptr : id;
        m_lookups[index] = m_ids[index] ? Lookup::Found : Lookup::Absent;
        if (!m_ids[index])
            engine::logf("audio: the host has no %s (%s); not called from now on",
                         describe(wanted).c_str(), error ? error->c_str() : "no exception");
    }
    if (m_lookups[index] == Lookup::Absent)
        return {};
    return {m_class, m_ids[index]};
}

std::string JniAudioEngine::resolve(const std::string& name) const {
    if (!m_locator)
        return {};
    return m_locator->find(name).value_or(std::string());
}

void JniAudioEngine::callVoid(Method method, std::span<const jvalue> args) {
    const jni::ScopedEnv scoped;
    JNIEnv* const env = scoped.get();
    if (!env)
        return;
    const Target t = target(env, method);
    if (!t.id)
        return;
    // The A form reads as many jvalues as the signature has parameters, so args must match the
    // table entry; for ()V the empty span will do.
    env->CallStaticVoidMethodA(t.owner, t.id, args.data());
    jni::clearPendingException(env, describe(kAudioMethods[static_cast<std::size_t>(method)]));
}

void JniAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    if (path.empty())
        return;
    const jni::ScopedEnv scoped;
    JNIEnv* const env = scoped.get();
    if (!env)
        return;
    const Target t = target(env, Method::PlayMusic);
    if (!t.id)
        return;
    const jni::LocalRef<jstring> jpath = jni::newString(env, path);
    if (!jpath)
        return;
    jvalue args[2];
    args[0].l = jpath.get();
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    env->CallStaticVoidMethodA(t.owner, t.id, args);
    jni::clearPendingException(env, describe(kAudioMethods[0]));
}

void JniAudioEngine::pauseBackgroundMusic() {
    callVoid(Method::PauseMusic);
}

void JniAudioEngine::resumeBackgroundMusic() {
    callVoid(Method::ResumeMusic);
}

void JniAudioEngine::stopBackgroundMusic() {
    callVoid(Method::StopMusic);
}

void JniAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
    const jvalue arg{.f = deviceVolume(volume)};
    callVoid(Method::MusicVolume, {&arg, 1});
}

unsigned JniAudioEngine::playEffect(const std::string& name, bool loop) {
    // The id is spent before anything can fail. If the first sound does not resolve and the second
    // gets host id 7, the calls return 1 and 2 and m_hostIds holds only 2 -> 7.
    const unsigned id = m_nextId++;
    const std::string path = resolve(name);
    if (path.empty())
        return id;
    const jni::ScopedEnv scoped;
    JNIEnv* const env = scoped.get();
    if (!env)
        return id;
    const Target t = target(env, Method::PlayEffect);
    if (!t.id)
        return id;
    const jni::LocalRef<jstring> jpath = jni::newString(env, path);
    if (!jpath)
        return id;
    jvalue args[2];
    args[0].l = jpath.get();
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    const jint hostId = env->CallStaticIntMethodA(t.owner, t.id, args);
    const bool threw = jni::clearPendingException(
        env, describe(kAudioMethods[static_cast<std::size_t>(Method::PlayEffect)]));
    if (threw || hostId <= 0)
        return id; // the host did not play it: nothing to stop later
    m_hostIds[id] = hostId;
    if (!loop) {
        // Looping effects stay out of this list, so they are not dropped for age. When a 33rd id
        // is added the oldest is forgotten, and stopEffect() on it then does nothing.
        m_onceIds.push_back(id);
        if (m_onceIds.size() > kRecentOnceEffects)
            forgetOldestOnceEffect();
    }
    return id;
}

void JniAudioEngine::forgetOldestOnceEffect() {
    m_hostIds.erase(m_onceIds.front());
    m_onceIds.pop_front();
}

void JniAudioEngine::stopEffect(unsigned id) {
    const auto it = m_hostIds.find(id);
    if (it == m_hostIds.end())
        return; // never played, already stopped, or long over
    const jint hostId = it->second;
    m_hostIds.erase(it);
    // Left in the list, the id would count towards the limit and push other effects out too early.
    std::erase(m_onceIds, id);
    const jvalue arg{.i = hostId};
    callVoid(Method::StopEffect, {&arg, 1});
}

void JniAudioEngine::stopAllEffects() {
    m_hostIds.clear();
    m_onceIds.clear();
    callVoid(Method::StopAllEffects);
}

void JniAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    const jvalue arg{.f = deviceVolume(volume)};
    callVoid(Method::EffectsVolume, {&arg, 1});
}

} // namespace mendova::android
