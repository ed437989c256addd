#pragma once

#include "Options.h"

namespace mendova {

// True when a window can be opened (an X11 or Wayland display is set).
[[nodiscard]] bool displayAvailable();
// Opens the game window and plays until it is closed; returns the exit code.
int runWindow(const Options& options);

} // namespace mendova
