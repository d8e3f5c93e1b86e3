#ifndef GAME_A2_A2CROSSING_H
#define GAME_A2_A2CROSSING_H

// Where an arrow's line meets an upright piece of the range (the target's line, a wisp):
// single-precision arithmetic on the fixed-point points, as the shots have always judged.
#include "engine/core/Vector2.h"

namespace game {

// True when the line from the arrow's origin o to its head a meets the segment p (upper
// end) to q (lower end) inside both. The segment's x range is widened by half a pixel
// either side; the arrow's x range is o.x to a.x unsorted, so an arrow whose head is left
// of its origin meets nothing. Lines whose determinant is within one raw unit count as
// parallel. divideFirst divides by the determinant before multiplying (the target's
// form). slope, when given, receives the arrow line's dy/dx with y up (0 for an upright
// arrow).
bool ArrowCrossesSegment(hv::Vector2 o, hv::Vector2 a, hv::Vector2 p, hv::Vector2 q, bool divideFirst,
                         float* slope = nullptr);

} // namespace game

#endif
