/*
 * Writes the game's state as JSON text and hashes that text, so two runs can be compared by one
 * short value. Whatever the text leaves out or rounds away cannot change the hash.
 */
#include "StateHash.h"

#include "AppGlobals.h"
#include "NodeDump.h"

#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"

#include <cstdio>

namespace mendova {
namespace {
// Names a scene by its first child's type, or by its own type when it has no children.
std::string layerName(const engine::Scene* scene) {
    if (!scene)
        return "";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->typeName() : children.front()->typeName();
}
} // namespace

std::string stateJson(const engine::Director& director) {
    char time[32];
    // Four decimals: 1/60 s is written as 0.0167.
    std::snprintf(time, sizeof time, "%.4f", director.totalTime());
    std::string out = "{\"time\":";
    out += time;
    out += ",\"stack\":[";
    bool first = true;
    for (const engine::Scene* s : director.sceneStack()) {
        if (!first)
            out += ',';
        first = false;
        out += jsonString(layerName(s));
    }
    out += "],\"nodes\":";
    out += director.getRunningScene() ? nodeToJson(*director.getRunningScene()) : "null";
    out += ",\"globals\":{";
    first = true;
    for (const auto& [name, value] : describeGlobals()) {
        if (!first)
            out += ',';
        first = false;
        // The name is quoted here but the value goes in as it is, so describeGlobals() must supply
        // valid JSON values.
        out += jsonString(name) + ':' + value;
    }
    return out + "}}";
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t stateHash(const engine::Director& director) {
    return fnv1a(stateJson(director));
}

std::string hashHex(std::uint64_t hash) {
    // Sixteen digits and the terminating null.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

} // namespace mendova
