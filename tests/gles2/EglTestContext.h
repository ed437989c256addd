#pragma once

#include <EGL/egl.h>
#include <string>
#include <vector>

namespace testing_support {

// A GL ES 2.0 context on Mesa's surfaceless EGL platform (no display, no window), current on
// the calling thread, drawing into a width x height pbuffer.
class EglTestContext {
public:
    EglTestContext(int width, int height);
    ~EglTestContext();
    EglTestContext(const EglTestContext&) = delete;
    EglTestContext& operator=(const EglTestContext&) = delete;

    // Empty when the context is ready; otherwise why not.
    [[nodiscard]] const std::string& error() const noexcept { return m_error; }
    // Destroys the context and makes a new one on the same surface, as a phone does when its
    // GL surface is re-created: every GL name of the old context is gone.
    void recreate();
    // The surface's pixels, RGBA, rows top first.
    [[nodiscard]] std::vector<unsigned char> readPixels() const;
    [[nodiscard]] int width() const noexcept { return m_width; }
    [[nodiscard]] int height() const noexcept { return m_height; }

private:
    bool makeContext();

    int m_width, m_height;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLConfig m_config = nullptr;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
    std::string m_error;
};

} // namespace testing_support
