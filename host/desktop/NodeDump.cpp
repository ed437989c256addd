/*
 * Turns a node tree into one line of JSON by walking it depth first and appending to a single
 * string. Each node writes its own fields and then its children as nested objects. Text goes
 * through jsonString, which keeps line breaks out of the output, and fractional values go through
 * number.
 */
#include "NodeDump.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

#include <cmath>
#include <cstdio>

namespace mendova {
namespace {

// JSON has no NaN or infinity, so those become 0. Six significant digits are kept: 1234567 is
// written as 1.23457e+06.
std::string number(double v) {
    if (!std::isfinite(v))
        return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

void append(std::string& out, const engine::Node& node) {
    out += "{\"type\":" + jsonString(node.typeName());
    if (!node.getName().empty())
        out += ",\"name\":" + jsonString(node.getName());
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
        out += ",\"image\":" + jsonString(sprite->imageName());
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        out += ",\"text\":" + jsonString(label->getString());
    const engine::Vec2 p = node.getPosition();
    out += ",\"x\":" + number(p.x) + ",\"y\":" + number(p.y);
    out += ",\"scaleX\":" + number(node.getScaleX()) + ",\"scaleY\":" + number(node.getScaleY());
    out += ",\"rotation\":" + number(node.getRotation());
    out += ",\"opacity\":" + std::to_string(node.getOpacity());
    out += std::string(",\"visible\":") + (node.isVisible() ? "true" : "false");
    out += ",\"z\":" + std::to_string(node.getZOrder());
    out += ",\"tag\":" + std::to_string(node.getTag());
    const engine::Size s = node.getContentSize();
    // The box is the content rectangle, from the node's own origin, carried into world space, so
    // it reflects the ancestors' transforms, while x, y, scale and rotation above are the node's
    // own values.
    const engine::Rect box = node.nodeToWorldTransform().applyToRect({{0, 0}, s});
    out += ",\"box\":[" + number(box.origin.x) + "," + number(box.origin.y) + "," +
           number(box.size.width) + "," + number(box.size.height) + "]";
    out += ",\"children\":[";
    bool first = true;
    for (const engine::Node* child : node.getChildren()) {
        if (!first)
            out += ",";
        first = false;
        append(out, *child);
    }
    out += "]}";
}

} // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned, bytes of 0x80 and up stay above the control range and are copied
    // unchanged, so UTF-8 text survives; as signed values they would be negative and get escaped.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string nodeToJson(const engine::Node& node) {
    std::string out;
    append(out, node);
    return out;
}

} // namespace mendova
