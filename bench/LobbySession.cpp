/*
 * Builds a fresh headless session and drives it with scripted taps and fixed 1/60 s frames until
 * the lobby state is reached, then hands ownership to the caller.
 */
#include "LobbySession.h"

#include "AppGlobals.h"

#include "engine/base/Log.h"

namespace bench_support {

std::unique_ptr<mendova::GameSession> lobbySession(const char* resources) {
    // Static, so the sink outlives this call and later calls reuse it.
    static engine::LogSinkHandle quiet{[](std::string_view) {}};
    mendova::resetGlobalsToInitialValues();
    auto session = std::make_unique<mendova::GameSession>(engine::PlatformServices::headless(), 1);
    session->runtime().resources().setSearchPaths({resources});
    session->rendererInit(1024, 768);
    const auto tap = [&](float x, float y) {
        const auto p = session->runtime().sharedView().designToView({x, y});
        session->touchesBegin({0}, {p});
        // Press and release land in separate frames.
        session->renderFrame(1.0f / 60.0f);
        session->touchesEnd({0}, {p});
        session->renderFrame(1.0f / 60.0f);
    };
    tap(538, 203);
    // 400 frames are about 6.7 s of game time.
    for (int i = 0; i < 400; ++i)
        session->renderFrame(1.0f / 60.0f);
    tap(705, 145);
    tap(200, 450);
    for (int i = 0; i < 320; ++i)
        session->renderFrame(1.0f / 60.0f);
    return session;
}

} // namespace bench_support
