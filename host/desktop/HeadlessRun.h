#pragma once

#include "Options.h"
#include "ScriptDriver.h"

namespace mendova {

// Runs the game without a window or audio device, driven by the options' script; returns the
// process exit code. `screenshot` writes the script's screenshots (none without it).
int runHeadless(const Options& options, ScriptDriver::Screenshot screenshot = {});

} // namespace mendova
