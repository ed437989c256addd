#pragma once

#include <string>

namespace engine {

// Shows a message to the player without blocking the game loop.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text, const std::string& title) = 0;
};

} // namespace engine
