#pragma once

#include "GameSession.h"

#include <memory>

namespace bench_support {

// The lobby with a patient seated and one in bed, as a child sees it (1024 x 768, headless),
// on the generated assets in `resources`.
[[nodiscard]] std::unique_ptr<mendova::GameSession> lobbySession(const char* resources);

} // namespace bench_support
