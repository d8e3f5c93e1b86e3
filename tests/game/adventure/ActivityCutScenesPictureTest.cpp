// The activities' introductions and endings on the placeholder title, drawn on both
// models while they play: none of their frames may be one flat colour, nor show the blank
// red of a missing picture; each shows its whole cast (every figure a box in its own
// animation's colour, read off the screen), and the cast moves from the first look to the
// last.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "framework/app/NisScene.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScreenLook.h"

namespace {

class ActivityCutScenesPictureTest : public SceneHarness {
protected:
    // The cut-scene's animation while scene id is current and plays sequence; null else.
    static hvfw::NisScene* Playing(uint32_t id, uint32_t sequence)
    {
        auto* nis = dynamic_cast<hvfw::NisScene*>(Scenes()->GetScene());
        if (nis == nullptr || Scenes()->GetSceneId() != id || nis->GetAnimation() == nullptr ||
            nis->GetAnimation()->GetCurrentSequenceHash() != sequence)
            return nullptr;
        return nis;
    }

    // The frame drawn and looked at, with each of its cast on show; the pixels kept in shown.
    void Look(std::string const& where, std::vector<char const*> const& cast, std::vector<uint8_t>& shown)
    {
        Draw();
        testsupport::ScreenLook const seen = testsupport::LookAtScreen();
        EXPECT_LT(seen.flat, 0.5) << where << ": mostly one flat colour";
        EXPECT_EQ(seen.blank, 0.0) << where << ": a picture is missing";
        int width = 0, height = 0;
        EXPECT_TRUE(device::ReadPixels(shown, width, height));
        for (char const* figure : cast)
            EXPECT_GE(FillPixels(shown, figure), kFigurePixels) << where << ": " << figure << " not on show";
    }

    // The least of its fill a figure shows: its boxes are 40 x 32 or larger, with a border
    // and a label inside.
    static constexpr int kFigurePixels = 400;

    // Pixels in the animation's fill colour (within the rounding of a drawn texel).
    static int FillPixels(std::vector<uint8_t> const& rgba, char const* animation)
    {
        uint32_t const rgb = testsupport::FillRgb(animation);
        int const want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            bool near = true;
            for (int k = 0; k < 3; ++k)
                near = near && rgba[i + k] >= want[k] - 8 && rgba[i + k] <= want[k] + 8;
            n += near ? 1 : 0;
        }
        return n;
    }
};

struct CutScene {
    uint32_t id;
    char const* name;
    char const* sequence;
    // Its figures, by the animation each box is named and coloured after.
    std::vector<char const*> cast;
};

const CutScene kIntros[] = {
    {game::SceneIds::eIntroA1, "riding intro", "Idle", {"TamsraWalk", "A1_Bear", "A1_Obstacle", "Grumvald", "A2_Wisps"}},
    {game::SceneIds::eIntroA2, "archery intro", "Idle",
     {"A2_TamsraCloak", "A2_Bow", "A2_Arrow", "A2_Target", "A2_Wisps"}},
    {game::SceneIds::eIntroA3, "path-building intro", "Idle", {"A3_Triplet", "A3_Planks", "A3_Charm", "TamsraWalk"}},
    {game::SceneIds::eIntroA4, "diagrams intro", "Idle",
     {"TamsraWalk", "A4_Frog", "A4_Slot", "A4_Frog_Tails", "A4_Sparkle"}},
};
// The endings share one animation, a sequence each.
const CutScene kEndings[] = {
    {game::SceneIds::eOutroA1, "riding ending", "A1_Outro1", {"A1_Bear", "TamsraWalk", "A2_Charms"}},
    {game::SceneIds::eOutroA2, "archery ending", "A2_Outro1", {"A2_TamsraCloak", "A2_Target", "A2_Arrow", "A2_Wisps"}},
    {game::SceneIds::eOutroA3, "path-building ending", "A3_Outro1", {"A3_Triplet", "A3_Charm", "TamsraWalk"}},
    {game::SceneIds::eOutroA4, "diagrams ending", "A4_Outro1", {"TamsraWalk", "A4_Frog", "A4_Frog_Tails", "A4_Sparkle"}},
};

struct ModelCase {
    device::Model model;
    char const* name;
};
const ModelCase kModels[] = {{device::Model::Tablet, "tablet"}, {device::Model::Handheld, "handheld"}};

// An introduction plays its "Idle" over its clips: looked at every quarter second for two.
TEST_F(ActivityCutScenesPictureTest, EveryIntroductionShowsItsCastOnBothModels)
{
    for (ModelCase const& m : kModels) {
        Enter(m.model);
        for (CutScene const& c : kIntros) {
            std::string const where = std::string(m.name) + " " + c.name;
            JumpTo(c.id);
            std::vector<uint8_t> first, last;
            for (int look = 0; look < 8; ++look) {
                ASSERT_NE(Playing(c.id, hv::HashString(c.sequence)), nullptr) << where << " look " << look;
                Look(where + " look " + std::to_string(look), c.cast, look == 0 ? first : last);
                Frames(250 / static_cast<int>(kFrameMs));
            }
            EXPECT_NE(first, last) << where << ": nothing moves";
        }
        Leave();
    }
}

// An ending completes as soon as its sequence starts, which plays on while the scene
// change goes: looked at in each frame of that.
TEST_F(ActivityCutScenesPictureTest, EveryEndingShowsItsCastOnBothModels)
{
    for (ModelCase const& m : kModels) {
        for (CutScene const& c : kEndings) {
            std::string const where = std::string(m.name) + " " + c.name;
            // Afresh for each: nothing left of a scene change before it.
            Enter(m.model);
            Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(c.id));
            ASSERT_TRUE(Scenes()->CreateCurrScene()) << where;
            uint32_t const sequence = hv::HashString(c.sequence);
            for (int i = 0; i < 30 && Playing(c.id, sequence) == nullptr; ++i)
                Frame();
            std::vector<uint8_t> first, last;
            int looks = 0;
            for (; looks < 6 && Playing(c.id, sequence) != nullptr; ++looks) {
                Look(where + " look " + std::to_string(looks), c.cast, looks == 0 ? first : last);
                Frames(2);
            }
            ASSERT_GE(looks, 2) << where << ": its sequence never showed";
            EXPECT_NE(first, last) << where << ": nothing moves";
            Leave();
        }
    }
}

} // namespace
