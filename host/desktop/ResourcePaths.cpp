/*
 * Builds the ordered list of folders in which the runtime looks for resources: the user's overlay
 * first, then each folder near the executable that holds a manifest.json. A missing overlay or
 * asset set is logged and does not stop the start.
 */
#include "ResourcePaths.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <vector>

#ifndef MENDOVA_DATA_FROM_BIN
#define MENDOVA_DATA_FROM_BIN "../share/mendova"
#endif

namespace mendova {

void configureResourcePaths(engine::Runtime& runtime, const std::string& overlay) {
    std::vector<std::string> paths;
    if (!overlay.empty()) {
        if (!std::filesystem::is_directory(overlay))
            engine::logf("--assets %s is not a folder; using the generated set only",
                         overlay.c_str());
        else
            paths.push_back(overlay);
    }
    // Remembers how many entries came from the overlay, so that the check at the end notices a
    // missing generated set even when an overlay was added.
    const std::size_t overlays = paths.size();
    std::error_code ec;
    // The error code form does not throw; where this link cannot be read, exe stays empty and the
    // search beside it is skipped.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path bin = exe.parent_path();
        for (const auto& candidate : {bin / "resources", bin.parent_path() / "resources",
                                      (bin / MENDOVA_DATA_FROM_BIN).lexically_normal()})
            if (std::filesystem::is_regular_file(candidate / "manifest.json", ec))
                paths.push_back(candidate.string());
    }
    if (paths.size() == overlays)
        engine::logf("no generated asset set beside %s (resources/ or %s)", exe.c_str(),
                     MENDOVA_DATA_FROM_BIN);
    runtime.resources().setSearchPaths(std::move(paths));
}

} // namespace mendova
