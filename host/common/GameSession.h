#pragma once

#include "GameFwd.h"

#include "engine/input/TouchPhase.h"
#include "engine/runtime/Runtime.h"

#include <memory>
#include <string_view>
#include <vector>

namespace mendova {

// The library as a host drives it: the entry points the mobile host calls (surface created,
// each frame, touches, back key, background and foreground) and the bridge natives. Both the
// JNI layer and the desktop host go through this one class, so they behave the same.
class GameSession {
public:
    explicit GameSession(engine::PlatformServices platform = engine::PlatformServices::headless(),
                         std::uint64_t seed = 1);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] engine::Runtime& runtime() noexcept { return *m_runtime; }
    [[nodiscard]] bool isStarted() const noexcept { return m_app != nullptr; }
    // The seed of the game's random draws: the same seed and input replay the same session.
    [[nodiscard]] std::uint64_t seed() const noexcept { return m_seed; }

    // The renderer's surface exists (width x height pixels). The first time the game starts;
    // later calls mean the drawing context was re-created: only render state is restored.
    void rendererInit(int width, int height);
    // One frame of `dt` seconds (the host calls it every 1/60 s).
    void renderFrame(float dt);

    // Touches in surface pixels, origin top left; points off the surface are pulled onto it.
    // The four named calls are the mobile host's entry points; a host with the phase at hand
    // passes it.
    void touches(engine::TouchPhase phase, const std::vector<int>& ids,
                 const std::vector<engine::Vec2>& pixels);
    void touchesBegin(const std::vector<int>& ids, const std::vector<engine::Vec2>& pixels);
    void touchesMove(const std::vector<int>& ids, const std::vector<engine::Vec2>& pixels);
    void touchesEnd(const std::vector<int>& ids, const std::vector<engine::Vec2>& pixels);
    void touchesCancel(const std::vector<int>& ids, const std::vector<engine::Vec2>& pixels);
    void backKey();

    void didEnterBackground();
    void willEnterForeground();

private:
    [[nodiscard]] std::vector<engine::Vec2>
    onSurface(const std::vector<engine::Vec2>& pixels) const;

    std::uint64_t m_seed;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<AppDelegate> m_app;
};

} // namespace mendova
