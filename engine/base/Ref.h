#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count shared by nodes, actions, scenes, textures and requests.
// A new object starts with one reference owned by its creator. Factory functions hand that
// reference to the current autorelease pool (autorelease()), so a factory result lives until
// the end of the frame unless something retains it first (a parent node, an action manager,
// a RefPtr member). See engine/README.md.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() noexcept { ++m_refCount; }
    void release() noexcept;
    // Hands one reference to the current pool, which releases it when it drains.
    Ref* autorelease();

    [[nodiscard]] std::uint32_t referenceCount() const noexcept { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    std::uint32_t m_refCount = 1;
};

// Owning smart pointer for Ref objects: retains on copy/assign, releases on reset.
template <class T> class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    // Shares ownership of an existing object (retains it).
    RefPtr(T* object) noexcept : m_ptr(object) {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& other) noexcept : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) noexcept : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    // Takes over the creator's reference of a freshly made object (no extra retain).
    static RefPtr adopt(T* object) noexcept {
        RefPtr p;
        p.m_ptr = object;
        return p;
    }

    void reset() noexcept {
        if (T* p = std::exchange(m_ptr, nullptr))
            p->release();
    }

    [[nodiscard]] T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) noexcept { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const RefPtr& a, const T* b) noexcept { return a.m_ptr == b; }

private:
    T* m_ptr = nullptr;
};

// Makes a Ref object and hands its first reference to the autorelease pool: the object
// behaves like a factory result and must be retained (added to a parent, stored in a
// RefPtr) to outlive the frame. This is the only place in the runtime that calls `new`.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// Hands the object held by `owner` to the autorelease pool and returns it: the usual end of a
// two-phase create() whose initialisation succeeded.
template <class T> T* autoreleased(RefPtr<T> owner) {
    T* object = owner.get();
    if (object) {
        object->retain();
        object->autorelease();
    }
    return object;
}

// Makes a Ref object owned by the returned pointer alone.
template <class T, class... Args> RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace engine
