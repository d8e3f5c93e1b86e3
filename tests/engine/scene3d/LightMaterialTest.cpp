// Lights and material instances on the headless GL display: what reaches GL state,
// which record is current, which texture a batch holds and its draw priority.
#include <GLES/gl.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/core/PathRegistry.h"
#include "engine/scene3d/DirectionalLight.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/PointLight.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/support/content/TextureFileWriter.h"

namespace {

using hv::Fixed;
using hv::Material;
using hv::MaterialInstance;

class LightMaterialTest : public Scene3dDisplayTest
{
protected:
    // The base display is brought up before the path registry is created and taken down only after
    // the registry is destroyed, so the registry's lifetime sits inside the display's.
    void SetUp() override
    {
        Scene3dDisplayTest::SetUp();
        hv::PathRegistry::Create();
    }
    void TearDown() override
    {
        hv::PathRegistry::Destroy();
        Scene3dDisplayTest::TearDown();
    }

    // A material record naming a texture written into the title's texture folder.
    Material Textured(char const* texture, uint32_t side)
    {
        // Value-initialisation zeroes the whole record, so the copied name keeps a terminating
        // zero: std::string::copy writes at most size minus one characters and never adds one
        // itself.
        Material m{};
        std::string(texture).copy(m.m_acTexture, sizeof m.m_acTexture - 1);
        // A side of zero names a texture but writes no file, which the missing-name test below
        // relies on.
        if (side != 0)
            content::WriteTextureFile(TitleFolder() + "/Textures/" + texture + ".tex",
                                      content::CheckerTexture(side, side, 0xff0000ffu, 0x0000ffffu));
        return m;
    }

    static std::array<GLfixed, 4> LightParam(GLenum light, GLenum which)
    {
        // Prefilled with -1 so that a query which writes nothing shows up as a mismatch instead of
        // passing as zeros.
        std::array<GLfixed, 4> v{{-1, -1, -1, -1}};
        glGetLightxv(light, which, v.data());
        return v;
    }
};

using Quad = std::array<GLfixed, 4>;

TEST_F(LightMaterialTest, LightsPushTheirColoursAndPlace)
{
    hv::Light light(2);
    EXPECT_EQ(light.GetId(), 2u);
    EXPECT_EQ(light.m_uLightName, static_cast<uint32_t>(GL_LIGHT2));
    // Raw 6553 is the default ambient red, just under 0.1 in 16.16; the untouched diffuse channels
    // read back as 1.0 below.
    EXPECT_EQ(light.m_afAmbient[0].GetRaw(), 6553);
    light.m_afDiffuse[1] = Fixed(0.5);
    light.Apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    // Ambient alpha comes back as 1.0 while its colour channels keep the default, and specular is
    // all zero, so Apply pushes all three colour arrays and enables the light.
    EXPECT_EQ(LightParam(GL_LIGHT2, GL_AMBIENT), (Quad{6553, 6553, 6553, 0x10000}));
    EXPECT_EQ(LightParam(GL_LIGHT2, GL_DIFFUSE), (Quad{0x10000, 0x8000, 0x10000, 0x10000}));
    EXPECT_EQ(LightParam(GL_LIGHT2, GL_SPECULAR), (Quad{0, 0, 0, 0}));

    hv::DirectionalLight sun(0);
    sun.m_afDirection[1] = Fixed(1);
    sun.Apply();
    // A directional light's position goes out with w = 0 and a point light's with w = 1;
    // coordinates are raw 16.16, so 3.0 reads back as 3 << 16.
    EXPECT_EQ(LightParam(GL_LIGHT0, GL_POSITION), (Quad{0, 0x10000, 0, 0}));
    hv::PointLight lamp(1);
    lamp.m_afPosition[0] = Fixed(3);
    lamp.Apply();
    EXPECT_EQ(LightParam(GL_LIGHT1, GL_POSITION), (Quad{3 << 16, 0, 0, 0x10000}));
}

TEST_F(LightMaterialTest, DisabledLightsOnlySwitchOff)
{
    hv::PointLight lamp(3);
    lamp.m_afPosition[2] = Fixed(7);
    lamp.Apply();
    ASSERT_TRUE(glIsEnabled(GL_LIGHT3));
    // Once disabled, Apply only switches GL_LIGHT3 off: the new position 9 and ambient 1.0 are not
    // pushed, so the values from the first Apply remain in GL.
    lamp.m_bEnabled = false;
    lamp.m_afPosition[2] = Fixed(9);
    lamp.m_afAmbient[0] = Fixed(1);
    lamp.Apply();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
    EXPECT_EQ(LightParam(GL_LIGHT3, GL_POSITION)[2], 7 << 16);
    EXPECT_EQ(LightParam(GL_LIGHT3, GL_AMBIENT)[0], 6553);
}

TEST_F(LightMaterialTest, ApplySetsTheCurrentMaterialsColours)
{
    Material m{};
    for (int i = 0; i < 4; ++i) {
        m.m_afAmbient[i] = Fixed(0.25);
        m.m_afDiffuse[i] = Fixed(0.5);
        m.m_afSpecular[i] = Fixed(0.75);
        m.m_afEmission[i] = Fixed(0.125);
    }
    MaterialInstance batch;
    // An empty batch has no current record, so Apply has to return without touching GL.
    batch.Apply(); // no material: nothing, and no crash
    batch.AddMaterial(&m);
    batch.Apply();
    Quad v{};
    // Every component reads back as the record's value (0.5 is 0x8000, 0.125 is 0x2000), and the
    // back face receives the same values as the front.
    glGetMaterialxv(GL_FRONT, GL_DIFFUSE, v.data());
    EXPECT_EQ(v, (Quad{0x8000, 0x8000, 0x8000, 0x8000}));
    glGetMaterialxv(GL_BACK, GL_EMISSION, v.data());
    EXPECT_EQ(v, (Quad{0x2000, 0x2000, 0x2000, 0x2000}));
    // No shininess was set on this record, yet 8.0 is expected after Apply.
    glGetMaterialxv(GL_FRONT, GL_SHININESS, v.data());
    EXPECT_EQ(v[0], 8 << 16);
    // The current colour's red follows the diffuse red of 0.5.
    glGetFixedv(GL_CURRENT_COLOR, v.data());
    EXPECT_EQ(v[0], 0x8000);
}

TEST_F(LightMaterialTest, RecordsAreCountedAndTheFirstStaysCurrent)
{
    Material a = Textured("A", 4), b = Textured("B", 2);
    MaterialInstance batch;
    // Removing a record that was never added reports false, the same answer given when the last
    // record goes.
    EXPECT_FALSE(batch.RemoveMaterial(&a)); // never added
    batch.AddMaterial(&a);
    // A second add of the same record raises its reference count instead of adding an entry; the
    // texture comes only from the first record, so b's 2x2 file is not loaded.
    batch.AddMaterial(&a);
    batch.AddMaterial(&b); // brings no texture
    EXPECT_EQ(batch.GetCurrentMaterial(), &a);
    EXPECT_EQ(batch.GetTexture().GetWidth(), 4);

    // true means records remain; a was counted twice, so this removal only lowers its count to 1
    // and a stays current.
    EXPECT_TRUE(batch.RemoveMaterial(&a));
    EXPECT_EQ(batch.GetCurrentMaterial(), &a);
    EXPECT_EQ(batch.GetMaterials().front().m_uRefCount, 1u);
    // The current record goes: the next becomes current, the texture stays.
    EXPECT_TRUE(batch.RemoveMaterial(&a));
    EXPECT_EQ(batch.GetCurrentMaterial(), &b);
    EXPECT_EQ(batch.GetTexture().GetWidth(), 4);
    // The last goes: the texture is freed and the owner is told to drop the batch.
    EXPECT_FALSE(batch.RemoveMaterial(&b));
    EXPECT_EQ(batch.GetCurrentMaterial(), nullptr);
    EXPECT_EQ(batch.GetTexture().GetTextureId(), 0u);
    // A later first record brings its own texture again.
    batch.AddMaterial(&b);
    EXPECT_EQ(batch.GetTexture().GetWidth(), 2);
}

TEST_F(LightMaterialTest, TextureNamesThatAreMissingOrLeaveTheFolderLoadNothing)
{
    content::WriteTextureFile(Root() + "/Outside.tex", content::CheckerTexture(2, 2, 0, 0));
    // A missing name, a parent-relative path and an absolute path must all load no texture, while
    // the record is still added and becomes current; Outside.tex exists at the root, so the
    // relative name would reach a real file if it were allowed out of the folder.
    for (char const* name : {"Missing", "../Outside", "/etc/passwd"}) {
        Material m = Textured(name, 0);
        MaterialInstance batch;
        batch.AddMaterial(&m);
        EXPECT_EQ(batch.GetTexture().GetTextureId(), 0u) << name;
        EXPECT_EQ(batch.GetCurrentMaterial(), &m);
    }
}

TEST_F(LightMaterialTest, PriorityOrdersOpaqueDecalsFirstAndUndepthedLast)
{
    // The expected values fit 1, plus 2 when not a decal, plus 4 when blended, plus 8 when depth
    // writes are off: {1, 0, 1} gives 1 + 2 + 4 + 8 = 15.
    struct Case {
        uint8_t blend, decal, noDepth;
        uint32_t priority;
    } const cases[] = {
        {0, 1, 0, 1}, {0, 0, 0, 3}, {1, 1, 0, 5}, {1, 0, 0, 7}, {0, 1, 1, 9}, {1, 0, 1, 15},
    };
    MaterialInstance empty;
    // With no record there is nothing to rank, so the priority is 0.
    EXPECT_EQ(empty.GetPriority(), 0u);
    for (Case const& c : cases) {
        Material m{};
        m.m_uAlphaBlend = c.blend;
        m.m_uDecal = c.decal;
        m.m_uNoDepthWrite = c.noDepth;
        MaterialInstance batch;
        batch.AddMaterial(&m);
        EXPECT_EQ(batch.GetPriority(), c.priority) << int(c.blend) << int(c.decal) << int(c.noDepth);
    }
}

} // namespace
