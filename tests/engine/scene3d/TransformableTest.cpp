// hv::Transformable: the explicit form and the two matrices stay one transform;
// moves follow the object's or the world's axes; the GL side multiplies and draws.
#include <GLES/gl.h>

#include <gtest/gtest.h>

#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/Transformable.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/engine/scene3d/Scene3dTestSupport.h"

namespace {

using namespace scene3d_test;
using hv::Quaternion;
using hv::Transformable;

Dm IdentityModel()
{
    return Dm{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The object-to-world matrix built from the explicit form, in doubles.
Dm ObjectToWorldOf(Transformable const& t)
{
    Dm m = IdentityModel();
    for (uint32_t i = 0; i < 3; ++i) {
        Vector3 a = t.GetAxis(i);
        m[4 * i] = D(a.x);
        m[4 * i + 1] = D(a.y);
        m[4 * i + 2] = D(a.z);
    }
    Vector3 p = t.GetPosition();
    m[12] = D(p.x);
    m[13] = D(p.y);
    m[14] = D(p.z);
    return m;
}

TEST(TransformableTest, ANewObjectAndSetPosition)
{
    Transformable t;
    Matrix4 identity;
    identity.SetIdentity();
    EXPECT_EQ(t.GetViewMatrix(), identity);
    EXPECT_EQ(t.GetObjectToWorldMatrix(), identity);
    EXPECT_EQ(t.GetAxis(2), V(0, 0, 1));

    t.SetPosition(V(3, -4, 5));
    EXPECT_EQ(t.GetObjectToWorldMatrix().GetTranslationPortion(), V(3, -4, 5));
    EXPECT_EQ(t.GetViewMatrix().GetTranslationPortion(), V(-3, 4, -5));
    EXPECT_EQ(t.GetObjectToWorldMatrix().FastTransformPoint(V(1, 1, 1)), V(4, -3, 6));
}

TEST(TransformableTest, SetRotationAndRotateLocalTurnOppositeWays)
{
    Quaternion q(V(0, 0, 1), Fixed(90));
    Transformable set, rotated;
    set.SetRotation(q);
    rotated.RotateLocal(q);
    // SetRotation turns x toward y, as the quaternion does; RotateLocal multiplies by
    // the quaternion's (transposed) matrix and turns the other way.
    EXPECT_TRUE(Near(set.GetObjectToWorldMatrix().FastTransformNormal(V(1, 0, 0)), 0, 1, 0, 8.0));
    EXPECT_TRUE(Near(rotated.GetObjectToWorldMatrix().FastTransformNormal(V(1, 0, 0)), 0, -1, 0, 8.0));
    EXPECT_TRUE(Near(set.GetAxis(0), 0, 1, 0, 8.0));
    EXPECT_TRUE(Near(rotated.GetAxis(0), 0, -1, 0, 8.0));
}

TEST(TransformableTest, MovesFollowLocalOrWorldAxes)
{
    // Axis 2 along world x: a quarter turn about y.
    Transformable t;
    t.SetRotation(Quaternion(V(0, 1, 0), Fixed(90)));
    ASSERT_TRUE(Near(t.GetAxis(2), 1, 0, 0, 8.0));
    t.SetPosition(V(10, 0, 0));

    Transformable local = t, world = t;
    local.MoveLocal(V(0, 0, 1));
    world.MoveWorld(V(0, 0, 1));
    EXPECT_TRUE(Near(local.GetPosition(), 11, 0, 0, 8.0));
    EXPECT_EQ(world.GetPosition(), V(10, 0, 1));
}

TEST(TransformableTest, MatricesAndExplicitFormStayOneTransform)
{
    Transformable t;
    t.SetPosition(V(1, 2, 3));
    struct Step {
        char const* what;
        void (*apply)(Transformable&);
    } const steps[] = {
        {"RotateLocal", [](Transformable& x) { x.RotateLocal(Quaternion(V(0, 1, 0), Fixed(30))); }},
        {"MoveLocal", [](Transformable& x) { x.MoveLocal(V(0.5, 0, -2)); }},
        {"RotateWorld", [](Transformable& x) { x.RotateWorld(Quaternion(V(1, 0, 0), Fixed(-45))); }},
        {"MoveWorld", [](Transformable& x) { x.MoveWorld(V(-3, 1, 0)); }},
        {"SetRotation", [](Transformable& x) { x.SetRotation(Quaternion(V(0, 0, 1), Fixed(60))); }},
        {"ClearRotation", [](Transformable& x) { x.ClearRotation(); }},
    };
    for (Step const& s : steps) {
        s.apply(t);
        EXPECT_TRUE(Near(t.GetObjectToWorldMatrix(), ObjectToWorldOf(t), 16.0)) << s.what;
        EXPECT_TRUE(Near(t.GetViewMatrix() * t.GetObjectToWorldMatrix(), IdentityModel(), 48.0)) << s.what;
    }
    // ClearRotation keeps the position.
    Vector3 before = t.GetPosition();
    t.ClearRotation();
    EXPECT_EQ(t.GetPosition(), before);
}

TEST(TransformableTest, SetPositionRebuildsTheMatricesFromTheAxes)
{
    Transformable t;
    for (int i = 0; i < 12; ++i)
        t.RotateLocal(Quaternion(V(0, 1, 0), Fixed(30)));
    t.SetPosition(t.GetPosition());
    // Both matrices now hold the axes exactly: rows of the view, columns of the object.
    Matrix4 view = t.GetViewMatrix();
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(view.GetRow(i), t.GetAxis(i));
    Matrix4 o = t.GetObjectToWorldMatrix();
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(o.GetColumn(i), t.GetAxis(i));
}

using TransformableGLTest = Scene3dDisplayTest;

TEST_F(TransformableGLTest, ApplyTransformationMultipliesOntoTheCurrentMatrix)
{
    glTranslatex(0, 0, -(1 << 16));
    Transformable t;
    t.SetPosition(V(2, 3, 4));
    t.ApplyTransformation();
    GLfixed m[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 2 << 16);
    EXPECT_EQ(m[13], 3 << 16);
    EXPECT_EQ(m[14], 3 << 16);
    EXPECT_EQ(m[0], 1 << 16);
}

TEST_F(TransformableGLTest, DrawMarksThePositionAndTheAxes)
{
    ClearPixelView();
    glScalex(20 << 16, 20 << 16, 1 << 16); // the two-unit axes become 40 pixels
    Transformable t;
    t.SetPosition(V(5.025, 5.025, 0));
    t.Draw();
    Frame f = ReadFrame();
    // Through pixel centres: x from (100, 100) to (140, 100), y to (100, 140).
    EXPECT_EQ(f.At(120, 100), kRed);
    EXPECT_EQ(f.At(100, 120), kGreen);
    EXPECT_EQ(f.At(130, 130), kBlack);
}

} // namespace
