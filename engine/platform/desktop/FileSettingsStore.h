#pragma once

#include "engine/platform/SettingsStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// SettingsStore kept in a text file of `key=true` / `key=false` lines (UTF-8, one per line;
// empty lines and lines starting with '#' are ignored).
//
// The file is read once, at construction, and only when it is a regular file (a link to one is
// followed), at most its first 64 KiB; a malformed line is skipped with a log line (the first
// few; then one line gives the count).
// setBool() only changes memory; flush() writes every value atomically: a temporary file in
// the same folder is written, fsync'ed and renamed over the old one, so a crash leaves either
// the old or the new file, never a mix. The folder is created when missing.
//
// A key must be non-empty and hold no '=', '#' at its start, control characters (newline,
// carriage return, ...) or leading/trailing spaces, so that it reads back as written;
// setBool() rejects any other key with a log line and getBool() returns nothing for it.
//
// Not thread-safe: use it from one thread (the main thread).
class FileSettingsStore final : public SettingsStore {
public:
    // $XDG_CONFIG_HOME/mendova/settings.ini, else $HOME/.config/mendova/settings.ini.
    FileSettingsStore();
    // An explicit file (tests, custom installs).
    explicit FileSettingsStore(std::filesystem::path file);

    void setBool(const std::string& key, bool value) override;
    [[nodiscard]] std::optional<bool> getBool(const std::string& key) const override;
    // Returns true when nothing was pending or the file was replaced; false (and logs) when
    // the folder or file could not be written, in which case the values stay pending.
    bool flush() override;

    // Empty when neither $XDG_CONFIG_HOME nor $HOME is set (flush() then fails).
    [[nodiscard]] const std::filesystem::path& path() const noexcept { return m_path; }
    [[nodiscard]] static std::filesystem::path defaultPath();
    [[nodiscard]] static bool isValidKey(std::string_view key) noexcept;

private:
    void load();
    [[nodiscard]] bool writeFile() const;

    std::filesystem::path m_path;
    std::map<std::string, bool> m_values;
    bool m_dirty = false;
};

} // namespace engine
