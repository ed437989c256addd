// The settings file: any file content loads without a crash, and whatever it yields is
// written back and read again unchanged.
#include "engine/base/Log.h"
#include "engine/platform/desktop/FileSettingsStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    quiet.clear(); // the log of one input is not kept for the next
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("mendova-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "settings.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Keys to look up: every line's text before '=' (what a reader could have made of it).
    std::vector<std::string> keys;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start < text.size() && keys.size() < 64;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        keys.emplace_back(line.substr(0, line.find('=')));
        start = end + 1;
    }
    engine::FileSettingsStore first(file);
    std::vector<std::optional<bool>> read;
    for (const std::string& key : keys)
        read.push_back(first.getBool(key));
    first.setBool("fuzzWritten", true);
    if (!first.flush()) {
        std::fprintf(stderr, "flush failed\n");
        std::abort();
    }
    const engine::FileSettingsStore second(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "fuzzWritten")
            continue;
        if (second.getBool(keys[i]) != read[i]) {
            std::fprintf(stderr, "key \"%s\" read back differently\n", keys[i].c_str());
            std::abort();
        }
    }
    if (second.getBool("fuzzWritten") != true) {
        std::fprintf(stderr, "a written key did not read back\n");
        std::abort();
    }
    return 0;
}
