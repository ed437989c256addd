// The software renderer's cost for the lobby (the busiest scene) against a bare loop of
// SDL_RenderGeometry calls for the same quads: the ratio is our per-frame overhead.
#include "AppGlobals.h"
#include "GameSession.h"

#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/textures/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The lobby with a patient seated and one in bed, as a child sees it.
std::unique_ptr<mendova::GameSession> lobbySession() {
    static engine::LogSinkHandle quiet{[](std::string_view) {}};
    mendova::resetGlobalsToInitialValues();
    auto session = std::make_unique<mendova::GameSession>(engine::PlatformServices::headless(), 1);
    session->runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
    session->rendererInit(kWidth, kHeight);
    const auto tap = [&](float x, float y) {
        const auto p = session->runtime().sharedView().designToView({x, y});
        session->touchesBegin({0}, {p});
        session->renderFrame(1.0f / 60.0f);
        session->touchesEnd({0}, {p});
        session->renderFrame(1.0f / 60.0f);
    };
    tap(538, 203);
    for (int i = 0; i < 400; ++i)
        session->renderFrame(1.0f / 60.0f);
    tap(705, 145);
    tap(200, 450);
    for (int i = 0; i < 320; ++i)
        session->renderFrame(1.0f / 60.0f);
    return session;
}

void BM_SoftwareRendererLobby(benchmark::State& state) {
    auto session = lobbySession();
    engine::SoftwareRenderer renderer(kWidth, kHeight);
    const engine::DrawList& list = session->runtime().director().drawList();
    renderer.render(list); // textures made once
    for (auto _ : state)
        renderer.render(list);
    state.counters["quads"] = static_cast<double>(list.size());
}
BENCHMARK(BM_SoftwareRendererLobby)->Unit(benchmark::kMillisecond);

void BM_BareGeometryLobby(benchmark::State& state) {
    auto session = lobbySession();
    const engine::DrawList& list = session->runtime().director().drawList();
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    std::map<const engine::Texture*, SDL_Texture*> textures;
    std::vector<std::vector<SDL_Vertex>> quads;
    std::vector<SDL_Texture*> quadTextures;
    const float sx = kWidth / 1024.0f, sy = kHeight / 768.0f;
    for (const engine::DrawItem& item : list.items()) {
        SDL_Texture* t = nullptr;
        if (item.kind == engine::DrawItem::Kind::Image && item.texture) {
            auto& slot = textures[item.texture];
            if (!slot) {
                SDL_Surface* image = IMG_Load(item.texture->path().c_str());
                slot = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
                SDL_FreeSurface(image);
            }
            t = slot;
        }
        const SDL_Color c{item.color.r, item.color.g, item.color.b, item.color.a};
        const SDL_FPoint uv[4] = {
            {item.u0, item.v0}, {item.u1, item.v0}, {item.u1, item.v1}, {item.u0, item.v1}};
        std::vector<SDL_Vertex> v;
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const engine::Vec2 p = item.corners[static_cast<std::size_t>(i)];
            v.push_back({{p.x * sx, kHeight - p.y * sy}, c, uv[i]});
        }
        quads.push_back(std::move(v));
        quadTextures.push_back(t);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < quads.size(); ++i)
            SDL_RenderGeometry(renderer, quadTextures[i], quads[i].data(), 6, nullptr, 0);
        SDL_RenderPresent(renderer);
    }
    for (auto& [key, t] : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_BareGeometryLobby)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
