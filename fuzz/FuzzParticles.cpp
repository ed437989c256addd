// Particle files: any bytes must give a description or an error, never a crash, and a
// description must make an effect that steps without faults.
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime runtime;
    static const bool started = [] {
        runtime.sharedView().setFrameSize(1024, 768);
        runtime.sharedView().setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
        runtime.director().setOpenGLView(&runtime.sharedView());
        runtime.director().runWithScene(engine::Scene::create());
        runtime.director().mainLoop(1.0f / 60.0f);
        return true;
    }();
    (void)started;
    static engine::LogCapture quiet; // a missing texture is one log line per input
    quiet.clear();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const engine::ParticleLoadResult result = engine::parseParticleDescription(xml, "fuzz.plist");
    if (result.ok() == !result.error.empty()) {
        std::fprintf(stderr, "a result must be a description or an error\n");
        std::abort();
    }
    if (!result.ok())
        return 0;
    engine::Scene* scene = runtime.director().getRunningScene();
    // Held here: a finished effect removes itself from the scene.
    const engine::RefPtr<engine::ParticleSystem> effect(
        engine::ParticleSystem::createWithDescription(*result.description));
    if (!effect)
        return 0;
    scene->addChild(effect.get());
    for (int i = 0; i < 3; ++i)
        runtime.director().mainLoop(1.0f / 60.0f);
    if (effect->particleCount() > engine::ParticleDescription::kParticleLimit) {
        std::fprintf(stderr, "more particles alive than the limit\n");
        std::abort();
    }
    scene->removeAllChildren();
    runtime.director().mainLoop(1.0f / 60.0f);
    runtime.textureCache().removeUnusedTextures();
    return 0;
}
