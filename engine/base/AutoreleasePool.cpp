#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

namespace engine {
namespace {
thread_local AutoreleasePool* g_currentPool = nullptr;
}

AutoreleasePool::AutoreleasePool() : m_previous(g_currentPool) {
    m_objects.reserve(256);
    g_currentPool = this;
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    g_currentPool = m_previous;
}

void AutoreleasePool::add(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: walk by index.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch)
            object->release();
        if (m_objects.empty()) {
            batch.clear();
            m_objects.swap(batch); // keep the capacity for the next frame
        }
    }
}

AutoreleasePool* AutoreleasePool::current() noexcept {
    return g_currentPool;
}

} // namespace engine
