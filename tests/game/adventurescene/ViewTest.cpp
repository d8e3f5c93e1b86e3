// The adventure's characters as the scene shows them (attributes, the sparkle), the stylus
// hint against the scrolling camera, and the wisp counter's place on both screens.
#include <gtest/gtest.h>

#include <memory>

#include "device/Device.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

#include <vector>

namespace {

using advtest::AdventureSceneTest;
using game::AdventureCharacter;

class AdventureViewTest : public AdventureSceneTest {
protected:
    std::unique_ptr<AdventureCharacter> Make(char const* art)
    {
        return std::unique_ptr<AdventureCharacter>(
            new AdventureCharacter(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData(art)));
    }
};

TEST_F(AdventureViewTest, LevelAttributesOfATouchableCharacter)
{
    EnterZone(4);
    struct Case {
        char const* key;
        uint32_t value;
        bool handled;
    };
    Case const cases[] = {
        {"name", hv::HashString("Idle"), true}, {"flip", 1, true},   {"style", 5, true}, {"taps", 3, true},
        {"rub", 1, true},                       {"loop", 0, true},   {"bit", 12, true},  {"defaultSfx", 1, true},
        {"defaultSfx", 0, true},                {"sparkle", 0, false}, {"nonsense", 4, false},
    };
    std::unique_ptr<AdventureCharacter> c = Make("null");
    // Before any attribute: the defaults.
    EXPECT_EQ(c->GetTouchSFX(), "SFX_TouchPositive");
    EXPECT_TRUE(c->IsInteractionEnabled());
    EXPECT_EQ(c->GetBitIdx(), 0u);
    EXPECT_TRUE(c->GetTileAnimation()->GetLoop());
    for (Case const& k : cases)
        EXPECT_EQ(c->HandleAction(hv::HashString(k.key), k.value), k.handled) << k.key << " " << k.value;
    EXPECT_EQ(c->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Idle"));
    EXPECT_TRUE(c->GetTileAnimation()->GetHFlip());
    EXPECT_EQ(c->GetRequiredTaps(), 3u);
    EXPECT_EQ(c->GetRubEnabled(), 1u);
    EXPECT_FALSE(c->GetTileAnimation()->GetLoop());
    EXPECT_EQ(c->GetBitIdx(), 12u);
    EXPECT_EQ(c->GetTouchSFX(), "");
    EXPECT_TRUE(c->IsHighlightingDisabled());
    // The rub mode comes from the developer settings: axis crossings, four of them.
    EXPECT_EQ(c->GetRubMode(), 0u);
    EXPECT_EQ(c->GetRubThreshold(), 4u);
}

TEST_F(AdventureViewTest, TheSparkleStandsOnItsPointOrTheFramesCentre)
{
    EnterZone(4);
    std::unique_ptr<AdventureCharacter> marked = Make("IndicatorMarked");
    std::unique_ptr<AdventureCharacter> plain = Make("null");
    for (AdventureCharacter* c : {marked.get(), plain.get()}) {
        c->SetPosition(hv::Vector3(hv::Fixed(200), hv::Fixed(300), hv::Fixed()));
        c->Init();
        c->Enable(true);
        c->Update(0);
    }
    // "Origin" is the frame's bottom centre: the 40 x 40 frame spans 180..220 across. The
    // marked art's point stands 30 in and 6 down; the plain art has none: its frame's centre.
    uint32_t const seq = hv::TileAnimation::CurrentSequence;
    hv::Rectangle const mb = marked->GetTileAnimation()->GetRect(AdventureCharacter::kBoundsSeries, -1, seq);
    hv::Rectangle const pb = plain->GetTileAnimation()->GetRect(AdventureCharacter::kBoundsSeries, -1, seq);
    EXPECT_EQ(mb.left, hv::Fixed(180));
    EXPECT_EQ(AdventureCharacter::IndicatorPoint(*marked->GetTileAnimation()), hv::Vector2(hv::Fixed(210), mb.top + hv::Fixed(6)));
    EXPECT_EQ(AdventureCharacter::IndicatorPoint(*plain->GetTileAnimation()), pb.GetCenter());
    EXPECT_EQ(pb.GetCenter().x, hv::Fixed(200));
    hv::TileAnimation* sparkle = plain->GetIndicator();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->m_Position.z, plain->GetDepth() - hv::Fixed::FromRaw(6553));
    // Depth from height over the global arena (600 high): y 300 is half way.
    EXPECT_EQ(plain->GetDepth(), hv::Fixed(255));
    // Shown only while highlighting is allowed and the body is visible.
    plain->Highlight(true);
    EXPECT_TRUE(sparkle->m_bVisible);
    plain->DisableHighlighting();
    plain->Highlight(true);
    EXPECT_FALSE(sparkle->m_bVisible);
    plain->EnableHighlighting();
    EXPECT_TRUE(sparkle->m_bVisible);
    plain->GetTileAnimation()->SetVisible(false);
    plain->Update(0);
    EXPECT_FALSE(sparkle->m_bVisible);
    for (AdventureCharacter* c : {marked.get(), plain.get()})
        c->Enable(false);
}

TEST_F(AdventureViewTest, ASparkleZeroEntryNeverShowsUntilEnabled)
{
    EnterZone(4);
    std::unique_ptr<AdventureCharacter> c = Make("null");
    c->HandleAction(hv::HashString("sparkle"), 0);
    c->Init();
    c->Highlight(true);
    EXPECT_FALSE(c->GetIndicator()->m_bVisible);
    c->DelayedEnableHighlighting();
    c->Highlight(true);
    EXPECT_TRUE(c->GetIndicator()->m_bVisible);
}

TEST_F(AdventureViewTest, NearbyCharactersLightUpButNeverTheHeroine)
{
    // Zone 1's first area places a plain character at (240, 300).
    EnterZone(0);
    PlaceAt(240, 380);
    Frame();
    Scene()->FindNearbyItems(true);
    AdventureCharacter* near = nullptr;
    for (hv::Agent* a : Scene()->GetCurrentArena()->GetAgents()) {
        AdventureCharacter* c = hv::dynamic_downcast<AdventureCharacter>(static_cast<hv::RTTIBase*>(a));
        if (c != nullptr && c != &Walker() && c->GetPosition().x == hv::Fixed(240))
            near = c;
    }
    ASSERT_NE(near, nullptr);
    EXPECT_TRUE(near->GetIndicator()->m_bVisible);
    EXPECT_FALSE(Walker().GetIndicator()->m_bVisible);
    Scene()->FindNearbyItems(false);
    EXPECT_FALSE(near->GetIndicator()->m_bVisible);
}

// The frame as drawn: the heroine's fill where the camera puts her, the satchel's strip
// at the bottom, and the level's plain characters at their places.
TEST_F(AdventureViewTest, TheViewShowsHerWhereTheCameraPutsHer)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        EnterZone(0, model);
        auto shows = [](std::vector<uint8_t> const& rgba, int width, int x, int y, char const* animation) {
            content::Colour const c = content::PlaceholderAnim::NameColour(animation);
            int const want[3] = {c.r | c.r >> 5, c.g | c.g >> 5, c.b | c.b >> 5};
            uint8_t const* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k)
                if (p[k] < want[k] - 8 || p[k] > want[k] + 8)
                    return false;
            return true;
        };
        auto look = [&](int wx, int wy, char const* animation) {
            Draw();
            std::vector<uint8_t> rgba;
            int width = 0, height = 0;
            EXPECT_TRUE(device::ReadPixels(rgba, width, height));
            hv::Vector3 const s = Scene()->GetCamera().WorldToScreen(hv::Vector3(hv::Fixed(wx), hv::Fixed(wy), hv::Fixed()));
            // The camera's screen image counts from the virtual screen's corner twice over (as
            // the stylus hint's placement undoes); the handheld shows the layout's middle.
            hv::Screen const* screen = Scene()->GetAdventureView().GetScreen();
            int const l = screen->GetVirtualPixelLeft().ToInt(), t = screen->GetVirtualPixelTop().ToInt();
            int const x = s.x.ToInt() + 2 * l - (480 - width) / 2;
            int const y = s.y.ToInt() + 2 * t - (272 - height) / 2;
            if (x < 0 || y < 0 || x >= width || y >= height)
                return false;
            // A few pixels around the point, clear of the frame's labels.
            int n = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    n += x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height &&
                                 shows(rgba, width, x + dx, y + dy, animation)
                             ? 1
                             : 0;
            return n >= 5;
        };
        // Her body is 72 high above her feet; 14 pixels up from them is her legs' fill.
        PlaceAt(200, 420);
        Frames(10);
        EXPECT_TRUE(look(200, 406, "TamsraWalk"));
        EXPECT_FALSE(look(300, 406, "TamsraWalk"));
        PlaceAt(300, 420);
        Frames(10);
        EXPECT_TRUE(look(300, 406, "TamsraWalk"));
        EXPECT_FALSE(look(200, 406, "TamsraWalk"));
        Leave();
    }
}

TEST_F(AdventureViewTest, AWorldAnchoredHintFollowsItsTargetAScreenAnchoredOneStays)
{
    EnterZone(4);
    game::AdventureScene& scene = *Scene();
    hv::TileAnimation* hint = scene.GetStylus();
    hint->SetVisible(true);
    scene.SetStylusToWorldPosition(P(300, 350));
    Frame();
    hv::Vector3 const before = hint->m_Position;
    hv::Vector3 const image = scene.GetCamera().WorldToScreen(hv::Vector3(hv::Fixed(300), hv::Fixed(350), hv::Fixed()));
    EXPECT_EQ(before.x, image.x);
    EXPECT_EQ(before.y, image.y);
    // The camera scrolls with her walk; the hint keeps to its world point.
    PlaceAt(400, 500);
    Frames(30);
    hv::Vector3 const image2 = scene.GetCamera().WorldToScreen(hv::Vector3(hv::Fixed(300), hv::Fixed(350), hv::Fixed()));
    ASSERT_NE(image2.y, image.y);
    EXPECT_EQ(hint->m_Position.x, image2.x);
    EXPECT_EQ(hint->m_Position.y, image2.y);
    // Anchored to the screen it stays put.
    scene.SetStylusToScreenPosition(P(50, 60));
    PlaceAt(100, 300);
    Frames(30);
    EXPECT_EQ(hint->m_Position.x, hv::Fixed(50));
    EXPECT_EQ(hint->m_Position.y, hv::Fixed(60));
    EXPECT_FALSE(scene.IsStylusWorldAnchored());
}

TEST_F(AdventureViewTest, TheWispCounterStandsLeftOfTheHintButtonOnlyWithoutAMargin)
{
    struct Case {
        device::Model model;
        int x, y;
    };
    // The tablet's virtual screen starts at 0: one Hint button width (48) left of its edge.
    // The handheld's starts 80 in: its right edge itself.
    Case const cases[] = {{device::Model::Tablet, 432, 0}, {device::Model::Handheld, 400, 16}};
    for (Case const& c : cases) {
        EnterZone(4, c.model);
        game::AdventureScene& scene = *Scene();
        EXPECT_FALSE(scene.IsWispCounterOpen());
        game::CounterHUD* counter = scene.GetWispCounter();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(scene.WispCounterPosition(), P(c.x, c.y));
        // Opening again keeps the one there is.
        scene.OpenWispCounter();
        EXPECT_EQ(scene.GetWispCounter(), counter);
        scene.CloseWispCounter();
        EXPECT_FALSE(scene.IsWispCounterOpen());
    }
}

} // namespace
