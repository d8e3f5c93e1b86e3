/*
 * Tests whether an arrow's line meets an upright segment by solving the two lines' intersection in
 * float, each fixed value converted by dividing its raw form by 65536.
 */
#include "src/common/activity/minigames/a2/A2Crossing.h"

#include <cmath>

#include "src/common/activity/minigames/a2/A2Scene.h"

namespace game {

namespace {

float AsFloat(hv::Fixed v)
{
    return static_cast<float>(v.GetRaw()) / 65536.0f;
}

} // namespace

bool ArrowCrossesSegment(hv::Vector2 o, hv::Vector2 a, hv::Vector2 p, hv::Vector2 q, bool divideFirst, float* slope)
{
    float const ox = AsFloat(o.x), oy = AsFloat(o.y), ax = AsFloat(a.x), ay = AsFloat(a.y);
    float const px = AsFloat(p.x), py = AsFloat(p.y), qx = AsFloat(q.x), qy = AsFloat(q.y);
    // Each line is written as a x + b y = c, so the crossing follows from Cramer's rule with det
    // as the shared denominator.
    float const a1 = oy - ay;
    float const b1 = ax - ox;
    float const c1 = a1 * ax + b1 * ay;
    float const a2 = qy - py;
    float const b2 = px - qx;
    float const c2 = a2 * px + b2 * py;
    float const det = a1 * b2 - a2 * b1;
    if (std::fabs(det) <= AsFloat(epsilon))
        return false;
    float x, y;
    if (divideFirst) {
        x = (b2 / det) * c1 - (b1 / det) * c2;
        y = (a1 / det) * c2 - (a2 / det) * c1;
    } else {
        x = (b2 * c1 - b1 * c2) / det;
        y = (a1 * c2 - a2 * c1) / det;
    }
    if (slope != nullptr)
        *slope = b1 != 0.0f ? a1 / b1 : 0.0f;
    float const low = ay < oy ? ay : oy;
    float const high = ay < oy ? oy : ay;
    // All ranges are closed, so a crossing exactly on an end counts; p's y must not exceed q's for
    // the segment test to pass.
    return px - 0.5f <= x && x <= qx + 0.5f && py <= y && y <= qy && ox <= x && x <= ax && low <= y && y <= high;
}

} // namespace game
