#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Finds asset files by name in an ordered list of folders (an overlay folder first, then the
// generated set). Names of sound formats the desktop mixer cannot decode (".m4a", ".aac") are
// looked up under the same stem with ".ogg"; the substitution is logged once per name.
class ResourceLocator {
public:
    void addSearchPath(std::string folder);
    void setSearchPaths(std::vector<std::string> folders);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const noexcept { return m_paths; }

    // Full path of the first match, or nothing (a log line names the file and the folders).
    // A name is relative to a search folder and never leaves it: an absolute or empty name, a
    // ".." part, or a file that is a link to somewhere outside its folder is refused (logged
    // once).
    [[nodiscard]] std::optional<std::string> find(const std::string& name) const;
    // The name actually looked up: the decodable substitute for unsupported sound formats.
    [[nodiscard]] static std::string decodableName(const std::string& name);
    [[nodiscard]] std::string describeSearchPaths() const;

private:
    std::vector<std::string> m_paths;
    mutable std::set<std::string> m_substitutionsLogged;
    mutable std::set<std::string> m_missingLogged;
    mutable std::set<std::string> m_refusalsLogged;
};

} // namespace engine
