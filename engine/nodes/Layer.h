#pragma once

#include "engine/nodes/Node.h"

#include <vector>

namespace engine {

class Touch;

// A full-screen node that can take touches as sets (all at once) and the back key. Positioned
// by its lower-left corner; scales and turns about its anchor (the centre by default). Touch
// and back-key input reach it only while it is in the running scene.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    [[nodiscard]] const char* typeName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const noexcept { return m_touchEnabled; }
    void setBackKeyEnabled(bool enabled);
    [[nodiscard]] bool isBackKeyEnabled() const noexcept { return m_backKeyEnabled; }

    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }
    virtual void onBackKey() {}

    void onEnter() override;
    void onExit() override;

private:
    void updateRegistration();
    bool m_touchEnabled = false;
    bool m_backKeyEnabled = false;
};

// A layer filled with one colour (opacity from the colour's alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    [[nodiscard]] const char* typeName() const override { return "LayerColor"; }
    void setColor(Color3B color) noexcept { m_color = color; }
    [[nodiscard]] Color3B getColor() const noexcept { return m_color; }

protected:
    void draw(DrawList& list) override;

private:
    Color3B m_color{};
};

// The root of one screen; the director runs scenes.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    [[nodiscard]] const char* typeName() const override { return "Scene"; }
};

} // namespace engine
