#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/SettingsStore.h"
#include "engine/resources/ResourceLocator.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/TextureCache.h"

#include <memory>

namespace engine {

// What the runtime needs from the outside world. headless() gives recording implementations
// that never touch a device, a network or the disk.
struct PlatformServices {
    std::unique_ptr<RenderDevice> renderDevice;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<FontRasterizer> fonts;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MessageBox> messageBox;
    std::unique_ptr<HostCalls> hostCalls;

    [[nodiscard]] static PlatformServices headless();
};

// One instance of the runtime: director, scheduler, actions, input, textures, random sources
// and the platform services. Constructing it makes it the current runtime of the thread (there
// is one at a time; engine objects reach it through current()). Destroying it drops every
// scene and node it made.
class Runtime {
public:
    explicit Runtime(PlatformServices platform = PlatformServices::headless(),
                     std::uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static bool exists() noexcept;

    [[nodiscard]] Director& director() noexcept { return *m_director; }
    [[nodiscard]] View& sharedView() noexcept { return m_view; }
    [[nodiscard]] Scheduler& scheduler() noexcept { return m_scheduler; }
    [[nodiscard]] ActionManager& actionManager() noexcept { return m_actions; }
    [[nodiscard]] TouchDispatcher& touchDispatcher() noexcept { return m_touches; }
    [[nodiscard]] TextureCache& textureCache() noexcept { return m_textures; }
    [[nodiscard]] ResourceLocator& resources() noexcept { return m_resources; }
    [[nodiscard]] NotificationCenter& notifications() noexcept { return m_notifications; }
    [[nodiscard]] AutoreleasePool& autoreleasePool() noexcept { return *m_pool; }
    // The game's draws (patients, treatments, readings); tests force values here.
    [[nodiscard]] Random& random() noexcept { return m_random; }
    // Visual effects only (particles), so forced game values never reach them.
    [[nodiscard]] Random& effectsRandom() noexcept { return m_effectsRandom; }

    [[nodiscard]] RenderDevice& renderDevice() noexcept { return *m_platform.renderDevice; }
    [[nodiscard]] AudioEngine& audio() noexcept { return *m_platform.audio; }
    [[nodiscard]] FontRasterizer& fonts() noexcept { return *m_platform.fonts; }
    [[nodiscard]] HttpClient& http() noexcept { return *m_platform.http; }
    [[nodiscard]] SettingsStore& settings() noexcept { return *m_platform.settings; }
    [[nodiscard]] MessageBox& messageBox() noexcept { return *m_platform.messageBox; }
    [[nodiscard]] HostCalls& hostCalls() noexcept { return *m_platform.hostCalls; }

private:
    Runtime* m_previous;
    PlatformServices m_platform;
    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touches;
    ResourceLocator m_resources;
    TextureCache m_textures{m_resources};
    NotificationCenter m_notifications;
    Random m_random;
    Random m_effectsRandom;
    View m_view;
    std::unique_ptr<AutoreleasePool> m_pool;
    std::unique_ptr<Director> m_director;
};

} // namespace engine
