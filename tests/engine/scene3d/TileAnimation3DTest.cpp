// hv::TileAnimation3D and its angle functions: the angle tables (first threshold met,
// sign from the cross product, nearest pitch), the view sequence played for the
// camera's place, updates that keep the frame number, and billboards on the headless
// surface facing the camera with the artwork of their viewing angle.
#include <GLES/gl.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/TileAnimation3D.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/engine/scene3d/Scene3dTestSupport.h"
#include "tests/support/content/TileAnimWriter.h"

namespace {

using hv::AngleTableEntry;
using hv::Camera3D;
using hv::Fixed;
using hv::TileAnimation3D;
using hv::Vector3;
using scene3d_test::D;
using scene3d_test::F;
using scene3d_test::Near;
using scene3d_test::V;

// Works in degrees so kYaw can list the cosine of each half-way angle as the threshold a view's
// dot product must reach. A camera 45 degrees round gives about 0.707, short of Cos(22.5), about
// 0.924, but past Cos(67.5), about 0.383, so the 45 entry is taken. The last threshold, -2, is
// below any cosine and catches whatever is left.
double Cos(double degrees)
{
    return std::cos(degrees * M_PI / 180.0);
}

// Yaw artwork every 45 degrees, narrowest first; pitch artwork at -30, 0 and 30.
AngleTableEntry const kYaw[] = {{F(Cos(22.5)), F(0)},
                                {F(Cos(67.5)), F(45)},
                                {F(Cos(112.5)), F(90)},
                                {F(Cos(157.5)), F(135)},
                                {F(-2), F(180)}};
// Every pitch entry has 0 as its first field; the pitch tests below vary only the angle, the
// second field, which the nearest match is taken from.
AngleTableEntry const kPitch[] = {{F(0), F(-30)}, {F(0), F(0)}, {F(0), F(30)}};

TEST(AngleTable, TheFirstEntryReachedGivesTheAngleAndTheCrossProductItsSign)
{
    // s is both sin 45 and cos 45, so (s, 0, -s) is a unit vector 45 degrees off -z.
    double const s = std::sqrt(0.5);
    // Three of these tables end on a -2 threshold that any dot product meets; narrow's 0.9 is
    // never reached by a square-on pair, whose dot is 0.
    AngleTableEntry const frontOrBack[] = {{F(0.5), F(0)}, {F(-2), F(180)}};
    AngleTableEntry const narrow[] = {{F(0.9), F(10)}};
    AngleTableEntry const fraction[] = {{F(-2), F(-22.5)}};
    AngleTableEntry const quarter[] = {{F(-2), F(90)}};
    struct Case {
        char const* name;
        Vector3 a, b;
        int32_t axis;
        AngleTableEntry const* table;
        uint32_t count;
        int32_t angle;
    } const cases[] = {
        {"seen from the front", V(0, 0, -1), V(0, 0, -1), 1, frontOrBack, 2, 0},
        {"seen from behind: no cross product, no sign", V(0, 0, 1), V(0, 0, -1), 1, frontOrBack, 2, 180},
        {"the simple table from behind", V(0, 0, 1), V(0, 0, -1), 1, &hv::SimpleAngleTableEntry, 1, 0},
        {"the simple table from the side", V(1, 0, 0), V(0, 0, -1), 1, &hv::SimpleAngleTableEntry, 1, 0},
        {"45 degrees, positive cross y", V(s, 0, -s), V(0, 0, -1), 1, kYaw, 5, -45},
        {"45 degrees, negative cross y", V(-s, 0, -s), V(0, 0, -1), 1, kYaw, 5, 45},
        {"a negative axis keeps the sign", V(s, 0, -s), V(0, 0, -1), -1, kYaw, 5, 45},
        {"square on", V(1, 0, 0), V(0, 0, -1), 1, kYaw, 5, -90},
        {"no entry reached", V(1, 0, 0), V(0, 0, -1), 1, narrow, 1, 0},
        {"no table", V(0, 0, 1), V(0, 0, -1), 1, nullptr, 3, 0},
        {"no entries", V(0, 0, 1), V(0, 0, -1), 1, kYaw, 0, 0},
        {"the whole part rounds down", V(1, 0, 0), V(1, 0, 0), -1, fraction, 1, -23},
        {"the sign from another axis", V(1, 0, 0), V(0, 1, 0), 2, quarter, 1, -90},
        {"an axis past z has no sign", V(1, 0, 0), V(0, 1, 0), 3, quarter, 1, 90},
    };
    // For "45 degrees, positive cross y" the dot is s, about 0.707, so kYaw gives 45. a x b = (0,
    // s, 0) has a positive y, which turns the angle to -45. With axis -1 or 3 no component is read
    // and the angle stays positive. The -22.5 entry comes back as -23.
    for (Case const& c : cases) {
        EXPECT_EQ(hv::DetermineSequenceAngle(c.a, c.b, c.axis, c.table, c.count), c.angle) << c.name;
    }
}

// The component on the given axis is zeroed, then the vector is scaled to length 1. (3, 7, 4) on
// axis 1 becomes (3, 0, 4), length 5, so (0.6, 0, 0.8). A vector lying wholly on the axis comes
// out as zero.
TEST(AngleTable, NormalizeProjectFlattensThenScalesToUnitLength)
{
    struct Case {
        char const* name;
        Vector3 v;
        uint32_t axis;
        double x, y, z;
    } const cases[] = {
        {"onto the ground", V(3, 7, 4), 1, 0.6, 0, 0.8},
        {"onto the screen", V(30, 40, 9), 2, 0.6, 0.8, 0},
        {"straight up flattens to nothing", V(0, 5, 0), 1, 0, 0, 0},
        {"an axis past z flattens nothing", V(0, 3, 4), 3, 0, 0.6, 0.8},
    };
    for (Case const& c : cases) {
        EXPECT_TRUE(Near(hv::NormalizeProject(c.v, c.axis), c.x, c.y, c.z, 4)) << c.name;
    }
}

// The billboard's artwork: 16 x 16 frames of four 8 x 8 tiles anchored at their
// centre, the top half of each view sequence in its own colour over a green bottom.
struct View {
    // The sequence name in the file follows the naming the billboard builds for an angle pair,
    // with an underscore for a minus sign, as in Walk_45x0 for yaw -45.
    char const* name;
    Rgba top;
};
// Order matters: view v takes atlas cell v + 1, beside the green cell 0 that every bottom half
// samples.
View const kViews[] = {{"Walk0x0", kRed},
                       {"Walk_45x0", kBlue},
                       {"Walk90x0", {255, 255, 0, 255}},
                       {"Walk0x30", {0, 255, 255, 255}}};
constexpr uint32_t kLayer = hv::HashString("Main");
// Every sequence has three frames; at the fixture's 10 frames per second the frame number moves
// every 100 ms.
constexpr int kFrames = 3;

// Builds the content the fixture writes to disk: one 64 x 8 atlas of 8-pixel cells, and one
// sequence on the single layer for each entry of kViews.
content::TileAnimDesc BillboardArt()
{
    content::TileAnimDesc d;
    d.storage = 2;
    d.format = 22;
    d.layers.push_back({kLayer, 0});
    // Five cells of 8 pixels use 40 of the atlas's 64 columns; the loop paints nothing past them.
    int const cells = static_cast<int>(std::size(kViews)) + 1;
    d.textureWidth = 64;
    d.textureHeight = 8;
    content::Image atlas(d.textureWidth, d.textureHeight);
    for (int i = 0; i < cells; ++i) {
        // Cell 0 is green and cell i takes the colour of kViews[i - 1].
        Rgba const c = i == 0 ? kGreen : kViews[i - 1].top;
        atlas.FillRect(i * 8, 0, i * 8 + 8, 8, {c.r, c.g, c.b, c.a});
    }
    d.texels = content::TileAnimWriter::EncodeTexels(atlas, d.format);
    for (size_t v = 0; v < std::size(kViews); ++v) {
        // TexCoord turns the pixel column (v + 1) * 8, the left edge of this view's cell, into the
        // value the two top corners carry; the two bottom corners carry 0, the left edge of the
        // green cell.
        int32_t const top = content::TileAnimWriter::TexCoord(static_cast<int>(v + 1) * 8, d.textureWidth);
        content::AnimLayerBlock block{kLayer, {{0, 0, top, 0}, {8, 0, top, 0}, {0, 8, 0, 0}, {8, 8, 0, 0}}};
        content::AnimSequence seq{hv::HashString(kViews[v].name), {}, {}, {}, {}};
        for (int f = 0; f < kFrames; ++f) {
            content::AnimFrame frame;
            frame.blocks.push_back(block);
            seq.frames.push_back(frame);
        }
        // Every frame's Origin point is (8, 8); Initialize anchors the animation on this point, as
        // the Initialize test checks.
        seq.points.push_back({hv::HashString("Origin"), std::vector<content::AnimPoint>(kFrames, {8, 8})});
        d.sequences.push_back(seq);
    }
    return d;
}

class TileAnimation3DTest : public Scene3dDisplayTest
{
protected:
    // The registry is created before the file is written and then loaded by name. Both ASSERTs
    // stop the test before an unwritten file or an unloaded animation gets used.
    void SetUp() override
    {
        Scene3dDisplayTest::SetUp();
        hv::PathRegistry::Create();
        ASSERT_TRUE(content::TileAnimWriter::Write(TitleFolder() + "/AnimData", "Billboard", BillboardArt()));
        m_pData.reset(new hv::TileAnimData("Billboard", false, false));
        ASSERT_TRUE(m_pData->IsLoaded());
        m_pAnimation.reset(new hv::TileAnimation(m_pData.get()));
        // At 10 frames per second, the update test's two 60 ms steps add up to 120 ms, which is
        // one frame.
        m_pAnimation->SetFramesPerSecond(Fixed(10));
        m_Billboard.Initialize(m_pAnimation.get());
        // The fixture billboard starts without a camera; tests that give it one set it back to
        // null before their camera goes out of scope.
        m_Billboard.SetYawTable(kYaw, 5);
        m_Billboard.SetPitchTable(kPitch, 3);
    }
    // Teardown runs in reverse: the animation holds the raw data pointer, so it is released first,
    // and the registry outlives both.
    void TearDown() override
    {
        m_pAnimation.reset();
        m_pData.reset();
        hv::PathRegistry::Destroy();
        Scene3dDisplayTest::TearDown();
    }

    // This is the hash of what the underlying TileAnimation plays, which the tests compare with
    // the view name the billboard chose.
    uint32_t Playing() const { return m_pAnimation->GetCurrentSequenceHash(); }

    std::unique_ptr<hv::TileAnimData> m_pData;
    std::unique_ptr<hv::TileAnimation> m_pAnimation;
    TileAnimation3D m_Billboard;
};

TEST_F(TileAnimation3DTest, InitializeAnchorsAndFlipsTheAnimation)
{
    EXPECT_EQ(m_Billboard.GetAnimation(), m_pAnimation.get());
    EXPECT_EQ(m_pAnimation->GetAnchorHash(), hv::HashString("Origin"));
    EXPECT_TRUE(m_pAnimation->IsAnchorEnabled());
    EXPECT_TRUE(m_pAnimation->GetVFlip());
    EXPECT_FALSE(m_pAnimation->GetHFlip());
    // SetVisible writes through to the animation's own visibility flag as well as setting the
    // billboard's.
    m_Billboard.SetVisible(false);
    EXPECT_FALSE(m_pAnimation->m_bVisible);
    EXPECT_FALSE(m_Billboard.GetVisible());
    // The bounding box is empty and stays so.
    EXPECT_EQ(m_Billboard.GetBoundingVolume().m_vMin, V(9999, 9999, 9999));
    EXPECT_EQ(m_Billboard.GetBoundingVolume().m_vMax, V(-9999, -9999, -9999));
}

// Each case uses a fresh billboard on the shared animation, so the sequence played is the one this
// case chose. The name is the base, the yaw, an x, then the pitch.
TEST_F(TileAnimation3DTest, TheViewSequenceIsNamedByTheCamerasAngles)
{
    struct Case {
        char const* name;
        bool camera;
        bool tables;
        Vector3 at;
        char const* sequence;
        int32_t yaw, pitch;
    } const cases[] = {
        {"no camera", false, true, V(-100, 0, 100), "Walk0x0", 0, 0},
        {"no tables", true, false, V(-100, 0, 100), "Walk0x0", 0, 0},
        {"in front", true, true, V(0, 0, 100), "Walk0x0", 0, 0},
        {"front left", true, true, V(-100, 0, 100), "Walk_45x0", -45, 0},
        {"front right", true, true, V(100, 0, 100), "Walk45x0", 45, 0},
        {"right, from below", true, true, V(100, -57.735, 0), "Walk90x_30", 90, -30},
        {"above, in front", true, true, V(0, 57.735, 100), "Walk0x30", 0, 30},
        {"behind", true, true, V(0, 0, -100), "Walk180x0", 180, 0},
    };
    // 57.735 is 100 tan 30, so a camera at (100, -57.735, 0) sits square on to the right and 30
    // degrees below level, which gives Walk90x_30. Without a camera or without tables, both angles
    // stay 0 and Walk0x0 is played.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Camera3D camera;
        camera.SetPosition(c.at);
        TileAnimation3D billboard;
        billboard.Initialize(m_pAnimation.get());
        if (c.camera)
            billboard.SetCamera(&camera);
        if (c.tables) {
            billboard.SetYawTable(kYaw, 5);
            billboard.SetPitchTable(kPitch, 3);
        }
        billboard.SetSequence("Walk");
        EXPECT_EQ(billboard.GetYawAngle(), c.yaw);
        EXPECT_EQ(billboard.GetPitchAngle(), c.pitch);
        EXPECT_EQ(billboard.GetSequenceId(), hv::HashString(c.sequence));
        EXPECT_EQ(Playing(), hv::HashString(c.sequence));
    }
}

TEST_F(TileAnimation3DTest, ThePitchIsTheNearestEntryToTheWholeDegreeDifference)
{
    AngleTableEntry const wide[] = {{F(0), F(-45)}, {F(0), F(0)}, {F(0), F(45)}};
    AngleTableEntry const tied[] = {{F(0), F(20)}, {F(0), F(40)}};
    AngleTableEntry const far[] = {{F(0), F(2000)}};
    struct Case {
        char const* name;
        double elevation; // degrees, of the camera seen from the billboard
        AngleTableEntry const* table;
        uint32_t count;
        int32_t pitch;
    } const cases[] = {
        {"30.5 is taken as 30, nearer 45", 30.5, wide, 3, 45},
        {"-22.5 is taken as -23, nearer -45", -22.5, wide, 3, -45},
        {"the first of two as near", 30.2, tied, 2, 20},
        {"nothing within 999 degrees", 10, far, 1, 0},
    };
    // 30.5 becomes 30, which is 15 from 45 against 30 from 0. -22.5 goes down to -23, 22 from -45
    // against 23 from 0. In tied, 30 is 10 from both 20 and 40, and the first entry wins. The 2000
    // entry is 1990 away, so the pitch stays 0.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Camera3D camera;
        // In radians, this puts the camera on a circle of radius 100 in the y-z plane at that
        // elevation above the billboard at the origin.
        double const r = c.elevation * M_PI / 180.0;
        camera.SetPosition(V(0, 100 * std::sin(r), 100 * std::cos(r)));
        m_Billboard.SetCamera(&camera);
        m_Billboard.SetPitchTable(c.table, c.count);
        m_Billboard.CalculateYawAndPitch();
        EXPECT_EQ(m_Billboard.GetPitchAngle(), c.pitch);
    }
    // The camera was local to the loop; clearing the pointer keeps the fixture's billboard from
    // holding it past that.
    m_Billboard.SetCamera(nullptr);
}

TEST_F(TileAnimation3DTest, TheBillboardTurnsTowardTheCamera)
{
    Camera3D camera;
    m_Billboard.SetCamera(&camera);
    m_Billboard.SetPosition(V(10, 0, 0));
    struct Case {
        char const* name;
        Vector3 at;
        bool upright;
        double yRotation, xRotation;
    } const cases[] = {
        {"in front", V(10, 0, 100), false, 0, 0},
        {"to the right", V(110, 0, 0), false, 90, 0},
        {"behind", V(10, 0, -100), false, 180, 0},
        {"above: tipped back toward the camera", V(10, 100, 100), false, 0, 45},
        {"above but upright", V(10, 100, 100), true, 0, 0},
        {"on the billboard: the direction is +z", V(10, 0, 0), false, 180, 0},
    };
    // The z rotation is set to 7 before each computation. An upright billboard puts it back to 0
    // and drops the tilt; otherwise it is left as it was. From (10, 100, 100) the camera is 100 up
    // and 100 out, so the tilt is 45 degrees.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        camera.SetPosition(c.at);
        m_Billboard.SetUpright(c.upright);
        m_pAnimation->SetZRotation(Fixed(7));
        m_Billboard.CalculateYawAndPitch();
        // 0.05 degrees of slack allows for the fixed-point results; a camera on the billboard
        // itself gives the same 180 as one behind.
        EXPECT_NEAR(D(m_pAnimation->GetYRotation()), c.yRotation, 0.05);
        EXPECT_NEAR(D(m_pAnimation->GetXRotation()), c.xRotation, 0.05);
        EXPECT_EQ(m_pAnimation->GetZRotation(), c.upright ? Fixed(0) : Fixed(7));
    }
    m_Billboard.SetCamera(nullptr);
}

TEST_F(TileAnimation3DTest, UpdatesSwitchViewsOnlyWhenAnAngleChangesAndKeepTheFrame)
{
    Camera3D camera;
    camera.SetPosition(V(0, 0, 100));
    m_Billboard.SetCamera(&camera);
    m_Billboard.SetSequence("Walk");
    ASSERT_EQ(Playing(), hv::HashString("Walk0x0"));
    // The angles are already those of Walk0x0, so nothing changes and the call returns false.
    EXPECT_FALSE(m_Billboard.CalculateYawAndPitch());

    // A still camera does not restart the sequence: two 60 ms updates reach frame 1.
    m_Billboard.Update(60);
    m_Billboard.Update(60);
    EXPECT_EQ(m_pAnimation->GetCurrentFrame(), 1);
    camera.SetPosition(V(0, 10, 100)); // a small move within the same view
    // Update(0) recomputes the angles without moving time. (0, 10, 100) is about 5.7 degrees up,
    // taken as 5, which is nearer the 0 pitch than 30, so the view stays.
    m_Billboard.Update(0);
    EXPECT_EQ(Playing(), hv::HashString("Walk0x0"));

    // Moving round to another view plays it from the same frame number.
    camera.SetPosition(V(-100, 0, 100));
    // From (-100, 0, 100) the yaw becomes -45; the new view is played from frame 1, the frame
    // reached so far.
    m_Billboard.Update(0);
    EXPECT_EQ(Playing(), hv::HashString("Walk_45x0"));
    EXPECT_EQ(m_pAnimation->GetCurrentFrame(), 1);
    // Play starts the current view again from frame 0.
    m_Billboard.Play();
    EXPECT_EQ(Playing(), hv::HashString("Walk_45x0"));
    EXPECT_EQ(m_pAnimation->GetCurrentFrame(), 0);
    m_Billboard.SetCamera(nullptr);
}

TEST_F(TileAnimation3DTest, SetTransformableCopiesTheFacingTheAnglesAreMeasuredFrom)
{
    // Turned half round, the billboard faces -z: a camera at -z sees its front.
    TileAnimation3D turned;
    // A half turn about y makes axis 2 point along -z.
    turned.GetTransformable().SetRotation(hv::Quaternion(V(0, 1, 0), Fixed(180)));
    // The billboard copies the other transform's matrices and axes; passing null afterwards leaves
    // the copy in place.
    m_Billboard.SetTransformable(&turned.GetTransformable());
    EXPECT_EQ(m_Billboard.GetTransformable().GetObjectToWorldMatrix(),
              turned.GetTransformable().GetObjectToWorldMatrix());
    EXPECT_EQ(m_Billboard.GetTransformable().GetAxis(2), turned.GetTransformable().GetAxis(2));
    m_Billboard.SetTransformable(nullptr);
    EXPECT_EQ(m_Billboard.GetTransformable().GetAxis(2), turned.GetTransformable().GetAxis(2));

    Camera3D camera;
    // At -z the camera is in front of the turned billboard, so the yaw is 0; at +z it is behind,
    // and Update switches to Walk180x0.
    camera.SetPosition(V(0, 0, -100));
    m_Billboard.SetCamera(&camera);
    m_Billboard.SetSequence("Walk");
    EXPECT_EQ(Playing(), hv::HashString("Walk0x0"));
    camera.SetPosition(V(0, 0, 100));
    m_Billboard.Update(0);
    EXPECT_EQ(Playing(), hv::HashString("Walk180x0"));
    m_Billboard.SetCamera(nullptr);
}

// Each camera sits 100 units from the billboard at the origin and is turned to look at it, so the
// billboard lands at the screen's centre at every angle. Only the top colour tells which view's
// artwork was drawn.
TEST_F(TileAnimation3DTest, BillboardsFaceTheCameraWithTheArtworkOfTheirAngle)
{
    struct Case {
        char const* name;
        Vector3 at;
        Vector3 turnAxis;
        double turn; // degrees; the camera looks at the billboard at the origin
        Rgba top;
    } const cases[] = {
        {"in front", V(0, 0, 100), V(0, 1, 0), 0, kViews[0].top},
        {"front left", V(-70.711, 0, 70.711), V(0, 1, 0), -45, kViews[1].top},
        {"square on from the right", V(100, 0, 0), V(0, 1, 0), 90, kViews[2].top},
        {"from above", V(0, 50, 86.603), V(1, 0, 0), -30, kViews[3].top},
    };
    // (-70.711, 0, 70.711) is 100 units out at 45 degrees to the left, which gives yaw -45 and
    // Walk_45x0. (0, 50, 86.603) is 100 units out and 30 degrees up, turned -30 about x to look
    // down, which gives Walk0x30.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Camera3D camera;
        camera.SetPosition(c.at);
        camera.SetRotation(hv::Quaternion(c.turnAxis, F(c.turn)));
        m_Billboard.SetCamera(&camera);
        m_Billboard.SetSequence("Walk");
        // Update(0) picks the view for this camera without advancing the frame.
        m_Billboard.Update(0);

        // The projection and view are set as a scene would set them before Draw, with the camera's
        // view over an identity modelview.
        ClearPixelView();
        glMatrixMode(GL_PROJECTION);
        camera.ApplyProjection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.ApplyView();
        m_Billboard.Draw();
        Frame const f = ReadFrame();

        // 16 units at a distance of 100 are about 46 pixels across and 26 down either
        // way from the centre of the screen, the artwork's top half upwards.
        EXPECT_TRUE(f.RectIs(200, 114, 280, 132, c.top));
        EXPECT_TRUE(f.RectIs(200, 140, 280, 158, kGreen));
        EXPECT_EQ(f.At(240, 104), kBlack);
        EXPECT_EQ(f.At(240, 168), kBlack);
        EXPECT_EQ(f.At(190, 136), kBlack);
        EXPECT_EQ(f.At(290, 136), kBlack);
        // A stack depth of 1 after Draw shows that it pops every matrix it pushes.
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
    }
    m_Billboard.SetCamera(nullptr);
}

} // namespace
