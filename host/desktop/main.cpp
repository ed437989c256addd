/*
 * Parses the command line, then prints help, runs headless or opens a window, and hands the chosen
 * run's result back as the exit code.
 */
#include "HeadlessRun.h"
#include "Options.h"
#include "Screenshot.h"
#include "WindowHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    const auto options = mendova::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "mendova: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(mendova::usageText(), stdout);
        return 0;
    }
    if (options->headless) {
        // The callback below captures this by reference, so it must not be called once runHeadless
        // has returned.
        mendova::Screenshots screenshots; // one software renderer for the session's shots
        return mendova::runHeadless(
            *options, [&screenshots](const engine::DrawList& list, const std::string& path) {
                return screenshots.write(list, path);
            });
    }
    // Tested after the headless branch, so a machine without a display can still get that far.
    if (!mendova::displayAvailable()) {
        std::fprintf(stderr, "mendova: no display found; to play without a window run: "
                             "mendova --headless --script FILE (see README)\n");
        return 1;
    }
    return mendova::runWindow(*options);
}
