#ifndef HV_PHYSICS_PHYSICSDEBUGDRAW_H
#define HV_PHYSICS_PHYSICSDEBUGDRAW_H

#include <cstdint>

#include "engine/core/Vector3.h"

namespace hv {

// The physics objects' one way to the debug overlay: world-space points and
// lines through the current 2D camera, not persistent. Callers gate on cheats
// and the draw flag first; until the overlay is part of the build the requests
// are dropped here.
class PhysicsDebugDraw
{
public:
    // 0xRRGGBBAA to (R, G, B) as fractions of 1.0 (byte << 16, fixed-divided by 255);
    // the alpha byte is not used.
    static Vector3 ColourFromRGBA(uint32_t colour);
    static void AddPoint(Vector3 const& position, Vector3 const& colour, uint32_t size);
    static void AddLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour, uint32_t width);
};

} // namespace hv

#endif
