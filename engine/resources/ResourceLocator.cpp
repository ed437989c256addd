#include "engine/resources/ResourceLocator.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kUndecodableSoundExtensions = {".m4a", ".aac"};
constexpr std::string_view kSubstituteExtension = ".ogg";

// Why a name may not be looked up at all, or nothing when it may: names are relative to a
// search folder and never leave it.
const char* refusalOf(const std::filesystem::path& name) {
    if (name.empty())
        return "an empty name";
    if (name.has_root_name() || name.has_root_directory())
        return "an absolute name";
    for (const std::filesystem::path& part : name)
        if (part == "..")
            return "a name that climbs out of its folder";
    return nullptr;
}

// True when `path` (canonical) lies inside `folder` (canonical).
bool isInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

} // namespace

void ResourceLocator::addSearchPath(std::string folder) {
    m_paths.push_back(std::move(folder));
}

void ResourceLocator::setSearchPaths(std::vector<std::string> folders) {
    m_paths = std::move(folders);
}

std::string ResourceLocator::decodableName(const std::string& name) {
    for (std::string_view ext : kUndecodableSoundExtensions) {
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
    if (const char* why = refusalOf(actual)) {
        if (m_refusalsLogged.insert(actual).second)
            logf("refused asset \"%s\": %s", actual.c_str(), why);
        return std::nullopt;
    }
    for (const std::string& folder : m_paths) {
        std::error_code ec;
        const std::filesystem::path candidate = std::filesystem::path(folder) / actual;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        const auto real = std::filesystem::canonical(candidate, ec);
        const auto root = ec ? std::filesystem::path() : std::filesystem::canonical(folder, ec);
        if (!ec && isInside(root, real))
            return candidate.string();
        if (m_refusalsLogged.insert(candidate.string()).second)
            logf("refused asset \"%s\" in %s: it leads outside the folder", actual.c_str(),
                 folder.c_str());
    }
    if (m_missingLogged.insert(actual).second)
        logf("missing asset: \"%s\" (looked in: %s)", actual.c_str(),
             describeSearchPaths().c_str());
    return std::nullopt;
}

} // namespace engine
