#ifndef HV_PHYSICS_PHYSICSDEBUGDRAW_H
#define HV_PHYSICS_PHYSICSDEBUGDRAW_H

#include <cstdint>

#include "engine/core/Vector3.h"

namespace hv {

// The physics objects' one way to the debug overlay: world-space points and
// lines through the current 2D camera, not persistent. Callers gate on cheats
// and the draw flag first; without a sink (no overlay) the requests are dropped.
class PhysicsDebugDraw
{
public:
    // What shows the drawing; the debug overlay plugs itself in while it exists.
    class Sink
    {
    public:
        virtual void DrawDebugPoint(Vector3 const& position, Vector3 const& colour, uint32_t size) = 0;
        virtual void DrawDebugLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour, uint32_t width) = 0;

    protected:
        Sink() = default;
        Sink(Sink const&) = default;
        Sink& operator=(Sink const&) = default;
        ~Sink() = default;
    };

    static void SetSink(Sink* sink) { sm_pSink = sink; }
    static Sink* GetSink() { return sm_pSink; }

    // 0xRRGGBBAA to (R, G, B) as fractions of 1.0 (byte << 16, fixed-divided by 255);
    // the alpha byte is not used.
    static Vector3 ColourFromRGBA(uint32_t colour);
    static void AddPoint(Vector3 const& position, Vector3 const& colour, uint32_t size);
    static void AddLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour, uint32_t width);

private:
    static Sink* sm_pSink;
};

} // namespace hv

#endif
