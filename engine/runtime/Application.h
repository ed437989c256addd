#pragma once

namespace engine {

// The game's application object: the host brings it up with run() once the first drawing
// surface exists, and reports the app going to the background and coming back.
class Application {
public:
    virtual ~Application() = default;
    // Configures the director and runs the first scene; false if start-up failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    int run() { return applicationDidFinishLaunching() ? 0 : 1; }
};

} // namespace engine
