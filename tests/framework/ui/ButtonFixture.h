#ifndef TESTS_FRAMEWORK_APP_BUTTONFIXTURE_H
#define TESTS_FRAMEWORK_APP_BUTTONFIXTURE_H

// Button art written into the test's title folder, on the headless display, with the
// input service for menus. Every button animation has the six state sequences, two
// frames each, an "Origin" point at (4, 4) and a "Hotspot0" rectangle (0, 0)-(20, 10),
// so a button placed at P hits on [P.x - 4, P.x + 16] x [P.y - 4, P.y + 6]:
//   "Btn"   bounds = hotspot
//   "Wide"  hotspot (0, 0)-(40, 10) but bounds only (0, 0)-(20, 10): the right half of
//           its hotspot lies outside every animation's bounds
//   "Back"  a 100 x 100 background with sequence "Idle" (bounds (0, 0)-(100, 100))
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/TileAnimWriter.h"

class ButtonArtTest : public DisplayTest {
protected:
    static constexpr char const* kStates[] = {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"};
    static constexpr uint32_t kLayer = hv::HashString("Body");

    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        hv::PathRegistry::Create();
        hv::Input::Create(1);
        std::vector<std::string> states(std::begin(kStates), std::end(kStates));
        WriteArt("Btn", states, {0, 0, 20, 10}, {0, 0, 20, 10});
        WriteArt("Wide", states, {0, 0, 40, 10}, {0, 0, 20, 10});
        WriteArt("Back", {"Idle"}, {0, 0, 0, 0}, {0, 0, 100, 100});
        m_pBtn = Load("Btn");
        m_pWide = Load("Wide");
        device::ClearDebugLines();
    }

    void TearDown() override
    {
        m_pWide.reset();
        m_pBtn.reset();
        hv::Input::Destroy();
        hv::PathRegistry::Destroy();
        DisplayTest::TearDown();
    }

    void WriteArt(char const* name, std::vector<std::string> const& sequences, content::AnimRect hotspot,
                  content::AnimRect bounds) const
    {
        content::TileAnimDesc d;
        d.tileWidth = 8;
        d.tileHeight = 8;
        d.layers.push_back({kLayer, 0});
        content::Image white(8, 8);
        white.Fill({255, 255, 255, 255});
        d.textureWidth = 8;
        d.textureHeight = 8;
        d.texels = content::TileAnimWriter::EncodeTexels(white, d.format);
        content::AnimFrame frame;
        frame.blocks.push_back({kLayer, {{0, 0, 0, 0}}});
        for (std::string const& s : sequences) {
            content::AnimSequence seq{hv::HashString(s.c_str()), std::vector<content::AnimFrame>(2, frame), {}, {}, {}};
            seq.points.push_back({hv::HashString("Origin"), {{4, 4}, {4, 4}}});
            seq.rects.push_back({hv::HashString("Hotspot0"), {hotspot, hotspot}});
            seq.rects.push_back({hv::TileAnimation::DefaultBoundsRect, {bounds, bounds}});
            d.sequences.push_back(seq);
        }
        ASSERT_TRUE(content::TileAnimWriter::Write(TitleFolder() + "/AnimData", name, d));
    }

    // Kept in memory: nothing here needs the texture on the GPU.
    std::unique_ptr<hv::TileAnimData> Load(char const* name) const
    {
        std::unique_ptr<hv::TileAnimData> data(new hv::TileAnimData(name, false, true));
        EXPECT_TRUE(data->IsLoaded()) << name;
        return data;
    }

    static hv::Controller& Pad() { return *hv::Input::s_pInput->GetController(0); }
    static hv::Vector2 Pt(int x, int y) { return hv::Vector2(hv::Fixed(x), hv::Fixed(y)); }
    static hv::Vector3 Pos(int x, int y, int z = 0) { return hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed(z)); }
    static uint32_t SequenceOf(hv::TileAnimation* anim) { return anim->GetCurrentSequenceHash(); }

    std::unique_ptr<hv::TileAnimData> m_pBtn;
    std::unique_ptr<hv::TileAnimData> m_pWide;
};

#endif
