/*
 * Checks where the satchel and the counter HUD are drawn by rendering a frame and reading its
 * pixels back. The placeholder art fills each animation with the colour that
 * PlaceholderAnim::NameColour gives its name, so Picture can tell whether a layout pixel belongs
 * to a given animation. Look draws the frame, reads it back and stores the offset that centres a
 * smaller read-back inside the 480 by 272 layout. Coordinates in the tests are layout pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "tests/game/adventure/SatchelFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using satchel_test::SatchelTest;

// The frame as drawn, read back, in the title's layout (the handheld shows its middle).
struct Picture {
    // Read-back pixels, 4 bytes each, row by row; width and height are the read-back size.
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Where the read-back's top-left corner lies in the layout.
    int dx = 0, dy = 0;

    bool Shows(int x, int y, char const* animation) const
    {
        // Turns layout coordinates into read-back coordinates. Points outside the read-back show
        // nothing.
        x -= dx;
        y -= dy;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        content::Colour const c = content::PlaceholderAnim::NameColour(animation);
        // Each 8-bit channel is widened by copying its top 3 bits into the low ones, e.g. 0xE0
        // becomes 0xE0 | 0x07 = 0xE7. Each channel must then lie within 8 of that value.
        int const want[3] = {c.r | c.r >> 5, c.g | c.g >> 5, c.b | c.b >> 5};
        uint8_t const* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        for (int k = 0; k < 3; ++k)
            if (p[k] < want[k] - 8 || p[k] > want[k] + 8)
                return false;
        return true;
    }
    // Pixels of the animation's fill in the box around (x, y).
    int Count(int x, int y, int rx, int ry, char const* animation) const
    {
        int n = 0;
        // Scans a box of (2rx+1) by (2ry+1) pixels centred on (x, y).
        for (int j = y - ry; j <= y + ry; ++j)
            for (int i = x - rx; i <= x + rx; ++i)
                n += Shows(i, j, animation) ? 1 : 0;
        return n;
    }
};

class SatchelPictureTest : public SatchelTest {
protected:
    Picture Look()
    {
        Draw();
        Picture p;
        EXPECT_TRUE(device::ReadPixels(p.rgba, p.width, p.height));
        // A 320-wide read-back gives dx = (480 - 320) / 2 = 80, so layout x 80 is read-back column
        // 0.
        p.dx = (480 - p.width) / 2;
        p.dy = (272 - p.height) / 2;
        return p;
    }
};

} // namespace

TEST_F(SatchelPictureTest, TheSatchelStandsOnTheArtsMarkOnTheTabletAndInTheMiddleOnTheHandheld)
{
    struct Case {
        char const* what;
        device::Model model;
        int left, right, bottom; // the open art's edges in the layout
    } const cases[] = {
        // "MoxaOrigin" is 280 pixels in: the art (320 wide, "Origin" at 160) spans 120 to 440.
        {"tablet", device::Model::Tablet, 120, 440, 272},
        // The middle of the 320 pixels shown (80 to 400); the bottom edge at the screen's.
        {"handheld", device::Model::Handheld, 80, 400, 256},
    };
    for (Case const& c : cases) {
        Build(c.model);
        m_pSatchel->SwitchToState(game::AbstractAdventureInventory::kVisible);
        Step();
        Picture const p = Look();
        // The art is 96 pixels tall, so on the tablet its top is at 272 - 96 = 176. Each probe
        // pair checks a pixel just inside and one just outside an edge.
        int const top = c.bottom - 96;
        EXPECT_TRUE(p.Shows(c.left + 2, top + 60, "NewAdventureInventory")) << c.what;
        EXPECT_FALSE(p.Shows(c.left - 2, top + 60, "NewAdventureInventory")) << c.what;
        EXPECT_TRUE(p.Shows(c.right - 3, top + 8, "NewAdventureInventory")) << c.what;
        EXPECT_FALSE(p.Shows(c.right + 2, top + 8, "NewAdventureInventory")) << c.what;
        EXPECT_TRUE(p.Shows(c.left + 240, c.bottom - 3, "NewAdventureInventory")) << c.what;
        EXPECT_FALSE(p.Shows(c.left + 240, top - 3, "NewAdventureInventory")) << c.what;
        // The close button, over the art's "Origin" 16 pixels above the bottom edge.
        EXPECT_GT(p.Count(c.left + 160, c.bottom - 16, 20, 12, "SatchelButtons"), 0) << c.what;
    }
}

TEST_F(SatchelPictureTest, MovedPartsKeepTheirDepthsSoTheSparkleShowsInFrontOfTheJournalButton)
{
    Build();
    m_pSatchel->SetAdventureLogVisibility(true);
    Open();
    m_pSatchel->ArrangeItems();
    Picture const before = Look();
    // The journal button's box, relative to the fixture's layout origin.
    int const jx = m_Layout.x0 + 28, jy = m_Layout.y0 + 80;
    EXPECT_GT(before.Count(jx, jy, 18, 14, "SatchelJournal"), 0) << "the journal button over the art";
    EXPECT_GT(before.Count(m_Layout.x0 + 160, jy, 20, 12, "SatchelButtons"), 0) << "the buttons over the art";

    m_pSatchel->PlayJournalSparkle();
    bool seen = false;
    for (int i = 0; i < 10 && !seen; ++i) {
        Step();
        seen = m_pSatchel->GetSparkle()->m_bVisible;
    }
    ASSERT_TRUE(seen);
    Picture const during = Look();
    EXPECT_GT(during.Count(jx, jy, 18, 14, "SatchelSparkle"), 0);
    // Once the sparkle shows, no journal colour is left in that box, so the sparkle is drawn in
    // front of the journal button.
    EXPECT_EQ(during.Count(jx, jy, 18, 14, "SatchelJournal"), 0) << "the sparkle fell behind the journal button";
}

TEST_F(SatchelPictureTest, ACounterShowsItsCountAsAFrameWithinItsBounds)
{
    Build();
    hv::AnimationEngine engine;
    device::ClearDebugLines();
    game::CounterHUD counter("NewAdventureInventory", "Whisp_Counter", hv::Vector2(hv::Fixed(100), hv::Fixed(50)),
                             engine);
    hv::TileAnimation* anim = counter.GetTileAnimation();
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_EQ(anim->GetCurrentSequenceHash(), hv::HashString("Whisp_Counter"));
    EXPECT_EQ(anim->GetCurrentFrame(), 0);
    EXPECT_EQ(anim->GetDepth(), hv::Fixed(5));
    struct Case {
        int count, frame;
        size_t diagnostics;
    } const cases[] = {{7, 7, 0}, {20, 20, 0}, {0, 0, 0}, {21, 20, 1}, {-3, 0, 1}};
    for (Case const& c : cases) {
        device::ClearDebugLines();
        counter.SetCount(c.count);
        EXPECT_EQ(counter.GetCount(), c.count);
        EXPECT_EQ(anim->GetCurrentFrame(), c.frame) << c.count;
        EXPECT_EQ(anim->GetCurrentSequenceHash(), hv::HashString("Whisp_Counter"));
        EXPECT_EQ(Diagnostics("CounterHUD"), c.diagnostics) << c.count;
        // Held: the frame stays however long the engine runs.
        engine.Update(500);
        EXPECT_EQ(anim->GetCurrentFrame(), c.frame) << c.count;
    }
    counter.SetCount(7);
    counter.Hide();
    EXPECT_FALSE(counter.IsVisible());
    counter.Show();
    EXPECT_TRUE(counter.IsVisible());
    EXPECT_EQ(counter.GetCount(), 7);
    EXPECT_EQ(anim->GetCurrentFrame(), 7);
    // The art is 32 x 32 with "Origin" at its top right corner.
    hv::Rectangle const bounds = counter.GetBounds();
    // Origin at the top right corner gives left = 100 - 32 = 68 and bottom = 50 + 32 = 82.
    EXPECT_EQ(bounds.left, hv::Fixed(68));
    EXPECT_EQ(bounds.top, hv::Fixed(50));
    EXPECT_EQ(bounds.right, hv::Fixed(100));
    EXPECT_EQ(bounds.bottom, hv::Fixed(82));
    EXPECT_TRUE(engine.HasAnimation(anim));
}

TEST_F(SatchelPictureTest, ACounterWithoutArtSaysSoAndShowsNothing)
{
    Build();
    hv::AnimationEngine engine;
    device::ClearDebugLines();
    {
        game::CounterHUD counter("NoSuchCounter", "Rune_Counter", hv::Vector2(), engine);
        counter.SetCount(4);
        counter.GetBounds();
        EXPECT_EQ(counter.GetCount(), 4);
    }
    EXPECT_GE(Diagnostics("not loaded"), 1u);
}
