// The GL state shadow: matrices read back from GL after a sequence of changes, the stack
// operations on the shadow, and the printed flag line.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/GLState.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::Fixed;
using hv::GLState;

class GLStateTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    static void ExpectMatches(hv::StateMatrix4x4 const& shadow, GLenum which)
    {
        GLfixed gl[16];
        glGetFixedv(which, gl);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(shadow.m[i].GetRaw(), gl[i]) << "element " << i;
    }
};

TEST_F(GLStateTest, ShadowHoldsWhatGLHoldsAfterASequenceOfChanges)
{
    glTranslatex(Fixed(2).GetRaw(), Fixed(3).GetRaw(), Fixed(-4).GetRaw());
    glScalex(Fixed(2).GetRaw(), 0x8000, Fixed(1).GetRaw());
    // Only the model-view matrix on GL's stack: the shadow reads it at once.
    GLState state;
    ASSERT_EQ(state.m_ModelViewStack.size(), 1u);
    ExpectMatches(state.m_ModelViewStack.back(), GL_MODELVIEW_MATRIX);
    // Whole numbers stay whole: 1.0, 2.0 and the translation come back as GL has them.
    EXPECT_EQ(state.m_ModelViewStack.back().m[15], Fixed(1));
    EXPECT_EQ(state.m_ModelViewStack.back().m[0], Fixed(2));
    EXPECT_EQ(state.m_ModelViewStack.back().m[5], Fixed::FromRaw(0x8000));
    EXPECT_EQ(state.m_ModelViewStack.back().m[12], Fixed(2));

    // GL moves on; Update reads the top again.
    glRotatex(Fixed(90).GetRaw(), 0, 0, Fixed(1).GetRaw());
    state.Update();
    ASSERT_EQ(state.m_ModelViewStack.size(), 1u);
    ExpectMatches(state.m_ModelViewStack.back(), GL_MODELVIEW_MATRIX);

    // A projection read while the projection mode is current lands on its own stack.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, Fixed(480).GetRaw(), Fixed(272).GetRaw(), 0, 0, Fixed(-1000).GetRaw());
    state.glGetMatrixMode(GL_PROJECTION);
    EXPECT_STREQ(state.m_szMatrixMode, "GL_PROJECTION");
    state.PushMatrix(GL_PROJECTION);
    ASSERT_EQ(state.m_ProjectionStack.size(), 1u);
    ExpectMatches(state.m_ProjectionStack.back(), GL_PROJECTION_MATRIX);
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(GLStateTest, ModelViewModeTakesAnyMatrixOntoItsStack)
{
    GLState state;
    state.m_ModelViewStack.clear();
    state.glGetMatrixMode(GL_MODELVIEW);
    state.PushMatrix(GL_PROJECTION);
    EXPECT_EQ(state.m_ModelViewStack.size(), 1u);
    EXPECT_TRUE(state.m_ProjectionStack.empty());
    state.PushMatrix(0x1234); // not a matrix mode: nothing read, nothing pushed
    EXPECT_EQ(state.m_ModelViewStack.size(), 1u);
}

TEST_F(GLStateTest, ADeeperGLStackIsNotReadAtConstruction)
{
    glPushMatrix();
    GLState state;
    EXPECT_TRUE(state.m_ModelViewStack.empty());
    glPopMatrix();
}

TEST_F(GLStateTest, StackOperations)
{
    GLState state;
    state.glGetMatrixMode(GL_TEXTURE);
    state.PopMatrix(GL_TEXTURE);
    EXPECT_TRUE(state.m_TextureStack.empty());
    state.SetIdentity();
    ASSERT_EQ(state.m_TextureStack.size(), 1u);
    EXPECT_EQ(state.m_TextureStack[0].m[0], Fixed(1));
    EXPECT_EQ(state.m_TextureStack[0].m[15], Fixed(1));
    EXPECT_EQ(state.m_TextureStack[0].m[1], Fixed(0));

    // Three on the stack: the top becomes the identity, the others stay.
    hv::StateMatrix4x4 marked{};
    marked.m[3] = Fixed(7);
    state.m_TextureStack.assign(3, marked);
    state.SetIdentity();
    ASSERT_EQ(state.m_TextureStack.size(), 3u);
    EXPECT_EQ(state.m_TextureStack[1].m[3], Fixed(7));
    EXPECT_EQ(state.m_TextureStack[2].m[3], Fixed(0));
    EXPECT_EQ(state.m_TextureStack[2].m[10], Fixed(1));

    state.glGetMatrixMode(0);
    EXPECT_STREQ(state.m_szMatrixMode, "(Unknown matrix mode)");
    state.SetIdentity();
    EXPECT_EQ(state.m_TextureStack.size(), 3u);
    EXPECT_EQ(state.m_ModelViewStack.size(), 1u);
}

TEST_F(GLStateTest, FlagLineListsTheSetFlagsInOrder)
{
    GLState state;
    state.UpdateFlagString();
    EXPECT_STREQ(state.m_szFlags, "");
    state.m_bFlags[GLState::eTexture2D] = 1;
    state.m_bFlags[GLState::eDepthTest] = 1;
    state.UpdateFlagString();
    EXPECT_STREQ(state.m_szFlags, "GL_DEPTH_TEST, GL_TEXTURE_2D, ");
    std::memset(state.m_bFlags, 1, sizeof state.m_bFlags);
    state.UpdateFlagString();
    EXPECT_EQ(std::strlen(state.m_szFlags), 511u) << "cut to the line's size";
    EXPECT_EQ(std::strncmp(state.m_szFlags, "GL_ALPHA_TEST, GL_BLEND, ", 25), 0);
}

} // namespace
