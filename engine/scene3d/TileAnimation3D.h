#ifndef HV_SCENE3D_TILEANIMATION3D_H
#define HV_SCENE3D_TILEANIMATION3D_H

#include <cstdint>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/scene3d/AngleTableEntry.h"
#include "engine/scene3d/Animation3D.h"
#include "engine/scene3d/Transformable.h"
#include "engine/scene3d/Volume.h"

namespace hv {

class Camera3D;
class TileAnimation;

// v with component axis (0 x, 1 y, 2 z) cleared, scaled to unit length; a projection
// of length 0 comes back as it is.
Vector3 NormalizeProject(Vector3 const& v, uint32_t axis);
// The whole-degree angle of the first entry whose threshold the cosine a . b reaches
// (0 when none does), negated when component axis of a x b is positive. A negative
// axis leaves the sign alone.
int32_t DetermineSequenceAngle(Vector3 const& a, Vector3 const& b, int32_t axis, AngleTableEntry const* table,
                               uint32_t count);

// A 2D tile animation standing in the 3D scene as a billboard: each update turns it
// to face the camera and, when the camera has moved to another of the angles the
// artwork is drawn for, switches to that view sequence at the same frame number. The
// view sequences are named after the sequence, then the yaw and pitch angles:
// "Walk_45x0" is Walk seen from yaw -45 and pitch 0. Angles are measured from the
// object's -axis 2, the direction in which a camera on its +axis 2 side looks at it.
// The animation and the camera are not owned; the animation's position is the
// billboard's place in the world.
class TileAnimation3D : public Animation3D
{
public:
    TileAnimation3D();
    ~TileAnimation3D() override;
    TileAnimation3D(TileAnimation3D const&) = delete;
    TileAnimation3D& operator=(TileAnimation3D const&) = delete;

    // Anchors the animation on its "Origin" point and flips it for the scene's
    // upward y axis.
    void Initialize(TileAnimation* animation);
    // Plays the view sequence of the named sequence for the camera's current angle.
    void SetSequence(std::string const& name);
    // The current view sequence from frame 0.
    void Play();
    virtual void Update(uint32_t dt);
    virtual void Draw();
    void SetPosition(Vector3 const& position);

    Transformable& GetTransformable() override { return m_Transformable; }
    Transformable const& GetTransformable() const override { return m_Transformable; }
    // Copies the matrices, position and axes; null is ignored.
    virtual void SetTransformable(Transformable const* transformable);
    // The animation's visibility.
    bool GetVisible() const override;
    void SetVisible(bool visible) override;
    bool GetCulled() const override { return m_bCulled; }
    void SetCulled(bool culled) override { m_bCulled = culled; }
    // Always the empty box: the billboard's extent is the animation's.
    Volume const& GetBoundingVolume() const override { return m_BoundingVolume; }
    Fixed GetBoundingRadius() const override { return m_fBoundingRadius; }

    // Turns the billboard to the camera and works out the view angles; true when
    // either angle changed. Without a camera nothing changes.
    bool CalculateYawAndPitch();

    // Without a camera the angles stay as they are.
    void SetCamera(Camera3D* camera) { m_pCamera = camera; }
    // The tables must outlive their use; null means the angle is always 0.
    void SetYawTable(AngleTableEntry const* table, uint32_t count);
    void SetPitchTable(AngleTableEntry const* table, uint32_t count);
    // Turns about the vertical axis only.
    void SetUpright(bool upright) { m_bUpright = upright; }

    TileAnimation* GetAnimation() const { return m_pAnimation; }
    Camera3D* GetCamera() const { return m_pCamera; }
    std::string const& GetSequenceName() const { return m_sSequenceName; }
    uint32_t GetSequenceId() const { return m_uSequenceId; }
    int32_t GetYawAngle() const { return m_iYawAngle; }
    int32_t GetPitchAngle() const { return m_iPitchAngle; }
    bool GetUpright() const { return m_bUpright; }

private:
    // The whole-degree angle of the nearest entry to diff; 0 when none is within 999.
    static int32_t NearestPitch(Fixed diff, AngleTableEntry const* table, uint32_t count);

    Transformable m_Transformable;
    TileAnimation* m_pAnimation;
    Camera3D* m_pCamera;
    Volume m_BoundingVolume;
    Fixed m_fBoundingRadius;
    std::string m_sSequenceName;
    uint32_t m_uSequenceId;
    int32_t m_iYawAngle;
    int32_t m_iPitchAngle;
    AngleTableEntry const* m_pYawTable;
    uint32_t m_uYawEntryCount;
    AngleTableEntry const* m_pPitchTable;
    uint32_t m_uPitchEntryCount;
    bool m_bCulled;
    bool m_bUpright;
};

} // namespace hv

#endif
