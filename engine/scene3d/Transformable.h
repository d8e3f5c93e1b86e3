#ifndef HV_SCENE3D_TRANSFORMABLE_H
#define HV_SCENE3D_TRANSFORMABLE_H

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/scene3d/Matrix4.h"

namespace hv {

class Quaternion;

// The place and orientation of one 3D object, kept both as a position with three
// axes and as two matrices (world-to-local view, local-to-world object matrix).
// Setters of the explicit form rebuild the matrices from it; moves and turns work
// on the matrices and read the explicit form back, so their rounding accumulates
// until the next rebuild. There is no scale.
class Transformable
{
public:
    Transformable();
    virtual ~Transformable();

    void SetPosition(Vector3 const& p);
    void ClearRotation();
    // The axes become the rows of the quaternion's matrix.
    void SetRotation(Quaternion const& q);

    // Along the object's own axes.
    void MoveLocal(Vector3 const& d);
    // Along the world axes.
    void MoveWorld(Vector3 const& d);
    void RotateLocal(Quaternion const& q);
    void RotateWorld(Quaternion const& q);

    // Matrices from the position and axes.
    void UpdateTransformations();
    // Position and axes from the matrices (axes not renormalised).
    void UpdateAttributes();

    // Multiplies the object-to-world matrix onto the current GL matrix.
    virtual void ApplyTransformation();
    // A debug marker in the current GL matrix: the position as a point, each axis as
    // a line two units long (x red, y green, z blue).
    void Draw() const;

    Vector3 const& GetPosition() const { return m_vPosition; }
    // Axis 0, 1 or 2 in world coordinates; other numbers give axis 0.
    Vector3 const& GetAxis(uint32_t i) const { return m_avAxes[i < 3 ? i : 0]; }
    Matrix4 const& GetViewMatrix() const { return m_mView; }
    Matrix4 const& GetObjectToWorldMatrix() const { return m_mObjectToWorld; }

protected:
    Matrix4 m_mView;
    Matrix4 m_mObjectToWorld;
    Vector3 m_vPosition;
    Vector3 m_avAxes[3];
};

} // namespace hv

#endif
