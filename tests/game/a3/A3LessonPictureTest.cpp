// What a child sees when the first visit's lesson waits for the charm to be tapped, on
// the placeholder title: the charm is a labelled box, whole on the screen of each model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/game/a3/A3SceneTestAccess.h"
#include "src/common/activity/minigames/a3/A3QuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/game/a3/A3Fixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

class A3LessonPictureTest : public A3SceneTest {
protected:
    typedef hvfw::QuestionManager QuestionManager;

    // Frames of 100 ms until done.
    template <class F>
    bool FramesUntil(F done, int frames = 300)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Frame(0, 100);
        return done();
    }
};

TEST_F(A3LessonPictureTest, TheCharmTheLessonWaitsForIsALabelledBoxInView)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        Enter(model);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        Save().Set(game::GameSaveData::kA3ShowHowToPlay, 1);
        hv::Settings::s_pSettings->SetU32Value("A3_Level", 1);
        JumpTo(game::SceneIds::eActivity3);
        auto* s = dynamic_cast<game::A3Scene*>(Scenes()->GetScene());
        ASSERT_NE(s, nullptr);
        game::A3QuestionManager& qm = Inside(*s).m_questionManager;

        // The lesson's plank, dragged into its pit as it asks.
        ASSERT_TRUE(FramesUntil(
            [&] { return Inside(*s).m_pHudPlanks[3]->GetCurrentSequenceHash() == hv::HashString("Plank3_Highlight"); }));
        Frame();
        Draw();
        qm.StylusDown(Inside(*s).m_pHudPlanks[3]->GetPosition().xy());
        qm.StylusUp(Inside(*s).m_pPits[0]->m_pNode->m_Position.xy());
        ASSERT_TRUE(qm.m_bUserInputPlank);

        // Then it asks for the charm, and waits.
        game::A3Charm* charm = Inside(*s).m_pCharms[1];
        ASSERT_TRUE(FramesUntil([&] { return charm->m_eState == game::CharmState::eTutorial; }));
        // Its start delay runs out first (it counts only while the charm is on), then it fades in.
        ASSERT_TRUE(FramesUntil([&] { return charm->m_pAnimation->GetAlpha() == hv::Fixed(1); }, 30));
        for (int i = 0; i < 10; ++i)
            Frame(0, 100);
        ASSERT_FALSE(qm.m_bUserInputCharm);
        ASSERT_EQ(qm.GetState(), QuestionManager::ePlayHint);

        Draw();
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(device::ReadPixels(rgba, width, height));
        // The charm in the model's pixels: the handheld shows the layout's middle.
        hv::Vector2 const at = charm->m_pAnimation->GetPosition().xy();
        int const dx = (480 - width) / 2, dy = (272 - height) / 2;
        int const cx = at.x.ToInt() - dx, cy = at.y.ToInt() - dy;
        content::Colour const fill = content::PlaceholderAnim::NameColour("A3_Charm");
        content::Colour const ink = content::PlaceholderAnim::InkColour(fill);
        auto same = [](uint8_t const* p, content::Colour c) {
            int const want[3] = {c.r | c.r >> 5, c.g | c.g >> 5, c.b | c.b >> 5};
            for (int k = 0; k < 3; ++k)
                if (p[k] < want[k] - 8 || p[k] > want[k] + 8)
                    return false;
            return true;
        };
        auto pixel = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
        // The box is where its fill shows near the charm's place; its labels are the ink inside.
        int fills = 0, inks = 0, left = width, right = -1, top = height, bottom = -1;
        for (int y = std::max(cy - 40, 0); y <= std::min(cy + 40, height - 1); ++y) {
            for (int x = std::max(cx - 40, 0); x <= std::min(cx + 40, width - 1); ++x) {
                if (!same(pixel(x, y), fill))
                    continue;
                ++fills;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                inks += same(pixel(x, y), ink) ? 1 : 0;
        EXPECT_GT(fills, 900) << "the charm's box";
        EXPECT_GT(inks, 100) << "its labels";
        // Whole on the screen, not at its edge.
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, width - 1);
        EXPECT_LT(bottom, height - 1);
    }
}

} // namespace
