/*
 * Asset names become file paths by trying each search folder in turn, after an undecodable sound
 * extension has been swapped. The sets of names already logged keep repeated lookups from flooding
 * the log, and they change even though find() is const.
 */
#include "engine/resources/ResourceLocator.h"

#include "engine/base/Log.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kUndecodableSoundExtensions = {".m4a", ".aac"};
constexpr std::string_view kSubstituteExtension = ".ogg";

} // namespace

void ResourceLocator::addSearchPath(std::string folder) {
    m_paths.push_back(std::move(folder));
}

void ResourceLocator::setSearchPaths(std::vector<std::string> folders) {
    m_paths = std::move(folders);
}

std::string ResourceLocator::decodableName(const std::string& name) {
    for (std::string_view ext : kUndecodableSoundExtensions) {
        // "tap.m4a" keeps its first 3 characters and becomes "tap.ogg". A name that is nothing but
        // the extension stays as it is, and the comparison is case-sensitive.
        if (name.size() > ext.size() && name.ends_with(ext))
            return name.substr(0, name.size() - ext.size()) + std::string(kSubstituteExtension);
    }
    return name;
}

std::string ResourceLocator::describeSearchPaths() const {
    std::string text;
    for (const std::string& p : m_paths) {
        if (!text.empty())
            text += ", ";
        text += p;
    }
    return text.empty() ? "(no search path set)" : text;
}

std::optional<std::string> ResourceLocator::find(const std::string& name) const {
    const std::string actual = decodableName(name);
    if (actual != name && m_substitutionsLogged.insert(name).second)
        logf("asset \"%s\" is not a format the audio device decodes: using \"%s\"", name.c_str(),
             actual.c_str());
    // Names are relative to the folders: an absolute one would leave them.
    if (!actual.empty() && actual.find("..") == std::string::npos &&
        !std::filesystem::path(actual).has_root_path()) {
        for (const std::string& folder : m_paths) {
            // With an error code, a folder that cannot be read counts as no match instead of
            // throwing.
            std::error_code ec;
            const std::filesystem::path candidate = std::filesystem::path(folder) / actual;
            if (std::filesystem::is_regular_file(candidate, ec))
                return candidate.string();
        }
    }
    // Refused names end here too. The key is the substituted name, so "a.m4a" and "a.aac" share
    // one line about "a.ogg".
    if (m_missingLogged.insert(actual).second)
        logf("missing asset: \"%s\" (looked in: %s)", actual.c_str(),
             describeSearchPaths().c_str());
    return std::nullopt;
}

} // namespace engine
