#ifndef TESTS_FRAMEWORK_ANIMFIXTURE_H
#define TESTS_FRAMEWORK_ANIMFIXTURE_H

// One small animation written into the test's title folder and loaded, for the steps
// and listeners that drive animations. At 10 frames a second a frame lasts 100 ms:
//   "Pop"  3 frames, not looping: ended by the third update of 100 ms;
//          markers "SoundFX" 0, 7, 0 and "Arrows" 0, 2, 4
//   "Idle" 1 frame, marker "SoundFX" 5
#include <memory>
#include <vector>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/TileAnimWriter.h"

namespace animfixture {

// An animation of 8 x 8 white tiles in one layer, with no sequence yet.
inline content::TileAnimDesc WhiteTiles(uint32_t layer)
{
    content::TileAnimDesc d;
    d.tileWidth = 8;
    d.tileHeight = 8;
    d.layers.push_back({layer, 0});
    content::Image white(8, 8);
    white.Fill({255, 255, 255, 255});
    d.textureWidth = 8;
    d.textureHeight = 8;
    d.texels = content::TileAnimWriter::EncodeTexels(white, d.format);
    return d;
}

// Frames of one tile of the layer.
inline content::AnimSequence OneTileSequence(uint32_t name, uint32_t layer, int frames)
{
    content::AnimFrame frame;
    frame.blocks.push_back({layer, {{0, 0, 0, 0}}});
    return content::AnimSequence{name, std::vector<content::AnimFrame>(frames, frame), {}, {}, {}};
}

} // namespace animfixture

class AnimFixtureTest : public DeviceTest {
protected:
    static constexpr uint32_t kPop = hv::HashString("Pop");
    static constexpr uint32_t kIdle = hv::HashString("Idle");
    static constexpr uint32_t kSoundFX = hv::HashString("SoundFX");
    static constexpr uint32_t kArrows = hv::HashString("Arrows");
    static constexpr uint32_t kLayer = hv::HashString("Body");
    static constexpr uint32_t kFrameMs = 100;

    void SetUp() override
    {
        DeviceTest::SetUp();
        hv::PathRegistry::Create();
        content::AnimSequence pop = Sequence(kPop, 3);
        pop.markers.push_back({kSoundFX, {0, 7, 0}});
        pop.markers.push_back({kArrows, {0, 2, 4}});
        content::AnimSequence idle = Sequence(kIdle, 1);
        idle.markers.push_back({kSoundFX, {5}});

        content::TileAnimDesc d = animfixture::WhiteTiles(kLayer);
        d.sequences = {pop, idle};
        ASSERT_TRUE(content::TileAnimWriter::Write(TitleFolder() + "/AnimData", "Popper", d));
        // A shared texture stays in memory: nothing here draws.
        m_pData.reset(new hv::TileAnimData("Popper", false, true));
        ASSERT_TRUE(m_pData->IsLoaded());
        m_pAnim = m_pData->CreateCellAnimation();
        m_pAnim->SetFramesPerSecond(hv::Fixed(10));
        device::ClearDebugLines();
    }

    void TearDown() override
    {
        m_pAnim.reset();
        m_pData.reset();
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }

    hv::TileAnimation& Anim() { return *m_pAnim; }

    // Frames of one 8 x 8 tile of the one layer.
    static content::AnimSequence Sequence(uint32_t name, int frames)
    {
        return animfixture::OneTileSequence(name, kLayer, frames);
    }

    std::unique_ptr<hv::TileAnimData> m_pData;
    std::unique_ptr<hv::TileAnimation> m_pAnim;
};

#endif
