#pragma once

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

// The first node named `name` below `root` (depth first, in draw order), or null. A name with
// '/' is a path: its first step is found so, the rest are children ("room1/wall").
inline engine::Node* findNamed(const engine::Node& root, std::string_view name) {
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        engine::Node* first = findNamed(root, name.substr(0, slash));
        return first ? first->findByPath(name.substr(slash + 1)) : nullptr;
    }
    for (engine::Node* child : root.getChildren()) {
        if (child->getName() == name)
            return child;
        if (engine::Node* below = findNamed(*child, name))
            return below;
    }
    return nullptr;
}

// The node named `name` below `root` as T; a test that asks for a node that is not there (or
// is another class) fails with its name.
template <class T = engine::Sprite> T* named(const engine::Node& root, std::string_view name) {
    T* node = dynamic_cast<T*>(findNamed(root, name));
    if (!node)
        throw std::runtime_error("no node named " + std::string(name));
    return node;
}
// The same for numbered names ("gem" 3 is "gem3").
template <class T = engine::Sprite>
T* named(const engine::Node& root, std::string_view name, int number) {
    return named<T>(root, std::string(name) + std::to_string(number));
}

} // namespace testing_support
