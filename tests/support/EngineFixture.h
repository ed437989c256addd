#pragma once

#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace testing_support {

// A fresh headless runtime per test, with a 1024 x 768 design resolution and a stepped clock.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    engine::Runtime& rt() { return *m_runtime; }
    engine::Director& director() { return m_runtime->director(); }
    engine::RecordingAudioEngine& audio();
    engine::RecordingHostCalls& hostCalls();
    engine::RecordingHttpClient& http();

    // Runs n frames of 1/60 s.
    void frames(int n);
    // Runs frames for `seconds` (rounded to whole frames).
    void wait(double seconds);
    // A touch in design space (converted to window pixels for the director).
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void tap(float x, float y, int id = 0);

    engine::LogCapture log;

private:
    std::unique_ptr<engine::Runtime> m_runtime;
};

// One tolerance for float comparisons.
inline ::testing::AssertionResult approx(double actual, double expected, double tolerance = 1e-4) {
    if (std::fabs(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

} // namespace testing_support
