// The natives of com.tolvane.mendova.testing.EglSurface (the JNI tests' stand-in for the app's
// GLSurfaceView): one surfaceless-EGL GL ES 2.0 context current on the calling thread.
#include "EglTestContext.h"

#include <jni.h>

#include <GLES2/gl2.h>
#include <memory>

namespace {

// Kept between native calls, so that recreate and meanColour work on the context that create made.
std::unique_ptr<testing_support::EglTestContext> g_context; // the test's one surface

// Null tells Java that all is well. Otherwise it gets the context's own error text, or "no
// context" when create has not run.
jstring errorOrNull(JNIEnv* env) {
    if (g_context && g_context->error().empty())
        return nullptr;
    return env->NewStringUTF(g_context ? g_context->error().c_str() : "no context");
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_tolvane_mendova_testing_EglSurface_create(JNIEnv* env, jclass,
                                                                             jint width,
                                                                             jint height) {
    g_context = std::make_unique<testing_support::EglTestContext>(width, height);
    return errorOrNull(env);
}

JNIEXPORT jstring JNICALL Java_com_tolvane_mendova_testing_EglSurface_recreate(JNIEnv* env,
                                                                               jclass) {
    if (g_context)
        g_context->recreate();
    return errorOrNull(env);
}

// Averages red, green and blue over a rectangle, in the 0 to 255 scale of the bytes. The sum is
// divided by w * h, so the rectangle should lie wholly within the surface. Without a context, or
// with an empty rectangle, the result is three zeros.
JNIEXPORT jdoubleArray JNICALL Java_com_tolvane_mendova_testing_EglSurface_meanColour(
    JNIEnv* env, jclass, jint x, jint y, jint w, jint h) {
    double mean[3] = {0, 0, 0};
    if (g_context && w > 0 && h > 0) {
        const std::vector<unsigned char> pixels = g_context->readPixels();
        const int width = g_context->width();
        // Pixels are four bytes each, row after row, and the fourth byte is skipped. With a width
        // of 64, row 2 and column 3 start at byte (2 * 64 + 3) * 4 = 524.
        for (int row = y; row < y + h && row < g_context->height(); ++row)
            for (int col = x; col < x + w && col < width; ++col)
                for (int c = 0; c < 3; ++c)
                    mean[c] += pixels[(static_cast<std::size_t>(row) * width + col) * 4 + c];
        for (double& m : mean)
            m /= static_cast<double>(w) * h;
    }
    jdoubleArray out = env->NewDoubleArray(3);
    if (out)
        env->SetDoubleArrayRegion(out, 0, 3, mean);
    return out;
}

} // extern "C"
