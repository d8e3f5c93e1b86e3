#ifndef HV_PHYSICS_RECTANGLEHULL_H
#define HV_PHYSICS_RECTANGLEHULL_H

#include "engine/physics/AbstractHull.h"

namespace hv {

// A box on one particle. A plain rectangle hull keeps the axes (1, 0) and
// (0, 1); the rotated box below turns them.
class RectangleHull : public AbstractHull
{
public:
    Fixed m_rHalfWidth;
    Fixed m_rHalfHeight;
    Vector2 m_vWidthAxis;   // unit vector along the width
    Vector2 m_vHeightAxis;  // unit vector along the height

    // Zero extent and zero depth; set up later through Initialize.
    RectangleHull();
    RectangleHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                  CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    using AbstractHull::Initialize;
    Interval getProjection(Vector2 const& axis) const override;
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    Fixed GetHeight() const override;
    Fixed GetWidth() const override;
    void Draw(Vector2 const& offset, uint32_t colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // Treats the box as axis-aligned (a rotated box's axes are not used); the
    // first face hit in the order x, y, z wins.
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    virtual void Initialize(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);
    virtual void SetWidth(Fixed width);
    virtual void SetHeight(Fixed height);
    // The box's edges, ignoring the axes. (The interface's non-const edge
    // operations report the position; these hide them on purpose.)
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    virtual Fixed GetLeft() const;
    virtual Fixed GetTop() const;
    virtual Fixed GetRight() const;
    virtual Fixed GetBottom() const;
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    // True promises axes (1, 0) and (0, 1): the detector then compares only the
    // x and y projections.
    virtual bool IsAABB();
};

} // namespace hv

#endif
