#pragma once

#include "GameSession.h"

#include <memory>
#include <string>
#include <vector>

// The game played headless to the moments the benchmarks measure, on the generated assets.
namespace bench_support {

enum class Moment { MainMenuIntro, LobbyFourPatients, DentalFinish, CompleteBurst };

struct MomentInfo {
    Moment moment;
    const char* name;
};
inline constexpr MomentInfo kMoments[] = {
    {Moment::MainMenuIntro, "main_menu_intro"},
    {Moment::LobbyFourPatients, "lobby_four_patients"},
    {Moment::DentalFinish, "dental_finish"},
    {Moment::CompleteBurst, "complete_burst"},
};

// A new session (1024 x 768, fixed seed) stopped at `moment`; `device` replaces the headless
// render device when given.
[[nodiscard]] std::unique_ptr<mendova::GameSession>
playTo(Moment moment, std::unique_ptr<engine::RenderDevice> device = nullptr);

// One frame of 1/60 s.
void step(mendova::GameSession& session, int frames = 1);

} // namespace bench_support
