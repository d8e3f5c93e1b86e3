/*
 * Forwards physics debug points and lines to one optional global sink and turns packed colours
 * into the vectors it takes.
 */
#include "engine/physics/PhysicsDebugDraw.h"

namespace hv {

PhysicsDebugDraw::Sink* PhysicsDebugDraw::sm_pSink = nullptr;

Vector3 PhysicsDebugDraw::ColourFromRGBA(uint32_t colour)
{
    Fixed const k255(255);
    // For example, 0xFF800000 gives red 1.0, green about 0.5 and blue 0.
    return Vector3(Fixed(static_cast<int32_t>((colour >> 24) & 0xFFu)) / k255,
                   Fixed(static_cast<int32_t>((colour >> 16) & 0xFFu)) / k255,
                   Fixed(static_cast<int32_t>((colour >> 8) & 0xFFu)) / k255);
}

void PhysicsDebugDraw::AddPoint(Vector3 const& position, Vector3 const& colour, uint32_t size)
{
    // Without a sink the request is dropped silently.
    if (sm_pSink != nullptr)
        sm_pSink->DrawDebugPoint(position, colour, size);
}

void PhysicsDebugDraw::AddLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour, uint32_t width)
{
    if (sm_pSink != nullptr)
        sm_pSink->DrawDebugLine(from, to, colour, width);
}

} // namespace hv
