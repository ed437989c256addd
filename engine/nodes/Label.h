#pragma once

#include "engine/nodes/Node.h"

#include <string>

namespace engine {

// One line of text in a named font; its content size comes from the font rasteriser.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    [[nodiscard]] const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const noexcept { return m_text; }
    [[nodiscard]] const std::string& fontName() const noexcept { return m_fontName; }
    [[nodiscard]] float fontSize() const noexcept { return m_fontSize; }
    void setColor(Color3B color) noexcept { m_color = color; }
    [[nodiscard]] Color3B getColor() const noexcept { return m_color; }
    // Changes whenever the text does (render devices re-rasterise on a change).
    [[nodiscard]] unsigned version() const noexcept { return m_version; }

    Label(std::string fontName, float fontSize);

protected:
    void draw(DrawList& list) override;

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize;
    Color3B m_color{};
    unsigned m_version = 0;
};

} // namespace engine
