#pragma once

#include "engine/base/Ref.h"

namespace net_test {

// A callback target that flags its own destruction, so a test can see that the client let go
// of it.
class Probe : public engine::Ref {
public:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

} // namespace net_test
