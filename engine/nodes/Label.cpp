/*
 * Measures its text whenever it changes, so layout has a size before anything is drawn, and emits
 * one text item per draw.
 */
#include "engine/nodes/Label.h"

#include "engine/nodes/Sprite.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    Label* label = makeAutoreleased<Label>(fontName, fontSize);
    label->setString(text);
    return label;
}

Label::Label(std::string fontName, float fontSize)
    : m_fontName(std::move(fontName)), m_fontSize(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    // While m_version is 0 even equal text goes through, so a label created with an empty string
    // is still measured.
    if (text == m_text && m_version != 0)
        return;
    m_text = text;
    ++m_version;
    setContentSize(runtime().fonts().measure(m_text, m_fontName, m_fontSize));
}

void Label::draw(DrawList& list) {
    if (m_text.empty() || getOpacity() == 0)
        return;
    DrawItem& item = list.add();
    item.kind = DrawItem::Kind::Text;
    emitQuad(*this, item);
    item.color = {m_color.r, m_color.g, m_color.b, getOpacity()};
    // The item borrows these strings, so the label must stay alive and unchanged until the list is
    // rendered.
    item.text = &m_text;
    item.fontName = &m_fontName;
    item.fontSize = m_fontSize;
    item.textVersion = m_version;
}

} // namespace engine
