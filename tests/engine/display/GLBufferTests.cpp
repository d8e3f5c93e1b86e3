// GL buffer objects: the target chosen by type, bindings left as the operations say,
// the whole contents replaced by Update, and the name given back on destruction.
#include <GLES/gl.h>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/display/GLBuffer.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::GLBuffer;

// Starts at -1 so a value GL never wrote shows up as -1 and not as 0, the name that means nothing
// is bound.
GLint Binding(GLenum which)
{
    GLint name = -1;
    glGetIntegerv(which, &name);
    return name;
}

class GLBufferTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The display has to be started before any GLBuffer is made, because a buffer takes its
        // name from the current GL context.
        StartDisplay(device::Model::Tablet);
    }
};

TEST_F(GLBufferTest, OnlyTypeTwoSelectsTheElementTarget)
{
    struct Case {
        int32_t type;
        GLenum target, binding;
    } const cases[] = {
        {0, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
        {1, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
        {2, GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING},
        {3, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
        {-2, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
    };
    // Type 2 is the only code that picks the element target. Every other code in this table,
    // including 3 and -2, falls back to the array target.
    for (Case const& c : cases) {
        GLBuffer b;
        // Name 0 is also what an empty binding reads back as, so the binding checks below could
        // not tell bound from unbound with it.
        ASSERT_NE(b.GetName(), 0u);
        // The type is set after construction, so GetGLTarget and Bind must use m_iType as it is at
        // the time of the call.
        b.m_iType = c.type;
        EXPECT_EQ(b.GetGLTarget(), c.target) << c.type;
        b.Bind();
        EXPECT_EQ(Binding(c.binding), static_cast<GLint>(b.GetName())) << c.type;
        b.UnBind();
        EXPECT_EQ(Binding(c.binding), 0) << c.type;
    }
}

// Each UnBind clears only its own target, so the other target stays bound.
TEST_F(GLBufferTest, UnBindLeavesTheOtherTargetBound)
{
    GLBuffer vertices, indices;
    indices.m_iType = GLBuffer::eIndexData;
    vertices.Bind();
    indices.Bind();
    vertices.UnBind();
    EXPECT_EQ(Binding(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(Binding(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(indices.GetName()));
    vertices.Bind();
    indices.UnBind();
    EXPECT_EQ(Binding(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(vertices.GetName()));
    EXPECT_EQ(Binding(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(GLBufferTest, UpdateReplacesTheContentsAndStaysBound)
{
    GLBuffer b;
    uint8_t const first[40] = {};
    b.Update(sizeof(first), first);
    EXPECT_EQ(Binding(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(b.GetName()));
    b.UnBind();

    // Smaller the second time: the whole buffer is replaced, not its start.
    int16_t const quad[] = {10, 10, 30, 10, 10, 30, 30, 30};
    b.Update(sizeof(quad), quad);
    EXPECT_EQ(Binding(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(b.GetName()));
    GLint size = 0, usage = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    // 8 shorts make 16 bytes, less than the first 40, so the old store was replaced and not just
    // written over at its start.
    EXPECT_EQ(size, static_cast<GLint>(sizeof(quad)));
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);

    // What the buffer holds is what gets drawn.
    ClearScreenTo(0, 0, 0);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    // A null pointer here means offset 0 into the bound buffer. GL keeps that buffer for the
    // vertex array, so the UnBind below does not cut it off.
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    b.UnBind();
    // 0x10000 is 1.0 in 16.16 fixed point, so this colour is opaque red.
    glColor4x(0x10000, 0, 0, 0x10000);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    Frame const f = ReadFrame();
    EXPECT_TRUE(f.RectIs(10, 10, 30, 30, kRed));
    // The strip covers pixels 10 to 30 on both axes: 20 x 20 = 400 red pixels.
    EXPECT_EQ(f.Count(kRed), 400);
}

TEST_F(GLBufferTest, DestructionGivesTheNameBack)
{
    std::unique_ptr<GLBuffer> b(new GLBuffer());
    uint32_t const name = b->GetName();
    // "abc" and its terminator are 4 bytes. Binding the name through Update turns it into a
    // buffer, which glIsBuffer then reports.
    b->Update(4, "abc");
    EXPECT_TRUE(glIsBuffer(name));
    b.reset();
    EXPECT_FALSE(glIsBuffer(name));
}

} // namespace
