/*
 * Plays the game in an SDL window. runWindow() starts SDL video, makes the window with an OpenGL
 * ES 2.0 context or for SDL's software renderer, and hands it to a WindowHost. There start() puts
 * together the platform services, the session and the recorder, and run() loops: take events, let
 * the bot act, render one fixed step, wait. Game input passes through the recorder m_input on its
 * way to the session, so a recording has it in the order the game got it. Several objects borrow
 * others by raw pointer, so the order of teardown matters.
 */
#include "WindowHost.h"

#include "AndroidJNI.h"
#include "AutoplayBot.h"
#include "ConsoleLog.h"
#include "DesktopHostCalls.h"
#include "GameSession.h"
#include "ResourcePaths.h"
#include "Screenshot.h"
#include "SessionRecorder.h"
#include "UnsentHttpClient.h"

#include "engine/base/Log.h"
#include "engine/platform/gles2/Gles2RenderDevice.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/DesktopFontRasterizer.h"
#include "engine/platform/sdl/SdlAudioEngine.h"
#include "engine/platform/sdl/SdlMessageBox.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/textures/ImageDecoder.h"
#if MENDOVA_HAVE_CURL
#include "engine/platform/curl/CurlHttpClient.h"
#endif
#if MENDOVA_HAVE_FILE_SETTINGS
#include "engine/platform/desktop/FileSettingsStore.h"
#endif

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mendova {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Fingers get ids from 1 up, so the mouse can never be mistaken for one of them.
constexpr int kMouseTouchId = 0;

struct WindowDeleter {
    void operator()(SDL_Window* w) const noexcept { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
struct GlContextDeleter {
    void operator()(SDL_GLContext context) const noexcept { SDL_GL_DeleteContext(context); }
};
using GlContextPtr = std::unique_ptr<void, GlContextDeleter>;

// Video drivers that show nothing: the game would run invisibly and never end.
constexpr std::string_view kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

// SDL's video subsystem for as long as the host runs, on a driver that shows a window: the one
// of each display that is set (SDL would otherwise fall back to its offscreen driver), or the
// one the user names in SDL_VIDEODRIVER.
class SdlVideo {
public:
    // A driver named by the user is left alone. Otherwise the hint lists the displays that are
    // set, in the order SDL tries them: with both set it is "x11,wayland". The result is read
    // through ok() and error(), as nothing is thrown.
    SdlVideo() {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        if (!chosen || !*chosen) {
            std::string drivers;
            if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11)
                drivers = "x11";
            if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
                drivers += drivers.empty() ? "wayland" : ",wayland";
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
        m_ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!m_ok) {
            m_error = SDL_GetError();
            return;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        for (std::string_view invisible : kInvisibleDrivers) {
            // m_ok is tested first so that the loop does nothing more once a match has shut SDL
            // down. The message is put together before SDL_Quit(), while the driver is still up.
            if (m_ok && driver && invisible == driver) {
                m_error = "the " + std::string(driver) + " video driver shows no window";
                SDL_Quit();
                m_ok = false;
            }
        }
    }
    ~SdlVideo() {
        // False after a failed start or a refused driver; in the second case the constructor has
        // already called SDL_Quit().
        if (m_ok)
            SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    [[nodiscard]] bool ok() const noexcept { return m_ok; }
    [[nodiscard]] const std::string& error() const noexcept { return m_error; }

private:
    bool m_ok = false;
    std::string m_error;
};

// Gives the real client only when the options ask for analytics and the build has curl; in all
// other cases control falls through to the client that sends nothing.
std::unique_ptr<engine::HttpClient> httpClient(const Options& options) {
    if (sendsAnalytics(options)) {
#if MENDOVA_HAVE_CURL
        return std::make_unique<engine::CurlHttpClient>();
#else
        engine::logLine("--analytics: this build has no HTTP client; hits are only logged");
#endif
    }
    return std::make_unique<UnsentHttpClient>();
}

// Runs one game in a window it borrows: the window and the options must outlive it. The raw
// pointers m_gl and m_fonts point to objects moved into the session's platform, so they are good
// only while m_session lives.
class WindowHost {
public:
    // `gl`: the window has a current GL ES 2.0 context and draws with the GLES2 device.
    WindowHost(const Options& options, SDL_Window* window, bool gl)
        : m_options(options), m_window(window), m_useGl(gl) {}
    int run();

private:
    bool start();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void touch(engine::TouchPhase phase, int id, float x, float y);
    int fingerId(SDL_FingerID finger);
    void resized();
    void screenshot();
    void setGlSurfaceSize();

    const Options& m_options;
    SDL_Window* m_window;
    bool m_useGl;
    engine::Gles2RenderDevice* m_gl = nullptr; // owned by the runtime
    std::unique_ptr<GameSession> m_session;
    // Declared before m_input, which writes its last lines to this stream when it is destroyed.
    std::ofstream m_recording;
    std::unique_ptr<SessionRecorder> m_input; // every input goes through it (and is recorded)
    std::unique_ptr<AutoplayBot> m_bot;       // --demo
    engine::DesktopFontRasterizer* m_fonts = nullptr;
    std::unique_ptr<Screenshots> m_shots; // made with the fonts
    // Maps SDL's finger ids to the small ids the game sees; an entry lasts from the finger's first
    // event until it is lifted.
    std::map<SDL_FingerID, int> m_fingers;
    // Cleared by a quit event or by the callback given to DesktopHostCalls; run() then leaves its
    // loop.
    bool m_running = true;
    // Set while the window is minimized or hidden; run() draws nothing during that time.
    bool m_background = false;
    bool m_mouseDown = false;
    int m_screenshots = 0;
};

// Builds the services first, because the session takes them over by move, and keeps raw pointers
// to those needed later. The recorder needs the session, and the resource paths are set before the
// icon is looked up and the renderer starts. Returns false if the render device or the recording
// file cannot be made.
bool WindowHost::start() {
    engine::PlatformServices platform = engine::PlatformServices::headless();
    auto fonts = std::make_unique<engine::DesktopFontRasterizer>();
    m_fonts = fonts.get();
    m_shots = std::make_unique<Screenshots>(m_fonts);
    if (m_useGl) {
        auto device = std::make_unique<engine::Gles2RenderDevice>(m_fonts);
        device->setClearColor({0, 0, 0, 255});
        m_gl = device.get();
        platform.renderDevice = std::move(device);
        SDL_GL_SetSwapInterval(1);
    } else {
        auto device = engine::SdlRenderDevice::createForWindow(m_window, m_fonts, true);
        if (!device)
            return false;
        device->setClearColor({0, 0, 0, 255});
        platform.renderDevice = std::move(device);
    }
    platform.fonts = std::move(fonts);
    auto audio = std::make_unique<engine::SdlAudioEngine>();
    // The audio engine is moved into the platform before the session exists, but its resource
    // locator comes from the session's runtime, so this pointer bridges the gap.
    engine::SdlAudioEngine* audioRaw = audio.get();
    platform.audio = std::move(audio);
    platform.messageBox = std::make_unique<engine::SdlMessageBox>();
    platform.hostCalls = std::make_unique<DesktopHostCalls>([this] { m_running = false; });
    platform.http = httpClient(m_options);
#if MENDOVA_HAVE_FILE_SETTINGS
    platform.settings = std::make_unique<engine::FileSettingsStore>();
#endif
    m_session = std::make_unique<GameSession>(std::move(platform), sessionSeed(m_options));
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

    // The icon is optional: if it is not found, decoded or wrapped in a surface, the window simply
    // keeps its default.
    if (auto icon = m_session->runtime().resources().find("main_ambulance.png")) {
        engine::DecodedImage image = engine::decodeImageFile(*icon);
        if (!image.empty()) {
            // The surface uses the image's pixels without copying them, so the image must live
            // longer; it does, being declared first. SDL keeps its own copy of the icon.
            const engine::sdl::SurfacePtr surface(
                SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                   image.width * 4, SDL_PIXELFORMAT_RGBA32));
            if (surface)
                SDL_SetWindowIcon(m_window, surface.get());
        }
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // The first init has to come before start(): the session is not started yet, so no "surface"
    // line is written and the script begins with its header, seed and size.
    m_input->rendererInit(w, h);
    m_input->start(m_session->seed(), w, h);
    setGlSurfaceSize();
    if (m_options.demo) {
        m_bot = std::make_unique<AutoplayBot>(m_session->seed());
        engine::logf("demo: the autoplay bot plays; a touch of yours takes over for a moment");
    }
    if (m_options.banner)
        m_input->banner(*m_options.banner);
    return true;
}

// Keeps time by a running deadline instead of a fixed sleep, so a frame that takes longer is made
// up for by a shorter wait in the next ones. Returns 1 if start() fails, otherwise 0 once
// m_running is false.
int WindowHost::run() {
    if (!start())
        return 1;
    Uint64 next = SDL_GetPerformanceCounter();
    // Performance counter ticks in one frame: a counter of 1,000,000,000 ticks a second gives
    // about 16,666,667.
    const auto ticksPerFrame =
        static_cast<Uint64>(static_cast<double>(SDL_GetPerformanceFrequency()) * kFrameSeconds);
    while (m_running) {
        SDL_Event event;
        if (m_background) {
            // Nothing to draw: sleep until something happens.
            if (SDL_WaitEventTimeout(&event, 250))
                handle(event);
            // Moves the deadline along with the sleep, so that coming back does not look like a
            // long delay to be caught up.
            next = SDL_GetPerformanceCounter();
            continue;
        }
        while (m_running && SDL_PollEvent(&event))
            handle(event);
        // An event may have ended the game; leave before another frame is rendered and recorded.
        if (!m_running)
            break;
        // The bot gets the recorder and not the session, so its touches are recorded like a
        // player's, ahead of the frame they belong to.
        if (m_bot)
            m_bot->beforeFrame(*m_input);
        m_input->renderFrame(kFrameSeconds); // a steady timestep: the game always sees 1/60 s
        if (m_gl)
            SDL_GL_SwapWindow(m_window);
        next += ticksPerFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Ticks become whole milliseconds, rounded down: 10,500,000 ticks left at 1,000,000,000 a
        // second sleep 10 ms. When late by up to five frames, about 83 ms, the loop goes on
        // without sleeping until it has caught up.
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else if (now - next > ticksPerFrame * 5)
            next = now; // fell far behind (a debugger, a slow machine): do not rush to catch up
    }
    // The order matters: the screenshots use the rasterizer that the session's platform owns, and
    // the recorder hashes the session's state as it closes. Both must go before the session.
    m_shots.reset();
    m_input.reset();   // ends the recording
    m_session.reset(); // joins workers and closes audio before the window goes
    return 0;
}

// Turns SDL events into touches, keys and window changes. SDL can also report a finger as a mouse,
// marked SDL_TOUCH_MOUSEID; those events are skipped, or one finger would count as two touches.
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
            touch(engine::TouchPhase::Began, kMouseTouchId, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, since a touch has no hovering: each
        // move belongs to a touch that has begun.
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown)
            touch(engine::TouchPhase::Moved, kMouseTouchId, static_cast<float>(event.motion.x),
                  static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a press seen here is dropped, so no touch ends that never began.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_mouseDown) {
            m_mouseDown = false;
            touch(engine::TouchPhase::Ended, kMouseTouchId, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        const int id = fingerId(event.tfinger.fingerId);
        engine::TouchPhase phase = engine::TouchPhase::Moved;
        if (event.type == SDL_FINGERDOWN)
            phase = engine::TouchPhase::Began;
        else if (event.type == SDL_FINGERUP)
            phase = engine::TouchPhase::Ended;
        // SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide
        // becomes 400, the same units as the mouse.
        touch(phase, id, event.tfinger.x * static_cast<float>(w),
              event.tfinger.y * static_cast<float>(h));
        // Freed only after the end has been sent under this id; the next finger down may then take
        // it again.
        if (phase == engine::TouchPhase::Ended)
            m_fingers.erase(event.tfinger.fingerId);
        break;
    }
    default:
        break;
    }
}

// Gives a known finger its id again and a new one the lowest id not in use. With 1 and 3 taken,
// the loop finds 1 used, goes on to 2, finds it free and breaks before the increment, so 2 is
// stored.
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

void WindowHost::touch(engine::TouchPhase phase, int id, float x, float y) {
    if (m_bot)
        m_bot->forget(); // someone else plays: the bot plans afresh from what it then sees
    // A held mouse button reports points outside the window too; the session pulls every host's
    // points onto the surface, as a touchscreen reports them.
    m_input->touches(phase, {id}, {{x, y}});
}

// One minimizing or restoring can bring several of these events. m_background lets only the first
// through, so the session gets background and foreground calls strictly in turn.
void WindowHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    // SDL sends this for changes made by the user and by the program alike, so switching to full
    // screen with F11 comes through here too.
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

// The recorder sets the device to the window's size, so the drawable's size has to be set after
// it, or the GL surface would be too small on a high DPI display.
void WindowHost::resized() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_input->resized(w, h);
    setGlSurfaceSize();
}

void WindowHost::setGlSurfaceSize() {
    if (!m_gl)
        return;
    // The drawable can have more pixels than the window has points (high DPI).
    int w = 0, h = 0;
    // At a scale of 2, an 800 by 600 window has a drawable of 1600 by 1200. The view and the
    // touches stay in window units; only the device gets the larger size.
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    m_gl->setSurfaceSize(w, h);
}

void WindowHost::handleKey(const SDL_KeyboardEvent& event) {
    // A key held down repeats; without this check one long press would go back several times or
    // keep switching full screen.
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

// Draws the picture from the director's current draw list at the window's size, not from the
// screen. Numbers start at 1 in each run, and a failed write uses up its number too.
void WindowHost::screenshot() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const std::string path = "mendova-screenshot-" + std::to_string(++m_screenshots) + ".png";
    if (m_shots->write(m_session->runtime().director().drawList(), w, h, path))
        engine::logf("screenshot written to %s", path.c_str());
}

} // namespace

// A variable that is set but empty counts as no display, the same test SdlVideo makes.
bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Locals are destroyed in reverse order: the host first, then the GL context, the window, and SDL
// video last. Keep the declarations in this order, since each one needs those above it. Returns 1
// if the display or the window cannot be opened, otherwise what run() returns.
int runWindow(const Options& options) {
    const ConsoleLog console;
    SdlVideo video;
    if (!video.ok()) {
        std::fprintf(stderr,
                     "mendova: cannot open the display (%s); to play without a window run: "
                     "mendova --headless --script FILE\n",
                     video.error().c_str());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Called up to twice: SDL needs to know about OpenGL when the window is made, so the software
    // fallback gets a new window without that flag.
    const auto create = [&](Uint32 extra) {
        return WindowPtr(SDL_CreateWindow("Mendova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags | extra));
    };
    WindowPtr window; // declared before the context, so the context goes first
    GlContextPtr gl;
    if (options.renderer == "gles2") {
        // The phone's draw path: an OpenGL ES 2.0 context (Mesa gives one under X11 and Xvfb).
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        // SDL applies these attributes when the window and context are created, so they must be
        // set before create().
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = create(SDL_WINDOW_OPENGL);
        if (window)
            gl.reset(SDL_GL_CreateContext(window.get()));
        if (gl && SDL_GL_MakeCurrent(window.get(), gl.get()) == 0) {
            engine::logf("render: the window draws with OpenGL ES 2.0 (%s, %s)",
                         reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                         reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        } else {
            // SDL's error text is read before the cleanup below, which could replace it. The
            // context is then released while its window still exists.
            engine::logf("render: no OpenGL ES 2.0 context (%s); the window draws with SDL's "
                         "software renderer",
                         SDL_GetError());
            gl.reset();
            window.reset();
        }
    }
    // Reached when another renderer was chosen or when GL failed; in both cases no window is open
    // at this point. The hint must be set before WindowHost::start() makes the SDL renderer.
    if (!gl) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window = create(0);
    }
    if (!window) {
        std::fprintf(stderr, "mendova: cannot create the window: %s\n", SDL_GetError());
        return 1;
    }
    WindowHost host(options, window.get(), gl != nullptr);
    return host.run();
}

} // namespace mendova
