/*
 * Checks fixed-point vector and rectangle maths against exact raw values, where a raw step is
 * 1/65536. Raw builds a Fixed from its raw integer, so expected values below one step or at the
 * range limits can be written directly. magnitude is compared case by case across the thresholds
 * where it changes method, and preciseMagnitude, normalize, division, products and the two
 * distance functions are checked alongside it.
 */
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "tests/support/FixedPointHelpers.h"

#include <gtest/gtest.h>

namespace {

using hv::Fixed;
using hv::Rectangle;
using hv::Vector2;
using hv::Vector3;

using fixedtest::Raw;

// In 2D, components below 127 keep their fraction (126.5 stays 126.5). From 127 up only the
// integer part counts, so 127.5 and 200.5 lose their halves, and -200.5 floors to -201, giving
// 201. 3D works the same way with its threshold at 40.
TEST(Vector, FastMagnitudeCutOvers)
{
    struct Case { const char* what; Fixed got; Fixed want; };
    const Case cases[] = {
        {"(3,4)", Vector2(3, 4).magnitude(), Fixed(5)},
        {"(1,1)", Vector2(1, 1).magnitude(), Raw(92681)},
        {"(0.5,0)", Vector2(0.5, 0).magnitude(), Fixed(0.5)},
        {"126.5 fast path", Vector2(126.5, 0).magnitude(), Fixed(126.5)},
        {"127.0 takes the integer path", Vector2(127, 0.5).magnitude(), Fixed(127)},
        {"127.5 loses its fraction", Vector2(127.5, 0).magnitude(), Fixed(127)},
        {"200.5", Vector2(200.5, 0).magnitude(), Fixed(200)},
        {"-200.5 rounds toward minus infinity", Vector2(-200.5, 0).magnitude(), Fixed(201)},
        {"-32768.0 is not below 127", Vector2(Raw(INT32_MIN), 0).magnitude(), Raw(INT32_MIN)},
        {"3D (39.5,0,0)", Vector3(39.5, 0, 0).magnitude(), Fixed(39.5)},
        {"3D 40.0 takes the integer path", Vector3(40, 0.5, 0).magnitude(), Fixed(40)},
        {"3D (40.5,0,0)", Vector3(40.5, 0, 0).magnitude(), Fixed(40)},
        {"3D (1,2,2)", Vector3(1, 2, 2).magnitude(), Fixed(3)},
        {"3D (-100,0,0)", Vector3(-100, 0, 0).magnitude(), Fixed(100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.GetRaw(), c.want.GetRaw()) << c.what;
}

TEST(Vector, PreciseMagnitude)
{
    // The length of (1,1) is root two times 65536, about 92681.9, truncated to 92681.
    EXPECT_EQ(Vector2(1, 1).preciseMagnitude().GetRaw(), 92681);
    // preciseMagnitude keeps the half that magnitude drops at 127.5.
    EXPECT_EQ(Vector2(127.5, 0).preciseMagnitude(), Fixed(127.5));
    EXPECT_EQ(Vector3(1, 2, 2).preciseMagnitude(), Fixed(3));
}

TEST(Vector, Normalize)
{
    // 0.6 and 0.8 times 65536 are 39321.6 and 52428.8, and both results come out truncated.
    Vector2 n = Vector2(3, 4).normalize();
    EXPECT_EQ(n.x.GetRaw(), 39321);  // reciprocal rounded before the multiply
    EXPECT_EQ(n.y.GetRaw(), 52428);

    Vector3 n3 = Vector3(0, 3, 4).normalize();
    EXPECT_EQ(n3, Vector3(0, Raw(39321), Raw(52428)));

    // A zero length, including vectors too small for their squares to register.
    EXPECT_EQ(Vector2(0, 0).normalize(), Vector2());
    // Raw 200 squared is below one raw step, so the length counts as zero and the zero vector
    // comes back.
    EXPECT_EQ(Vector2(Raw(200), Raw(-200)).normalize(), Vector2());
    EXPECT_EQ(Vector3(Raw(1), Raw(1), Raw(1)).normalize(), Vector3());

    // out is preset so the check can show that a failed safeNormalize leaves it untouched.
    Vector2 out(7, 7);
    EXPECT_FALSE(Vector2(0, 0).safeNormalize(out));
    EXPECT_EQ(out, Vector2(7, 7));
    EXPECT_TRUE(Vector2(0, 2).safeNormalize(out));
    EXPECT_EQ(out, Vector2(0, 1));

    Vector3 out3(7, 7, 7);
    EXPECT_FALSE(Vector3().safeNormalize(out3));
    EXPECT_EQ(out3, Vector3(7, 7, 7));
}

TEST(Vector, DivisionByZeroUsesSmallestStep)
{
    // Dividing by zero divides by one raw step, which multiplies each raw value by 65536. A raw
    // 1.0 becomes 2^32 and wraps to 0. A raw 0.5 becomes 32768, past the largest value, and wraps
    // to -32768. 0.25 becomes 16384.
    EXPECT_EQ(Vector2(1, 2) / Fixed(0), Vector2(0, 0));
    EXPECT_EQ(Vector2(0.5, 0.25) / Fixed(0), Vector2(-32768, 16384));
    EXPECT_EQ(Vector3(0.5, 1, 0.25) / Fixed(0), Vector3(-32768, 0, 16384));
    EXPECT_EQ(Vector2(1, -3) / Fixed(2), Vector2(0.5, -1.5));
}

TEST(Vector, ProductsAndProjections)
{
    EXPECT_EQ(Vector2(1, 2).perpendicular(), Vector2(2, -1));
    EXPECT_EQ(Vector2(1, 0).cross(Vector2(0, 1)), Fixed(1));
    EXPECT_EQ(Vector3(1, 0, 0).cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(Vector2(2, 3).dot(Vector2(4, -1)), Fixed(5));
    EXPECT_EQ(Vector3(1, 2, 3).dot(Vector2(1, 1)), Fixed(3));  // z ignored
    // project multiplies the dot product by the other vector: (2,3)·(2,0) = 4, and 4 times (2,0)
    // is (8,0).
    EXPECT_EQ(Vector2(2, 3).project(Vector2(1, 0)), Vector2(2, 0));
    EXPECT_EQ(Vector2(2, 3).project(Vector2(2, 0)), Vector2(8, 0));  // no division by |v|^2
    // Minus one raw step times one half floors, so the result stays at minus one raw step instead
    // of becoming 0.
    EXPECT_EQ(Vector2(Raw(-1), 0) * Fixed(0.5), Vector2(Raw(-1), 0));  // rounds down
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 9), Vector3(1, 2, 9));
}

TEST(Vector, SeparationIsTheDistanceBetweenPoints)
{
    // distance gives the length of the sum, while separation gives the length of the difference:
    // (4,6) - (1,2) = (3,4), whose length is 5.
    EXPECT_EQ(Vector2(1, 0).distance(Vector2(1, 0)), Fixed(2));  // length of the sum
    EXPECT_EQ(Vector2(1, 0).separation(Vector2(1, 0)), Fixed(0));
    EXPECT_EQ(Vector2(4, 6).separation(Vector2(1, 2)), Fixed(5));
    EXPECT_EQ(Vector3(1, 2, 2).separation(Vector3()), Fixed(3));
}

TEST(Rectangle, Center)
{
    EXPECT_EQ(Rectangle(1, 0, 2, 0).GetCenter(), Vector2(1.5, 0));
    // Raw -1 plus 0, halved, floors to -1.
    EXPECT_EQ(Rectangle(Raw(-1), 0, 0, 0).GetCenter().x.GetRaw(), -1);
    // INT32_MAX plus one raw step wraps to INT32_MIN before the halving.
    EXPECT_EQ(Rectangle(Raw(INT32_MAX), 0, Raw(1), 0).GetCenter().x.GetRaw(), INT32_MIN / 2);  // sum wraps
    EXPECT_EQ(Rectangle(-4, -2, 4, 6).GetCenter(), Vector2(0, 2));
}

} // namespace
