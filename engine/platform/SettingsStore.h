#pragma once

#include <optional>
#include <string>

namespace engine {

// A key-value store that survives the process once flushed.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual void setBool(const std::string& key, bool value) = 0;
    [[nodiscard]] virtual std::optional<bool> getBool(const std::string& key) const = 0;
    // Writes pending values; returns false (and logs) when they could not be saved.
    virtual bool flush() = 0;
};

} // namespace engine
