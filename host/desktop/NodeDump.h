#pragma once

#include "engine/EngineFwd.h"

#include <string>

namespace mendova {

// JSON text of a node and its subtree, as the script driver's dump shows it.
[[nodiscard]] std::string nodeToJson(const engine::Node& node);
// A JSON string literal.
[[nodiscard]] std::string jsonString(const std::string& text);

} // namespace mendova
