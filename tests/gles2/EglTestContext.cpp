/*
 * Builds an offscreen GL ES 2.0 context for tests, hands back what was drawn as pixels and tears
 * everything down again. The constructor goes through display, config, surface and context in that
 * order and stops at the first failure with a message in m_error. Handles not reached keep their
 * null values, which the destructor checks. Creating the context is a separate step so that
 * recreate can repeat it on the surviving surface.
 */
#include "EglTestContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <cstring>

namespace testing_support {

EglTestContext::EglTestContext(int width, int height) : m_width(width), m_height(height) {
    // An extension function has to be looked up at run time.
    const auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        m_error = "no eglGetPlatformDisplayEXT";
        return;
    }
    m_display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) {
        m_error = "no surfaceless EGL display (Mesa's libegl-mesa0)";
        return;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLint count = 0;
    // The call also succeeds when no config matches, with a count of 0, so both results are
    // tested.
    if (!eglChooseConfig(m_display, configAttributes, &m_config, 1, &count) || count < 1) {
        m_error = "no RGBA8 GL ES 2.0 pbuffer config";
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, m_config, surfaceAttributes);
    // The order matters: eglCreateContext makes a context for the API bound at that moment, so ES
    // is bound before makeContext runs.
    if (m_surface == EGL_NO_SURFACE || !eglBindAPI(EGL_OPENGL_ES_API) || !makeContext())
        m_error = "cannot make a GL ES 2.0 context";
}

bool EglTestContext::makeContext() {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // No share context is given, so a context made again starts without the textures and buffers
    // of the old one.
    m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, contextAttributes);
    return m_context != EGL_NO_CONTEXT &&
           eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

EglTestContext::~EglTestContext() {
    if (m_display == EGL_NO_DISPLAY)
        return;
    // A context or surface that is still current is only marked for deletion, so it is released
    // first.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT)
        eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, m_surface);
    eglTerminate(m_display);
}

void EglTestContext::recreate() {
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
    if (!makeContext())
        m_error = "cannot make the GL ES 2.0 context again";
}

std::vector<unsigned char> EglTestContext::readPixels() const {
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    std::vector<unsigned char> bottomUp(stride * static_cast<std::size_t>(m_height));
    // Rows are width * 4 bytes, already a multiple of 4, so this alignment adds no padding and the
    // stride holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 768, row 0 of the result is copied from
    // row 767.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(topDown.data() + stride * static_cast<std::size_t>(y),
                    bottomUp.data() + stride * static_cast<std::size_t>(m_height - 1 - y), stride);
    return topDown;
}

} // namespace testing_support
