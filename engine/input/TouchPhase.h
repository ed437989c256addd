#pragma once

#include <cstdint>

namespace engine {

// Where a set of touches is in its life. Hosts, the director and the dispatcher pass this one
// type, so a phase never changes meaning on its way from a finger to a handler.
enum class TouchPhase : std::uint8_t { Began, Moved, Ended, Cancelled };

} // namespace engine
