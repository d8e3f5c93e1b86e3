// The easing curves, through the tweener's family numbers: each against a double-precision
// model of the same curve, and the quotient and constants that make them match the device.
#include "framework/sequencer/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/framework/sequencer/PrintFixed.h"

namespace {

using hv::Fixed;

double const kPi = 3.14159265358979323846;

// Reference curves in double precision: t elapsed, b start, c change, d duration.
double Model(int family, int ease, double t, double b, double c, double d);

double BounceOut(double t, double b, double c, double d)
{
    double u = t / d;
    if (u < 1 / 2.75)
        return c * (7.5625 * u * u) + b;
    if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        return c * (7.5625 * u * u + 0.75) + b;
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return c * (7.5625 * u * u + 0.9375) + b;
    }
    u -= 2.625 / 2.75;
    return c * (7.5625 * u * u + 0.984375) + b;
}

double Model(int family, int ease, double t, double b, double c, double d)
{
    double const h = d / 2;
    double const w = t / h; // in-out time, 0 to 2
    switch (family) {
    case hvfw::Tweener::kLinear:
        return c * t / d + b;
    case hvfw::Tweener::kSine:
        if (ease == 0)
            return -c * std::cos(t / d * kPi / 2) + c + b;
        if (ease == 1)
            return c * std::sin(t / d * kPi / 2) + b;
        return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
    case hvfw::Tweener::kQuint:
    case hvfw::Tweener::kQuart:
    case hvfw::Tweener::kCubic:
    case hvfw::Tweener::kQuad: {
        int const n = family == hvfw::Tweener::kQuint ? 5 : family == hvfw::Tweener::kQuart ? 4
                    : family == hvfw::Tweener::kCubic ? 3 : 2;
        if (ease == 0)
            return c * std::pow(t / d, n) + b;
        if (ease == 1)
            return c * (1 - std::pow(1 - t / d, n)) + b;
        if (w < 1)
            return c / 2 * std::pow(w, n) + b;
        return c / 2 * (2 - std::pow(2 - w, n)) + b;
    }
    case hvfw::Tweener::kExpo:
        if (ease == 0)
            return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
        if (ease == 1)
            return t == d ? b + c : c * (1 - std::pow(2, -10 * t / d)) + b;
        if (t == 0)
            return b;
        if (t == d)
            return b + c;
        if (w < 1)
            return c / 2 * std::pow(2, 10 * (w - 1)) + b;
        return c / 2 * (2 - std::pow(2, -10 * (w - 1))) + b;
    case hvfw::Tweener::kElastic: {
        if (t == 0)
            return b;
        if (ease == 0 || ease == 1) {
            double u = t / d;
            if (u == 1)
                return b + c;
            double const p = d * 0.3, s = p / 4;
            if (ease == 0) {
                u -= 1;
                return -(c * std::pow(2, 10 * u) * std::sin((u * d - s) * 2 * kPi / p)) + b;
            }
            return c * std::pow(2, -10 * u) * std::sin((u * d - s) * 2 * kPi / p) + c + b;
        }
        if (w == 2)
            return b + c;
        double const p = d * 0.45, s = p / 4;
        double const u = w - 1;
        if (w < 1)
            return -0.5 * (c * std::pow(2, 10 * u) * std::sin((u * d - s) * 2 * kPi / p)) + b;
        return c * std::pow(2, -10 * u) * std::sin((u * d - s) * 2 * kPi / p) * 0.5 + c + b;
    }
    case hvfw::Tweener::kCirc:
        if (ease == 0)
            return -c * (std::sqrt(1 - (t / d) * (t / d)) - 1) + b;
        if (ease == 1)
            return c * std::sqrt(1 - (t / d - 1) * (t / d - 1)) + b;
        if (w < 1)
            return -c / 2 * (std::sqrt(1 - w * w) - 1) + b;
        return c / 2 * (std::sqrt(1 - (w - 2) * (w - 2)) + 1) + b;
    case hvfw::Tweener::kBounce:
        if (ease == 0)
            return c - BounceOut(d - t, 0, c, d) + b;
        if (ease == 1)
            return BounceOut(t, b, c, d);
        if (t < h)
            return Model(family, 0, t * 2, 0, c, d) * 0.5 + b;
        return BounceOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
    case hvfw::Tweener::kBack: {
        double s = 1.70158;
        if (ease == 0)
            return c * (t / d) * (t / d) * ((s + 1) * (t / d) - s) + b;
        if (ease == 1) {
            double const u = t / d - 1;
            return c * (u * u * ((s + 1) * u + s) + 1) + b;
        }
        s *= 1.525;
        if (w < 1)
            return c / 2 * (w * w * ((s + 1) * w - s)) + b;
        double const u = w - 2;
        return c / 2 * (u * u * ((s + 1) * u + s) + 2) + b;
    }
    }
    return 0;
}

struct FamilyRow {
    int family;
    char const* name;
};

class EasingFamily : public ::testing::TestWithParam<FamilyRow> {};

// Start, quarter, middle, three quarters and end of every form, over a millisecond-long
// duration and a frame count, rising and falling. The fixed-point curve may differ from
// the model by the rounding of its 16.16 steps and the sine table: 3 thousandths of the
// change.
TEST_P(EasingFamily, FollowsItsCurveFromStartToEnd)
{
    FamilyRow const row = GetParam();
    hvfw::Tweener tweener;
    struct Span {
        double b, c, d;
    };
    std::vector<Span> const spans = {{10, 100, 500}, {50, -40, 12}, {0, 255, 6000}};
    for (Span const& s : spans) {
        for (int ease = 0; ease < 3; ++ease) {
            for (double share : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                double const t = s.d * share;
                double const want = Model(row.family, ease, t, s.b, s.c, s.d);
                double const got = tweener.runEquation(row.family, ease, Fixed(t), Fixed(s.b), Fixed(s.c),
                                                       Fixed(s.d)).ToDouble();
                EXPECT_NEAR(got, want, 0.0001 * std::fabs(s.c))
                    << row.name << " ease " << ease << " at t=" << t << " of " << s.d << ", b=" << s.b
                    << ", c=" << s.c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, EasingFamily,
                         ::testing::Values(FamilyRow{0, "Linear"}, FamilyRow{1, "Sine"}, FamilyRow{2, "Quint"},
                                           FamilyRow{3, "Quart"}, FamilyRow{4, "Quad"}, FamilyRow{5, "Expo"},
                                           FamilyRow{6, "Elastic"}, FamilyRow{7, "Cubic"}, FamilyRow{8, "Circ"},
                                           FamilyRow{9, "Bounce"}, FamilyRow{10, "Back"}),
                         [](::testing::TestParamInfo<FamilyRow> const& info) { return std::string(info.param.name); });

TEST(Easing, QuotientsShiftByThirtyTwoTruncateThenShiftBackWithSign)
{
    // Linear with b = 0 and c = 1 is the quotient t / d itself. Negative quotients round
    // down in their last bit, not toward zero; a zero duration gives the start value.
    struct Row {
        int t, d;
        int32_t raw;
    } const rows[] = {
        {1, 3, 21845},    {-1, 3, -21846}, {1, -3, -21846}, {2, 3, 43690},
        {495, 500, 64880}, {-495, 500, -64881}, {7, 7, 65536}, {5, 0, 0},
    };
    hvfw::Tweener tweener;
    for (Row const& r : rows) {
        EXPECT_EQ(tweener.runEquation(0, 0, Fixed(r.t), Fixed(0), Fixed(1), Fixed(r.d)).GetRaw(), r.raw)
            << r.t << " / " << r.d;
        EXPECT_EQ(hvfw::fLinear.easeNone(Fixed(r.t), Fixed(0), Fixed(1), Fixed(r.d)).GetRaw(), r.raw);
    }
}

TEST(Easing, InOutConstantsAreTheDevicesRawValues)
{
    // The in-out overshoot (170058) and period share (29490) are not the truncations of
    // 1.70158 x 1.525 and 0.45; these points come out differently with those.
    struct Row {
        int family, t, c, d;
        int32_t raw;
    } const rows[] = {
        {10, 1, 100, 3, -288850},
        {10, 5, 100, 7, 7132000},
        {6, 1, 1000, 3, -187781},
        {6, 3, 1000, 4, 64751718},
    };
    hvfw::Tweener tweener;
    for (Row const& r : rows)
        EXPECT_EQ(tweener.runEquation(r.family, 2, Fixed(r.t), Fixed(0), Fixed(r.c), Fixed(r.d)).GetRaw(), r.raw)
            << "family " << r.family << " at " << r.t << " of " << r.d;
}

TEST(Easing, FormsMeetAtTheirSeams)
{
    hvfw::Tweener tweener;
    // Exponential in-out is exactly half way at half time and goes on smoothly after it.
    Fixed const mid = tweener.runEquation(5, 2, Fixed(250), Fixed(10), Fixed(100), Fixed(500));
    EXPECT_EQ(mid, Fixed(60));
    Fixed const before = tweener.runEquation(5, 2, Fixed(249), Fixed(10), Fixed(100), Fixed(500));
    Fixed const after = tweener.runEquation(5, 2, Fixed(251), Fixed(10), Fixed(100), Fixed(500));
    EXPECT_NEAR(after.ToDouble() - mid.ToDouble(), mid.ToDouble() - before.ToDouble(), 0.01);
    // An ease number the families do not have gives 0, a family number the tweener does
    // not have too.
    EXPECT_EQ(tweener.runEquation(4, 3, Fixed(1), Fixed(10), Fixed(100), Fixed(4)), Fixed(0));
    EXPECT_EQ(tweener.runEquation(11, 0, Fixed(1), Fixed(10), Fixed(100), Fixed(4)), Fixed(0));
    EXPECT_EQ(tweener.runEquation(-1, 0, Fixed(1), Fixed(10), Fixed(100), Fixed(4)), Fixed(0));
}

} // namespace
