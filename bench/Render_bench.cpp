// The software device (screenshots, the window's fallback) against bare loops over the same
// frames, for the moments that draw the most: the main menu intro, the lobby with four patients,
// the dental finish (burst and shower, the most quads) and the complete screen's burst.
//
// - Device: SdlRenderDevice on SDL's software renderer, the frame's draw list as the game makes it.
// - BareCopies: the fair baseline, the same visible quads as precomputed SDL copies with the same
//   blend modes (what the device ends up asking SDL for, without any of its own work).
// - Screenshot: a whole screenshot (drawing, PNG encoding, the file), one writer for all shots.
// - PreviousDevice: how frames were drawn before (every item of the unculled list as a fan of
//   four triangles, all blended, batched by texture), for the CPU ratio against today's device.
//
// Counters: quads given to SDL, heap allocations per frame by operator new (our code) and by
// malloc (everything, SDL included).
#include "AllocationCounter.h"
#include "BenchScenes.h"

#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/textures/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_support::Moment;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A session at `moment` whose culled frame is drawn by `renderer`'s device once, so its
// textures are decoded (and their opacity known) before the list is taken.
struct Frame {
    explicit Frame(Moment moment, bool culled = true) : session(bench_support::playTo(moment)) {
        renderer.render(session->runtime().director().drawList());
        session->runtime().director().setCullsDrawList(culled);
        bench_support::step(*session);
        // Labels are left out of every side: the bare loops have no rasteriser.
        for (const engine::DrawItem& item : session->runtime().director().drawList().items())
            if (item.kind != engine::DrawItem::Kind::Text)
                list.add() = item;
        renderer.render(list);
    }
    std::unique_ptr<mendova::GameSession> session;
    engine::SoftwareRenderer renderer{kWidth, kHeight};
    engine::DrawList list;
};

void countAllocations(benchmark::State& state, std::size_t news, std::size_t mallocs) {
    const auto perFrame = [&](std::size_t n) {
        return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
    };
    state.counters["new_per_frame"] = perFrame(bench_support::allocations() - news);
    state.counters["malloc_per_frame"] = perFrame(bench_support::mallocs() - mallocs);
}

void BM_Device(benchmark::State& state, Moment moment) {
    Frame f(moment);
    const std::size_t news = bench_support::allocations();
    const std::size_t mallocs = bench_support::mallocs();
    for (auto _ : state)
        f.renderer.render(f.list);
    countAllocations(state, news, mallocs);
    state.counters["quads"] = static_cast<double>(f.renderer.device().lastDrawCalls());
}

// The texture's pixels as the device decodes them.
SDL_Texture* load(SDL_Renderer* renderer, const engine::Texture& texture) {
    SDL_Surface* image = nullptr;
    if (!texture.path().empty())
        image = IMG_Load(texture.path().c_str());
    else
        image = IMG_Load_RW(SDL_RWFromConstMem(texture.encodedBytes().data(),
                                               static_cast<int>(texture.encodedBytes().size())),
                            1);
    SDL_Texture* made = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
    SDL_FreeSurface(image);
    if (made)
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

// One SDL copy as the device would queue it, computed once.
struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};
    double degrees = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{};
};

void BM_BareCopies(benchmark::State& state, Moment moment) {
    Frame f(moment);
    SDL_Renderer* renderer = f.renderer.device().renderer();
    std::map<const engine::Texture*, SDL_Texture*> textures;
    std::vector<Copy> copies;
    std::vector<SDL_FRect> fills;
    std::vector<SDL_Color> fillColors;
    const float sx = kWidth / 1024.0f, sy = kHeight / 768.0f;
    for (const engine::DrawItem& item : f.list.items()) {
        const auto at = [&](int i) {
            const engine::Vec2 p = item.corners[static_cast<std::size_t>(i)];
            return SDL_FPoint{p.x * sx, kHeight - p.y * sy};
        };
        const SDL_FPoint a = at(0), b = at(1), d = at(3);
        const float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(d.x - a.x, d.y - a.y);
        const SDL_FPoint centre{(a.x + at(2).x) / 2, (a.y + at(2).y) / 2};
        const SDL_Color color{item.color.r, item.color.g, item.color.b, item.color.a};
        if (item.kind == engine::DrawItem::Kind::Solid) {
            fills.push_back({centre.x - w / 2, centre.y - h / 2, w, h});
            fillColors.push_back(color);
            continue;
        }
        if (item.kind != engine::DrawItem::Kind::Image || !item.texture)
            continue;
        auto& slot = textures[item.texture];
        if (!slot)
            slot = load(renderer, *item.texture);
        const bool opaque = item.texture->isOpaque() && item.color.a == 255 && !item.additive;
        const float tw = item.texture->size().width, th = item.texture->size().height;
        Copy c;
        c.texture = slot;
        c.source = {static_cast<int>(std::min(item.u0, item.u1) * tw),
                    static_cast<int>(std::min(item.v0, item.v1) * th),
                    static_cast<int>(std::abs(item.u1 - item.u0) * tw),
                    static_cast<int>(std::abs(item.v1 - item.v0) * th)};
        c.target = {centre.x - w / 2, centre.y - h / 2, w, h};
        c.degrees = std::atan2(b.y - a.y, b.x - a.x) * 57.29577951308232;
        c.blend = item.additive ? SDL_BLENDMODE_ADD
                  : opaque      ? SDL_BLENDMODE_NONE
                                : SDL_BLENDMODE_BLEND;
        c.color = color;
        copies.push_back(c);
    }
    const std::size_t news = bench_support::allocations();
    const std::size_t mallocs = bench_support::mallocs();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < fills.size(); ++i) {
            SDL_SetRenderDrawBlendMode(renderer, fillColors[i].a == 255 ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, fillColors[i].r, fillColors[i].g, fillColors[i].b,
                                   fillColors[i].a);
            SDL_RenderFillRectF(renderer, &fills[i]);
        }
        for (const Copy& c : copies) {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (std::abs(c.degrees) < 1e-3)
                SDL_RenderCopyF(renderer, c.texture, &c.source, &c.target);
            else
                SDL_RenderCopyExF(renderer, c.texture, &c.source, &c.target, c.degrees, nullptr,
                                  SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
    countAllocations(state, news, mallocs);
    state.counters["quads"] = static_cast<double>(copies.size() + fills.size());
    for (auto& [key, t] : textures)
        SDL_DestroyTexture(t);
}

void BM_PreviousDevice(benchmark::State& state, Moment moment) {
    Frame f(moment, false);
    SDL_Renderer* renderer = f.renderer.device().renderer();
    std::map<const engine::Texture*, SDL_Texture*> textures;
    const float sx = kWidth / 1024.0f, sy = kHeight / 768.0f;
    for (const engine::DrawItem& item : f.list.items())
        if (item.kind == engine::DrawItem::Kind::Image && item.texture && !textures[item.texture])
            textures[item.texture] = load(renderer, *item.texture);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const std::size_t news = bench_support::allocations();
    const std::size_t mallocs = bench_support::mallocs();
    std::size_t quads = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Texture* batch = nullptr;
        bool batchAdditive = false;
        const auto flush = [&] {
            if (vertices.empty())
                return;
            indices.clear();
            for (int q = 0; q < static_cast<int>(vertices.size()) / 5; ++q)
                for (const int o : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0})
                    indices.push_back(q * 5 + o);
            const SDL_BlendMode blend = batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            if (batch)
                SDL_SetTextureBlendMode(batch, blend);
            else
                SDL_SetRenderDrawBlendMode(renderer, blend);
            SDL_RenderGeometry(renderer, batch, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            vertices.clear();
        };
        quads = 0;
        for (const engine::DrawItem& item : f.list.items()) {
            if (item.kind == engine::DrawItem::Kind::Text)
                continue;
            SDL_Texture* t =
                item.kind == engine::DrawItem::Kind::Image ? textures[item.texture] : nullptr;
            if (t != batch || item.additive != batchAdditive)
                flush();
            batch = t;
            batchAdditive = item.additive;
            const SDL_Color c{item.color.r, item.color.g, item.color.b, item.color.a};
            const SDL_FPoint uv[4] = {
                {item.u0, item.v0}, {item.u1, item.v0}, {item.u1, item.v1}, {item.u0, item.v1}};
            SDL_FPoint at[4];
            for (std::size_t i = 0; i < 4; ++i) {
                at[i] = {item.corners[i].x * sx, kHeight - item.corners[i].y * sy};
                vertices.push_back({at[i], c, uv[i]});
            }
            vertices.push_back({{(at[0].x + at[2].x) / 2, (at[0].y + at[2].y) / 2},
                                c,
                                {(item.u0 + item.u1) / 2, (item.v0 + item.v1) / 2}});
            ++quads;
        }
        flush();
        SDL_RenderPresent(renderer);
    }
    countAllocations(state, news, mallocs);
    state.counters["quads"] = static_cast<double>(quads);
    for (auto& [key, t] : textures)
        SDL_DestroyTexture(t);
}

// A whole screenshot of the frame (drawing, PNG encoding, writing), renderer kept between shots.
void BM_Screenshot(benchmark::State& state, Moment moment) {
    Frame f(moment);
    engine::ScreenshotWriter shots;
    const std::string path = "/tmp/mendova-bench-screenshot.png";
    if (!shots.write(f.list, kWidth, kHeight, path))
        state.SkipWithError("cannot write the screenshot");
    for (auto _ : state)
        benchmark::DoNotOptimize(shots.write(f.list, kWidth, kHeight, path));
    std::remove(path.c_str());
}

void registerAll() {
    for (const auto& m : bench_support::kMoments) {
        const std::string name = m.name;
        benchmark::RegisterBenchmark(("Device/" + name).c_str(), BM_Device, m.moment)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareCopies/" + name).c_str(), BM_BareCopies, m.moment)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("PreviousDevice/" + name).c_str(), BM_PreviousDevice,
                                     m.moment)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Screenshot/" + name).c_str(), BM_Screenshot, m.moment)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
