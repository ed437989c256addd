#pragma once

#include "engine/EngineFwd.h"

#include <cstdint>
#include <string>

namespace mendova {

// The game's state as one JSON object: game time, the scene stack, the running scene's node
// tree and the process-wide globals (no events: those are what happened, not what is).
[[nodiscard]] std::string stateJson(const engine::Director& director);
// A 64-bit FNV-1a hash of stateJson(): equal states give equal hashes in every build.
[[nodiscard]] std::uint64_t stateHash(const engine::Director& director);
[[nodiscard]] std::uint64_t fnv1a(const std::string& text);
// As 16 lower-case hex digits.
[[nodiscard]] std::string hashHex(std::uint64_t hash);

} // namespace mendova
