#include "WindowHost.h"

#include "AndroidJNI.h"
#include "AutoplayBot.h"
#include "ConsoleLog.h"
#include "DesktopHostCalls.h"
#include "GameSession.h"
#include "ResourcePaths.h"
#include "SessionRecorder.h"

#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlAudioEngine.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlMessageBox.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#if MENDOVA_HAVE_CURL
#include "engine/platform/curl/CurlHttpClient.h"
#endif
#if MENDOVA_HAVE_FILE_SETTINGS
#include "engine/platform/desktop/FileSettingsStore.h"
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace mendova {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMouseTouchId = 0;

struct WindowDeleter {
    void operator()(SDL_Window* w) const noexcept { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// SDL's video subsystem for as long as the host runs.
class SdlVideo {
public:
    SdlVideo() : m_ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (m_ok)
            SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    [[nodiscard]] bool ok() const noexcept { return m_ok; }

private:
    bool m_ok;
};

class WindowHost {
public:
    WindowHost(const Options& options, SDL_Window* window) : m_options(options), m_window(window) {}
    int run();

private:
    bool start();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void touch(int phase, int id, float x, float y);
    int fingerId(SDL_FingerID finger);
    void resized();
    void screenshot();

    const Options& m_options;
    SDL_Window* m_window;
    std::unique_ptr<GameSession> m_session;
    std::ofstream m_recording;
    std::unique_ptr<SessionRecorder> m_input; // every input goes through it (and is recorded)
    std::unique_ptr<AutoplayBot> m_bot;       // --demo
    engine::SdlFontRasterizer* m_fonts = nullptr;
    std::map<SDL_FingerID, int> m_fingers;
    bool m_running = true;
    bool m_background = false;
    bool m_mouseDown = false;
    int m_screenshots = 0;
};

bool WindowHost::start() {
    engine::PlatformServices platform = engine::PlatformServices::headless();
    auto fonts = std::make_unique<engine::SdlFontRasterizer>();
    m_fonts = fonts.get();
    auto device = engine::SdlRenderDevice::createForWindow(m_window, m_fonts, true);
    if (!device)
        return false;
    device->setClearColor({0, 0, 0, 255});
    platform.renderDevice = std::move(device);
    platform.fonts = std::move(fonts);
    auto audio = std::make_unique<engine::SdlAudioEngine>();
    engine::SdlAudioEngine* audioRaw = audio.get();
    platform.audio = std::move(audio);
    platform.messageBox = std::make_unique<engine::SdlMessageBox>();
    platform.hostCalls = std::make_unique<DesktopHostCalls>([this] { m_running = false; });
#if MENDOVA_HAVE_CURL
    if (!m_options.offline)
        platform.http = std::make_unique<engine::CurlHttpClient>();
#endif
#if MENDOVA_HAVE_FILE_SETTINGS
    platform.settings = std::make_unique<engine::FileSettingsStore>();
#endif
    const std::uint64_t seed = m_options.seed ? m_options.seed : std::random_device{}();
    m_session = std::make_unique<GameSession>(std::move(platform), seed);
    if (!m_options.record.empty()) {
        m_recording.open(m_options.record, std::ios::trunc);
        if (!m_recording) {
            std::fprintf(stderr, "mendova: cannot write the recording %s\n",
                         m_options.record.c_str());
            return false;
        }
        engine::logf("recording every input to %s", m_options.record.c_str());
    }
    m_input = std::make_unique<SessionRecorder>(*m_session,
                                                m_recording.is_open() ? &m_recording : nullptr);
    configureResourcePaths(m_session->runtime(), m_options.assets);
    audioRaw->setResourceLocator(&m_session->runtime().resources());

    if (auto icon = m_session->runtime().resources().find("main_ambulance.png")) {
        if (SDL_Surface* surface = IMG_Load(icon->c_str())) {
            SDL_SetWindowIcon(m_window, surface);
            SDL_FreeSurface(surface);
        }
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_input->rendererInit(w, h);
    m_input->start(seed, w, h);
    if (m_options.demo) {
        m_bot = std::make_unique<AutoplayBot>(seed);
        engine::logf("demo: the autoplay bot plays; a touch of yours takes over for a moment");
    }
    if (m_options.banner)
        m_input->banner(*m_options.banner);
    return true;
}

int WindowHost::run() {
    if (!start())
        return 1;
    Uint64 next = SDL_GetPerformanceCounter();
    const auto ticksPerFrame =
        static_cast<Uint64>(static_cast<double>(SDL_GetPerformanceFrequency()) * kFrameSeconds);
    while (m_running) {
        SDL_Event event;
        if (m_background) {
            // Nothing to draw: sleep until something happens.
            if (SDL_WaitEventTimeout(&event, 250))
                handle(event);
            next = SDL_GetPerformanceCounter();
            continue;
        }
        while (m_running && SDL_PollEvent(&event))
            handle(event);
        if (!m_running)
            break;
        if (m_bot)
            m_bot->beforeFrame(*m_input);
        m_input->renderFrame(kFrameSeconds); // a steady timestep: the game always sees 1/60 s
        next += ticksPerFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else if (now - next > ticksPerFrame * 5)
            next = now; // fell far behind (a debugger, a slow machine): do not rush to catch up
    }
    m_input.reset();   // ends the recording
    m_session.reset(); // joins workers and closes audio before the window goes
    return 0;
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        m_running = false;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        m_input->rendererInit(w, h); // the context came back: textures are made again
        break;
    }
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            m_mouseDown = true;
            touch(0, kMouseTouchId, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown)
            touch(1, kMouseTouchId, static_cast<float>(event.motion.x),
                  static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_mouseDown) {
            m_mouseDown = false;
            touch(2, kMouseTouchId, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        const int id = fingerId(event.tfinger.fingerId);
        const int phase = event.type == SDL_FINGERDOWN ? 0 : event.type == SDL_FINGERMOTION ? 1 : 2;
        touch(phase, id, event.tfinger.x * static_cast<float>(w),
              event.tfinger.y * static_cast<float>(h));
        if (phase == 2)
            m_fingers.erase(event.tfinger.fingerId);
        break;
    }
    default:
        break;
    }
}

int WindowHost::fingerId(SDL_FingerID finger) {
    const auto it = m_fingers.find(finger);
    if (it != m_fingers.end())
        return it->second;
    int id = 1; // 0 is the mouse
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : m_fingers)
            taken = taken || used == id;
        if (!taken)
            break;
    }
    m_fingers[finger] = id;
    return id;
}

void WindowHost::touch(int phase, int id, float x, float y) {
    if (m_bot)
        m_bot->forget(); // someone else plays: the bot plans afresh from what it then sees
    m_input->touches(phase == 0 ? 'd' : phase == 1 ? 'm' : 'u', {id}, {{x, y}});
}

void WindowHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        resized();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!m_background) {
            m_background = true;
            m_input->didEnterBackground();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        if (m_background) {
            m_background = false;
            m_input->willEnterForeground();
        }
        break;
    default:
        break;
    }
}

void WindowHost::resized() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_input->resized(w, h);
}

void WindowHost::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat)
        return;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        m_input->backKey();
        break;
    case SDLK_F2:
        m_input->banner("91");
        break;
    case SDLK_F11: {
        const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
    }
    case SDLK_F12:
        screenshot();
        break;
    default:
        break;
    }
}

void WindowHost::screenshot() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const std::string path = "mendova-screenshot-" + std::to_string(++m_screenshots) + ".png";
    if (engine::writePng(m_session->runtime().director().drawList(), w, h, path, m_fonts))
        engine::logf("screenshot written to %s", path.c_str());
}

} // namespace

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int runWindow(const Options& options) {
    const ConsoleLog console;
    SdlVideo video;
    if (!video.ok()) {
        std::fprintf(stderr,
                     "mendova: cannot open the display (%s); to play without a window run: "
                     "mendova --headless --script FILE\n",
                     SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window(SDL_CreateWindow("Mendova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!window) {
        std::fprintf(stderr, "mendova: cannot create the window: %s\n", SDL_GetError());
        return 1;
    }
    WindowHost host(options, window.get());
    return host.run();
}

} // namespace mendova
