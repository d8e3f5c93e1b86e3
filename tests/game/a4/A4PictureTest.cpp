// What a child sees of a diagram on the placeholder title: each label's name stands on
// the place it belongs to, seen through that place's slot, and on no other place; and
// each slot's header names that label.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/a4/A4SceneTestAccess.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/game/a4/A4Fixture.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/mktitle/DiagramsArt.h"

namespace {

using game::A4Scene;

// The name line's band: as wide as a label's text can be, one glyph high.
const int kNameHalfWidth = 29, kNameRows = 5;
// A label's name line lies this far below its top edge; a label is 32 high.
const int kLabelNameTop = 4, kLabelHalfHeight = 16;

class A4PictureTest : public A4SceneTest {
protected:
    void TearDown() override
    {
        device::SetLocale("en-us");
        A4SceneTest::TearDown();
    }

    // The scene as the title makes it, at the first question, drawn.
    A4Scene* Showing(uint32_t object, uint32_t level)
    {
        Save().Set(GameSaveData::kA4ShowHowToPlay, 0);
        Save().Set(GameSaveData::kA4RequestedObject, object);
        hv::Settings::s_pSettings->SetU32Value("A4_Level", level);
        JumpTo(game::SceneIds::eActivity4);
        auto* s = dynamic_cast<A4Scene*>(Scenes()->GetScene());
        if (s == nullptr)
            return nullptr;
        for (int i = 0; i < 300 && Inside(*s).m_questionManager.GetState() != QuestionManager::eWaitForAnswer; ++i)
            Frame();
        EXPECT_EQ(Inside(*s).m_questionManager.GetState(), QuestionManager::eWaitForAnswer);
        Draw();
        EXPECT_TRUE(device::ReadPixels(m_rgba, m_width, m_height));
        return s;
    }

    // Which pixels of the band at (cx, top) show the animation's ink.
    std::vector<bool> Band(int cx, int top, char const* animation) const
    {
        content::Colour const ink =
            content::PlaceholderAnim::InkColour(content::PlaceholderAnim::NameColour(animation));
        std::vector<bool> mask;
        for (int y = top; y < top + kNameRows; ++y) {
            for (int x = cx - kNameHalfWidth; x <= cx + kNameHalfWidth; ++x) {
                bool shows = x >= 0 && y >= 0 && x < m_width && y < m_height;
                if (shows) {
                    uint8_t const* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
                    shows = p[0] == ink.r && p[1] == ink.g && p[2] == ink.b;
                }
                mask.push_back(shows);
            }
        }
        return mask;
    }
    // Whether some line of the header of the slot at (x, y) reads as the label's name.
    bool HeaderReads(int x, int y, std::vector<bool> const& name) const
    {
        typedef mktitle::DiagramLayout L;
        int const window = y - L::kSlotOriginY;
        for (int top = window + L::kHeaderTop; top <= window + L::kHeaderBottom - kNameRows; ++top)
            if (Band(x, top, "A4_Slot") == name)
                return true;
        return false;
    }
    // The name line of each label, where it waits to be dragged.
    std::vector<std::vector<bool>> LabelNames(A4Scene& s, std::string const& tails) const
    {
        std::vector<std::vector<bool>> names;
        for (uint32_t k = 0; k < Inside(s).m_tailCount; ++k) {
            hv::Vector2 const at = Inside(s).m_pTails[k]->GetPosition().xy();
            names.push_back(Band(at.x.ToInt(), at.y.ToInt() - kLabelHalfHeight + kLabelNameTop, tails.c_str()));
        }
        return names;
    }
    // Whether some line of the place around (x, y) reads as the label's name.
    bool PlaceReads(int x, int y, char const* picture, std::vector<bool> const& name) const
    {
        for (int top = y - kLabelHalfHeight; top <= y + kLabelHalfHeight - kNameRows; ++top)
            if (Band(x, top, picture) == name)
                return true;
        return false;
    }

    std::vector<uint8_t> m_rgba;
    int m_width = 0, m_height = 0;
};

struct PictureCase {
    char const* object;
    uint32_t id, level;
    char const* locale;
};
const PictureCase kPictureCases[] = {
    {"Garlic", 6, 1, "en-us"},      // labels
    {"Frog", 27, 2, "en-us"},       // pictures, four of them
    {"Ladybug", 31, 1, "en-gb"},    // a British label where the place names both
    {"WaterCycle", 32, 1, "en-us"}, // labels on a cycle
};

TEST_F(A4PictureTest, EveryLabelNamesItsOwnPlaceAndNoOther)
{
    for (PictureCase const& c : kPictureCases) {
        SCOPED_TRACE(c.object);
        device::SetLocale(c.locale);
        A4Scene* s = Showing(c.id, c.level);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(Inside(*s).m_tailCount, 2u);
        std::string const picture = std::string("A4_") + c.object;
        std::string const tails = picture + "_Tails";
        std::vector<std::vector<bool>> const names = LabelNames(*s, tails);
        for (uint32_t k = 0; k < names.size(); ++k) {
            size_t ink = 0;
            for (bool b : names[k])
                ink += b ? 1 : 0;
            EXPECT_GT(ink, 20u) << "label " << k << " shows no name";
        }
        for (uint32_t k = 0; k < Inside(*s).m_tailCount; ++k) {
            for (uint32_t p = 0; p < Inside(*s).m_tailCount; ++p) {
                hv::Vector3 const place = s->GetTailPlace(static_cast<Tail>(p));
                EXPECT_EQ(PlaceReads(place.x.ToInt(), place.y.ToInt(), picture.c_str(), names[k]), k == p)
                    << "label " << k << ", place " << p;
            }
        }
    }
}

// The slots all play the same frame: what heads each is the name of the label that
// belongs there, and no other slot's.
TEST_F(A4PictureTest, EverySlotIsHeadedByItsOwnLabelsName)
{
    for (PictureCase const& c : kPictureCases) {
        SCOPED_TRACE(c.object);
        device::SetLocale(c.locale);
        A4Scene* s = Showing(c.id, c.level);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(Inside(*s).m_tailCount, 2u);
        std::vector<std::vector<bool>> const names = LabelNames(*s, std::string("A4_") + c.object + "_Tails");
        for (uint32_t p = 0; p < Inside(*s).m_tailCount; ++p) {
            ASSERT_TRUE(Inside(*s).m_pSlots[p]->m_bVisible) << "slot " << p;
            hv::Vector2 const slot = Inside(*s).m_pSlots[p]->GetPosition().xy();
            hv::Vector3 const place = s->GetTailPlace(static_cast<Tail>(p));
            EXPECT_EQ(slot.x, place.x);
            EXPECT_EQ(slot.y, place.y);
            for (uint32_t k = 0; k < Inside(*s).m_tailCount; ++k)
                EXPECT_EQ(HeaderReads(slot.x.ToInt(), slot.y.ToInt(), names[k]), k == p)
                    << "label " << k << ", slot " << p;
        }
    }
}

} // namespace
