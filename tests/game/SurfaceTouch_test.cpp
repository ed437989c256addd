/*
 * Feeds points inside, on the edge of and outside a surface to clampToSurface and checks that each
 * coordinate comes back between 0 and the surface's width or height. One table drives the form for
 * a single point, a separate test the form for a list.
 */
#include "SurfaceTouch.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Vec2;

namespace {

struct ClampCase {
    Vec2 in;
    Vec2 out;
};

class SurfaceTouch : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SurfaceTouch, PullsEveryPointOntoTheSurface) {
    const Vec2 out = mendova::clampToSurface(GetParam().in, {1024, 768});
    EXPECT_EQ(out.x, GetParam().out.x);
    EXPECT_EQ(out.y, GetParam().out.y);
}

// Infinity ends at the edge on its side, so kInf gives 1024 and -kInf gives 0. NaN is neither
// below nor above a bound and must come out as 0.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Points, SurfaceTouch,
    ::testing::Values(ClampCase{{500, 300}, {500, 300}}, ClampCase{{0, 0}, {0, 0}},
                      ClampCase{{1024, 768}, {1024, 768}}, ClampCase{{-40, 300}, {0, 300}},
                      ClampCase{{1500, 300}, {1024, 300}}, ClampCase{{500, -10}, {500, 0}},
                      ClampCase{{500, 900}, {500, 768}}, ClampCase{{-5, 2000}, {0, 768}},
                      ClampCase{{kInf, -kInf}, {1024, 0}}, ClampCase{{kNaN, kNaN}, {0, 0}}));

TEST(SurfaceTouchList, ClampsEachPointOfASet) {
    const auto out = mendova::clampToSurface({{-1, 5}, {2000, 700}}, engine::Size{800, 600});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].y, 5);
    EXPECT_EQ(out[1].x, 800);
    EXPECT_EQ(out[1].y, 600);
}

} // namespace
