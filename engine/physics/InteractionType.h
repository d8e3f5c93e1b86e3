#ifndef HV_PHYSICS_INTERACTIONTYPE_H
#define HV_PHYSICS_INTERACTIONTYPE_H

namespace hv {

// How two pools treat their overlapping hulls.
struct InteractionType
{
    enum eInteractionType
    {
        eNone = 0,             // the pair of pools is skipped
        eResolve = 1,          // pushed apart, nobody told
        eNotify = 2,           // listeners told, nothing moved
        eResolveAndNotify = 3, // pushed apart, then listeners told
        eShapeTest = 4         // not an interaction: carried by raw shape-test records
    };
};

} // namespace hv

#endif
