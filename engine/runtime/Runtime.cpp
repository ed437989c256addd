/*
 * A runtime is assembled from the given platform services, made current for its thread, and taken
 * apart again in a fixed order. The constructor fills in absent services before anything can use
 * them, then creates the pool and the director. The destructor ends the director while the pool,
 * textures and services still exist.
 */
#include "engine/runtime/Runtime.h"

#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstdlib>

namespace engine {
namespace {
thread_local Runtime* g_current = nullptr;
}

PlatformServices PlatformServices::headless() {
    PlatformServices p;
    p.renderDevice = std::make_unique<RecordingRenderDevice>();
    p.audio = std::make_unique<RecordingAudioEngine>();
    p.fonts = std::make_unique<EstimatingFontRasterizer>();
    p.http = std::make_unique<RecordingHttpClient>();
    p.settings = std::make_unique<MemorySettingsStore>();
    p.messageBox = std::make_unique<RecordingMessageBox>();
    p.hostCalls = std::make_unique<RecordingHostCalls>();
    return p;
}

// The two generators start from different seeds: seed 1 gives the effects generator 0x5EEDF00C.
Runtime::Runtime(PlatformServices platform, std::uint64_t seed)
    : m_previous(g_current), m_platform(std::move(platform)), m_random(seed),
      m_effectsRandom(seed ^ 0x5EEDF00Dull) {
    // Callers may supply only some services; each null one is taken from this set, so the
    // accessors can dereference without a check.
    PlatformServices fallback = PlatformServices::headless();
    if (!m_platform.renderDevice)
        m_platform.renderDevice = std::move(fallback.renderDevice);
    if (!m_platform.audio)
        m_platform.audio = std::move(fallback.audio);
    if (!m_platform.fonts)
        m_platform.fonts = std::move(fallback.fonts);
    if (!m_platform.http)
        m_platform.http = std::move(fallback.http);
    if (!m_platform.settings)
        m_platform.settings = std::move(fallback.settings);
    if (!m_platform.messageBox)
        m_platform.messageBox = std::move(fallback.messageBox);
    if (!m_platform.hostCalls)
        m_platform.hostCalls = std::move(fallback.hostCalls);
    // Set before the pool and director are built, so their constructors can already call
    // current().
    g_current = this;
    m_pool = std::make_unique<AutoreleasePool>();
    m_director = std::make_unique<Director>(*this);
    RenderDevice* device = m_platform.renderDevice.get();
    m_textures.setReleaseListener([device](std::uint64_t id) { device->textureReleased(id); });
    if (device->takePixelsFrom(&m_textures)) {
        m_textures.preloader().setThreads(PixelPreloader::kThreads);
        m_textures.setPreloading(true);
    }
}

Runtime::~Runtime() {
    m_platform.http->shutdown();
    m_director->end();
    m_pool->drain();
    m_director.reset();
    // The pool must outlive the director.
    m_pool.reset(); // drains what the director's teardown autoreleased
    // Cleared before the textures are removed, so the removal below is not reported to the device.
    m_textures.setReleaseListener(nullptr);
    m_platform.renderDevice->takePixelsFrom(nullptr);
    m_textures.removeAllTextures();
    // Runtimes nest like a stack: destroying an inner one makes the outer one current again, so
    // they must be destroyed in reverse order.
    g_current = m_previous;
}

Runtime& Runtime::current() {
    if (!g_current) {
        logLine(
            "engine::Runtime::current(): no runtime exists; construct an engine::Runtime first");
        std::abort();
    }
    return *g_current;
}

bool Runtime::exists() noexcept {
    return g_current != nullptr;
}

} // namespace engine
