// The runtime's per-frame cost for a scene of 200 sprites with 50 running actions.
#include "AllocationCounter.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSprites = 200;
// Must not exceed kSprites: each action goes to its own sprite, the first 50 here.
constexpr int kActions = 50;
constexpr float kFrame = 1.0f / 60.0f;

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* s = engine::Sprite::create("bench.png");
        // A grid of 20 columns and 10 rows: i = 57 gives column 17, row 2, so (850, 140).
        s->setPosition(static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 70);
        s->setRotation(static_cast<float>(i));
        // Neighbouring sprites get different z values from 0 to 6, so z order differs from the
        // order of adding.
        layer->addChild(s, i % 7);
        if (i < kActions) {
            // One round trip takes 1 s. The grid position is read here, before the action moves
            // the sprite, so each cycle ends where the sprite began, and repeating forever keeps
            // the number of running actions at 50.
            s->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveTo::create(0.5f, {500, 300}),
                                          engine::MoveTo::create(0.5f, s->getPosition())})));
        }
    }
    return scene;
}

// A 64 x 64 image known to the texture cache without a file (the draw list only needs its size).
void registerImage(engine::Runtime& runtime) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0,
                                      0,    13,  'I', 'H', 'D',  'R',  0,    0,    0, 64,
                                      0,    0,   0,   64,  8,    6,    0,    0,    0};
    (void)runtime.textureCache().addImageData("bench.png", std::move(png));
}

struct Fixture {
    Fixture() {
        // Comes before buildScene(), whose sprites look up "bench.png" by name.
        registerImage(runtime);
        runtime.sharedView().setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
        runtime.director().setOpenGLView(&runtime.sharedView());
        runtime.director().runWithScene(buildScene());
        // 120 frames cover 2 s, or two full round trips of every moving sprite.
        for (int i = 0; i < 120; ++i) // warm up: every buffer at its steady size
            runtime.director().mainLoop(kFrame);
    }
    // Declared before the runtime, so logging is already quiet while the runtime is built and
    // stays so until it is destroyed.
    engine::LogSinkHandle quiet{[](std::string_view) {}};
    engine::Runtime runtime;
};

// Take `before` after the setup and right before the loop, or warm-up allocations count as frame
// cost.
void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_UpdateOnly(benchmark::State& state) {
    Fixture f;
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        // Steps the scheduler and actions directly instead of through mainLoop(), which leaves
        // drawing work out of the figure.
        f.runtime.actionManager().beginStep();
        f.runtime.scheduler().update(kFrame);
        f.runtime.actionManager().update(kFrame);
        f.runtime.actionManager().endStep();
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_UpdateOnly);

void BM_UpdateAndDrawList(benchmark::State& state) {
    Fixture f;
    const std::size_t before = bench_support::allocations();
    for (auto _ : state)
        f.runtime.director().mainLoop(kFrame);
    benchmark::DoNotOptimize(f.runtime.director().drawList().size());
    reportAllocations(state, before);
}
BENCHMARK(BM_UpdateAndDrawList);

void BM_CreateScene(benchmark::State& state) {
    engine::Runtime runtime;
    registerImage(runtime);
    for (auto _ : state) {
        // The pool closes within each iteration, so the time covers releasing the autoreleased
        // objects as well as creating them.
        engine::AutoreleasePool pool;
        benchmark::DoNotOptimize(buildScene());
    }
}
BENCHMARK(BM_CreateScene);

} // namespace

BENCHMARK_MAIN();
