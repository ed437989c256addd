#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// One finger. The view location is in window pixels (origin top left); the location is the
// same point in design space (origin bottom left), converted by the director when it arrived.
class Touch {
public:
    Touch(int id, Vec2 viewLocation, Vec2 location)
        : m_id(id), m_view(viewLocation), m_location(location), m_start(location),
          m_previous(location) {}

    [[nodiscard]] int getId() const noexcept { return m_id; }
    [[nodiscard]] Vec2 getLocationInView() const noexcept { return m_view; }
    [[nodiscard]] Vec2 getLocation() const noexcept { return m_location; }
    [[nodiscard]] Vec2 getStartLocation() const noexcept { return m_start; }
    [[nodiscard]] Vec2 getPreviousLocation() const noexcept { return m_previous; }

    void moveTo(Vec2 viewLocation, Vec2 location) noexcept {
        m_previous = m_location;
        m_view = viewLocation;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_view;
    Vec2 m_location;
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
