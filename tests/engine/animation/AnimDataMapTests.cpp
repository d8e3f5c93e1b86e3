// The animation-data cache and the drawable base: data shared by name and loaded once,
// data entered by the caller, everything deleted once with the cache; the drawable
// defaults and the flush before a drawable that draws by itself.
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/Animation.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using animtest::QuadFrames;

// Uses AnimTest's fixture, so the display, the path registry and cleared debug lines are ready,
// and Write puts files in the title's animation folder.
class AnimDataMapTest : public AnimTest {};

TEST_F(AnimDataMapTest, DataIsSharedByNameAndLoadedOnce)
{
    Write("Cat", QuadFrames(22, 2));
    Write("Dog", QuadFrames(40, 0));
    hv::AnimDataMap map;
    // The first GetAnimData for a name loads its files, and the second returns the same pointer;
    // the log shows one animation load and one texture load.
    hv::TileAnimData* cat = map.GetAnimData("Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->IsLoaded());
    EXPECT_EQ(map.GetAnimData("Cat"), cat);
    EXPECT_EQ(Logged("Load animation: Cat"), 1);
    EXPECT_EQ(Logged("Load texture: Cat"), 1);
    hv::TileAnimData* dog = map.GetAnimData("Dog");
    EXPECT_NE(dog, cat);
    EXPECT_EQ(map.GetCount(), 2u);

    // A name with no files is cached as an empty animation, not asked for again.
    hv::TileAnimData* none = map.GetAnimData("Ghost");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsLoaded());
    EXPECT_EQ(map.GetAnimData("Ghost"), none);
    EXPECT_EQ(Logged("Load animation: Ghost"), 1);
}

TEST_F(AnimDataMapTest, EnteredDataIsTakenOnlyUnderANewName)
{
    Write("Cat", QuadFrames(22, 2));
    hv::AnimDataMap map;
    hv::TileAnimData* cached = map.GetAnimData("Cat");

    std::unique_ptr<hv::TileAnimData> mine(new hv::TileAnimData("Cat", false, true));
    // A name that is already cached refuses the caller's data: SetAnimData returns false and
    // leaves the unique_ptr holding it.
    EXPECT_FALSE(map.SetAnimData("Cat", mine));
    EXPECT_NE(mine, nullptr) << "still the caller's";
    EXPECT_EQ(map.GetAnimData("Cat"), cached);

    hv::TileAnimData* raw = mine.get();
    // Under a new name the map takes ownership and empties the caller's pointer. The later lookup
    // returns that data with no load line, checked against debug lines cleared just before.
    EXPECT_TRUE(map.SetAnimData("Kitten", mine));
    EXPECT_EQ(mine, nullptr);
    device::ClearDebugLines();
    EXPECT_EQ(map.GetAnimData("Kitten"), raw);
    EXPECT_EQ(Logged("Load animation"), 0);

    std::unique_ptr<hv::TileAnimData> nothing;
    // An empty pointer is refused, so the count stays at Cat and Kitten.
    EXPECT_FALSE(map.SetAnimData("Empty", nothing));
    EXPECT_EQ(map.GetCount(), 2u);
}

// Data that counts its deletions.
int g_deleted = 0;
// Each destruction bumps g_deleted, counting how often the map deletes its entries; the data names
// the Cat files the test writes.
struct CountedData : hv::TileAnimData {
    explicit CountedData(char const* name) : hv::TileAnimData(name, false, false) {}
    ~CountedData() override { ++g_deleted; }
};

TEST_F(AnimDataMapTest, DestroyingTheCacheDeletesEachDataOnce)
{
    Write("Cat", QuadFrames(22, 2));
    g_deleted = 0;
    GLuint texture = 0;
    {
        hv::AnimDataMap map;
        for (char const* name : {"A", "B", "C"}) {
            std::unique_ptr<hv::TileAnimData> d(new CountedData("Cat"));
            // Only the last entry's texture id is kept; once the map is gone, that id must no
            // longer be a GL texture.
            texture = d->GetTexture().GetTextureId();
            ASSERT_TRUE(map.SetAnimData(name, d));
        }
        EXPECT_EQ(g_deleted, 0);
    }
    EXPECT_EQ(g_deleted, 3);
    EXPECT_FALSE(glIsTexture(texture)) << "the data's texture goes with it";
}

// A drawable that draws by itself, noting what was pending when it drew.
struct SelfDrawn : hv::Animation {
    // buffer is the batch the test hands to DrawBuffered. Draw records the pending vertex count
    // and the number of draw calls made so far, so the test can see that the flush came first.
    hv::RenderBuffer2D* buffer = nullptr;
    int pendingAtDraw = -1;
    size_t drawsBefore = 0;
    void Update(uint32_t) override {}
    void Draw() override
    {
        pendingAtDraw = static_cast<int>(buffer->GetVertexCount());
        drawsBefore = GLCalls().drawArrays.size();
    }
};

// The base drawable starts visible at the origin, reports itself on screen for any rectangle and
// is hit by no point; unloading with nothing loaded must not fail.
TEST_F(AnimDataMapTest, DrawableDefaults)
{
    SelfDrawn a;
    EXPECT_TRUE(a.m_bVisible);
    EXPECT_EQ(a.m_Position, hv::Vector3());
    a.SetVisible(false);
    EXPECT_FALSE(a.m_bVisible);
    for (hv::Rectangle const& r : {hv::Rectangle(), hv::Rectangle(hv::Fixed(-500), hv::Fixed(-500), hv::Fixed(-400), hv::Fixed(-400))})
        EXPECT_TRUE(a.IsOnScreen(r));
    for (hv::Vector2 const& p : {hv::Vector2(), hv::Vector2(hv::Fixed(3), hv::Fixed(4))}) {
        EXPECT_FALSE(a.HitTest(p));
        EXPECT_FALSE(a.HitTestBounds(p));
    }
    a.UnloadOffscreenResources();
}

TEST_F(AnimDataMapTest, DrawingBufferedByItselfFlushesThePendingBatchFirst)
{
    hv::GLTexture t(hv::TextureFormat::eRGBA);
    t.Allocate();
    hv::RenderBuffer2D buffer;
    buffer.SetTexture(&t);
    // One quad of zeroed vertices is pending before the draw; GL call counts are reset after it,
    // so only the flush is counted.
    hv::RenderBuffer2D::Vertex const v{};
    buffer.AddQuad(v, v, v, v);
    ResetGLCalls();

    SelfDrawn a;
    a.buffer = &buffer;
    // DrawBuffered flushes the pending quad as one draw call and then calls Draw, which sees zero
    // vertices pending.
    a.DrawBuffered(buffer);
    EXPECT_EQ(a.pendingAtDraw, 0);
    EXPECT_EQ(a.drawsBefore, 1u);
}

} // namespace
