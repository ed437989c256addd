#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cassert>

namespace engine {

void Ref::release() noexcept {
    assert(m_refCount > 0);
    if (--m_refCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    if (AutoreleasePool* pool = AutoreleasePool::current()) {
        pool->add(this);
    } else {
        // Without a pool the reference would leak; keeping the object alive is the safe side.
        logLine("autorelease() without a pool: create an engine::Runtime or an AutoreleasePool "
                "first");
    }
    return this;
}

} // namespace engine
