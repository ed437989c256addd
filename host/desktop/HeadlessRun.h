#pragma once

#include "Options.h"

namespace mendova {

// Runs the game without a window or audio device, driven by the options' script; returns the
// process exit code.
int runHeadless(const Options& options);

} // namespace mendova
