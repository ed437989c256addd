/*
 * Sets the game up at launch and handles its moves to and from the background. Going away stops
 * the animation and mutes music and effects. Coming back restarts the animation.
 */
#include "AppDelegate.h"

#include "AppGlobals.h"
#include "Navigation.h"
#include "demoClass.h"

#include "engine/runtime/Runtime.h"

using namespace engine;

bool AppDelegate::applicationDidFinishLaunching() {
    Runtime& rt = Runtime::current();
    Director& director = rt.director();
    director.setOpenGLView(&rt.sharedView());
    rt.sharedView().setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                            ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    // The splash comes last, so the view and design size are already set when its scene is made.
    runSplash();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Runtime& rt = Runtime::current();
    rt.director().stopAnimation();
    // The music is not paused: it goes on silently.
    rt.audio().setBackgroundMusicVolume(0.0f);
    rt.audio().setEffectsVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
    Runtime& rt = Runtime::current();
    rt.director().stopAnimation();
    rt.director().resume();
    rt.director().startAnimation();
    // With the sound flag off, the zero volumes set on entering the background are left as they
    // are.
    if (check == 1) {
        rt.audio().setBackgroundMusicVolume(0.3f);
        rt.audio().setEffectsVolume(1.0f);
    }
}

void AppDelegate::ShowFullScreenAd() {
    demoClass::ShowFullScreenAd();
}
