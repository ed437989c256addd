// The host's banner string (ScaleMyView): any text leaves a scene with a usable height, so
// touches still convert to finite points.
#include "AndroidJNI.h"
#include "AppGlobals.h"
#include "GameSession.h"

#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    // Built on the first input and reused, so each banner acts on the state earlier ones left;
    // `quiet` is constructed first and so destroyed last.
    static const std::unique_ptr<mendova::GameSession> game = [] {
        mendova::resetGlobalsToInitialValues();
        auto s = std::make_unique<mendova::GameSession>(engine::PlatformServices::headless(), 1);
        s->runtime().resources().setSearchPaths({MENDOVA_RESOURCE_DIR});
        s->rendererInit(1024, 768);
        return s;
    }();
    mendova::GameSession& session = *game;
    AndroidJNI::ScaleMyView(std::string_view(reinterpret_cast<const char*>(data), size));
    // 40 frames of 1/60 s make about 0.67 s, which is past the end of the shrink.
    for (int i = 0; i < 40; ++i) // the shrink animates over 0.5 s
        session.renderFrame(1.0f / 60.0f);
    const engine::Scene* scene = session.runtime().director().getRunningScene();
    const engine::Node* layer = scene->getChildren().front();
    const float scale = layer->getScaleY();
    // The centre of the 1024 x 768 size given to rendererInit.
    const engine::Vec2 p = layer->convertToNodeSpace({512, 384});
    // The ranges are negated as a whole because a NaN fails every ordered comparison: `scale <=
    // 0.0f` would let it through, while this form catches it.
    if (!(ScalePixels >= 1.0f && ScalePixels <= 100.0f) || !(scale > 0.0f && scale <= 1.0f) ||
        !std::isfinite(p.x) || !std::isfinite(p.y)) {
        std::fprintf(stderr, "banner left ScalePixels %f, layer scale %f, point (%f, %f)\n",
                     static_cast<double>(ScalePixels), static_cast<double>(scale),
                     static_cast<double>(p.x), static_cast<double>(p.y));
        // Aborting makes a broken rule a crash, which the fuzzer reports with its input.
        std::abort();
    }
    quiet.clear(); // the splash logs every frame
    return 0;
}
