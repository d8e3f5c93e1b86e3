#ifndef HV_SCENE3D_ANIMATION3D_H
#define HV_SCENE3D_ANIMATION3D_H

#include "engine/core/FixedPoint.h"
#include "engine/scene3d/Volume.h"

namespace hv {

class Transformable;

// Something placed and drawn in the 3D scene, as culling and the renderer see it.
class Animation3D
{
public:
    virtual ~Animation3D() = default;

    virtual Transformable& GetTransformable() = 0;
    virtual Transformable const& GetTransformable() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool GetCulled() const = 0;
    virtual void SetCulled(bool culled) = 0;
    // Object space.
    virtual Volume const& GetBoundingVolume() const = 0;
    // A sphere about the object's origin that holds the bounding volume.
    virtual Fixed GetBoundingRadius() const = 0;
};

} // namespace hv

#endif
