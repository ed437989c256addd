#include "ResourcePaths.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <vector>

#ifndef MENDOVA_DEFAULT_RESOURCE_DIR
#define MENDOVA_DEFAULT_RESOURCE_DIR "resources"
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
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& candidate :
             {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources"})
            if (std::filesystem::is_regular_file(candidate / "manifest.json", ec))
                paths.push_back(candidate.string());
    }
    paths.emplace_back(MENDOVA_DEFAULT_RESOURCE_DIR);
    runtime.resources().setSearchPaths(std::move(paths));
}

} // namespace mendova
