#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() and releases them when drained. The
// director drains the pool at the end of every main-loop step; a pool constructed on the stack
// becomes the current one until it is destroyed (tests use this to scope factory results).
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    // Releases everything added so far, including objects added while draining.
    void drain();
    [[nodiscard]] std::size_t size() const noexcept { return m_objects.size(); }

    // The innermost live pool; there is always one while a Runtime exists.
    [[nodiscard]] static AutoreleasePool* current() noexcept;

private:
    std::vector<Ref*> m_objects;
    AutoreleasePool* m_previous = nullptr;
};

} // namespace engine
