// The debug overlay's text, drawn with the text layer's surface: screen strings in
// rows on translucent boxes that wrap to the top, world strings through a 2D camera,
// a line too long for the surface showing only its box, nothing while the developer
// features are off, and the "Debug" font taken once and given back. The font is one
// of solid boxes, so every glyph is a filled 4 x 8 rectangle.
#include <GLES/gl.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/Camera.h"
#include "engine/display/DebugOverlay.h"
#include "engine/text/DebugOverlayTextSurface.h"
#include "engine/text/Font.h"
#include "engine/text/FontManager.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/FontWriter.h"

namespace {

using hv::DebugOverlay;
using hv::DebugOverlayTextSurface;
using hv::Fixed;
using hv::Vector3;

constexpr int kLine = 8;    // line height of the test font
constexpr int kAdvance = 5; // every glyph but the space: 4 wide, then a gap of 1

Vector3 P(double x, double y, double z = 0)
{
    return Vector3(Fixed(x), Fixed(y), Fixed(z));
}

Vector3 const kRedColour = P(1, 0, 0);
Vector3 const kGreenColour = P(0, 1, 0);
Vector3 const kBlueColour = P(0, 0, 1);

content::FontDesc BoxFont()
{
    content::FontDesc d;
    d.lineHeight = kLine;
    d.textureWidth = 32;
    d.textureHeight = kLine;
    d.alpha.assign(size_t(d.textureWidth) * d.textureHeight, 255);
    content::FontWriter::AddGlyph(d, ' ', 0, 0, 0, kLine, 3, 0);
    for (int c = '!'; c <= '~'; ++c)
        content::FontWriter::AddGlyph(d, static_cast<uint16_t>(c), 0, 0, 4, kLine, kAdvance, 0);
    return d;
}

// White under the overlay's box: 70 percent of it stays.
bool IsBox(Rgba c)
{
    return c.r == c.g && c.g == c.b && c.r >= 170 && c.r <= 186;
}

class DebugOverlayTextTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        device::SetCheats(true);
        hv::PathRegistry::Create();
        ASSERT_TRUE(content::FontWriter::Write(TitleFolder() + "/Fonts", "Debug", 7, BoxFont()));
        hv::FontManager::Create();
        DebugOverlay::Create(std::make_unique<DebugOverlayTextSurface>());
        ASSERT_NE(DebugOverlay::sm_pInstance, nullptr);
    }
    void TearDown() override
    {
        DebugOverlay::Destroy();
        hv::FontManager::Destroy();
        hv::PathRegistry::Destroy();
        DisplayTest::TearDown();
    }

    static DebugOverlay& Overlay() { return *DebugOverlay::sm_pInstance; }

    static Frame DrawOnWhite()
    {
        ClearScreenTo(1, 1, 1);
        Overlay().Draw();
        return ReadFrame();
    }
};

TEST_F(DebugOverlayTextTest, ScreenStringsStackInRowsOnBoxesAndWrapToTheTop)
{
    // 34 rows of 8 fill the 272 pixels exactly, so the 35th string starts over at the top.
    for (int i = 0; i < 34; ++i)
        Overlay().AddString(false, i % 2 == 0 ? kRedColour : kGreenColour, "%c", 'A' + i % 26);
    Overlay().AddString(false, kBlueColour, "AB");
    Frame const f = DrawOnWhite();

    for (int i = 1; i < 34; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        int const y = i * kLine;
        EXPECT_TRUE(f.RectIs(0, y, 4, y + kLine, i % 2 == 0 ? kRed : kGreen));
        // The box runs one pixel past the measured width (5), then the frame shows.
        EXPECT_TRUE(IsBox(f.At(4, y + 3))) << f.At(4, y + 3);
        EXPECT_TRUE(IsBox(f.At(5, y + 3))) << f.At(5, y + 3);
        EXPECT_EQ(f.At(6, y + 3), kWhite);
    }
    // The wrapped string over the first row: its box is the wider one on top.
    EXPECT_TRUE(f.RectIs(0, 0, 4, kLine, kBlue));
    EXPECT_TRUE(f.RectIs(5, 0, 9, kLine, kBlue));
    EXPECT_TRUE(IsBox(f.At(10, 3)));
    EXPECT_EQ(f.At(11, 3), kWhite);
    EXPECT_TRUE(Overlay().GetScreenStrings().empty());
}

TEST_F(DebugOverlayTextTest, WorldStringsStandAtTheirPlaceThroughTheCamera)
{
    hv::Camera camera;
    Fixed const halfW = camera.GetViewWidth() / Fixed(2), halfH = camera.GetViewHeight() / Fixed(2);
    camera.SnapToPosition(Vector3(Fixed(1000) + halfW, Fixed(2000) + halfH, Fixed(0)));
    camera.Update(0); // the view's top-left corner is (1000, 2000) of the world
    Overlay().AddString(true, P(1100, 2050, 9), &camera, kRedColour, "A%d", 1);
    Overlay().AddString(false, P(20, 200), nullptr, kGreenColour, "%s", "B");

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frame const f = DrawOnWhite();
        EXPECT_TRUE(f.RectIs(100, 50, 104, 50 + kLine, kRed));
        EXPECT_TRUE(f.RectIs(105, 50, 109, 50 + kLine, kRed));
        // World text has no box.
        EXPECT_EQ(f.At(104, 53), kWhite);
        EXPECT_EQ(f.At(109, 53), kWhite);
        EXPECT_EQ(f.At(99, 53), kWhite);
        EXPECT_EQ(f.At(100, 50 + kLine), kWhite);
        // Without a camera, in the overlay's pixels; only in the frame it was added for.
        EXPECT_TRUE(f.RectIs(20, 200, 24, 200 + kLine, frame == 0 ? kGreen : kWhite));
    }
}

TEST_F(DebugOverlayTextTest, ALineTooLongForTheSurfaceShowsOnlyItsBox)
{
    Overlay().AddString(false, kRedColour, "%s", std::string(DebugOverlayTextSurface::kCapacity, 'A').c_str());
    Overlay().AddString(false, kRedColour, "%s", std::string(DebugOverlayTextSurface::kCapacity + 1, 'A').c_str());
    Overlay().AddString(false, kRedColour, "A%sA", std::string(DebugOverlayTextSurface::kCapacity, ' ').c_str());
    Frame const f = DrawOnWhite();
    EXPECT_TRUE(f.RectIs(0, 0, 4, kLine, kRed));
    EXPECT_TRUE(f.RectIs(475, 0, 479, kLine, kRed));
    for (int x : {0, 3, 200, 479})
        EXPECT_TRUE(IsBox(f.At(x, kLine + 3))) << x << ": " << f.At(x, kLine + 3);
    // Spaces take no room on the surface.
    EXPECT_TRUE(f.RectIs(0, 2 * kLine, 4, 3 * kLine, kRed));
}

TEST_F(DebugOverlayTextTest, NothingIsDrawnWithDeveloperFeaturesOffOrWithoutText)
{
    hv::Camera camera;
    device::SetCheats(false);
    Overlay().AddString(true, kRedColour, "screen");
    Overlay().AddString(true, P(10, 10), &camera, kRedColour, "world");
    Overlay().AddString(false, P(10, 10), nullptr, kRedColour, "pixels");
    EXPECT_TRUE(Overlay().GetScreenStrings().empty());
    EXPECT_TRUE(Overlay().GetWorldStrings().empty());
    Frame f = DrawOnWhite();
    EXPECT_EQ(f.Count(kWhite), f.width * f.height);

    // An overlay made without text queues and clears its strings but draws none.
    DebugOverlay::Destroy();
    DebugOverlay::Create();
    ASSERT_EQ(Overlay().GetText(), nullptr);
    device::SetCheats(true);
    Overlay().AddString(false, kRedColour, "screen");
    Overlay().AddString(false, P(10, 10), nullptr, kRedColour, "pixels");
    f = DrawOnWhite();
    EXPECT_EQ(f.Count(kWhite), f.width * f.height);
    EXPECT_TRUE(Overlay().GetScreenStrings().empty());
    EXPECT_TRUE(Overlay().GetWorldStrings().empty());

    // Text handed over later is taken and set up.
    DebugOverlay::Create(std::make_unique<DebugOverlayTextSurface>());
    ASSERT_NE(Overlay().GetText(), nullptr);
    Overlay().AddString(false, kRedColour, "A");
    f = DrawOnWhite();
    EXPECT_TRUE(f.RectIs(0, 0, 4, kLine, kRed));
}

TEST_F(DebugOverlayTextTest, TheDebugFontIsTakenOnceAndGivenBack)
{
    hv::FontManager& fonts = *hv::FontManager::sm_pInstance;
    auto const* text = static_cast<DebugOverlayTextSurface const*>(Overlay().GetText());
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_TRUE(text->GetFont()->IsLoaded());
    EXPECT_EQ(text->GetLineHeight(), uint32_t(kLine));
    EXPECT_EQ(text->GetSurface().GetWidth(), 480u);
    EXPECT_EQ(text->GetSurface().GetHeight(), 24u);
    EXPECT_EQ(text->GetSurface().GetCapacity(), 500u);
    EXPECT_EQ(text->GetStyle().m_bShadow, 0);

    Overlay().Initialize();
    DebugOverlay::Create(std::make_unique<DebugOverlayTextSurface>()); // keeps its own
    EXPECT_EQ(Overlay().GetText(), text);
    ASSERT_EQ(fonts.GetFontCount(), 1u);
    EXPECT_EQ(fonts.GetFontData(text->GetFont())->m_uRefCount, 1u);
    DebugOverlay::Destroy();
    EXPECT_EQ(fonts.GetFontCount(), 0u);

    // Without a font manager there is no font to take: a diagnostic, and no text.
    hv::FontManager::Destroy();
    device::ClearDebugLines();
    DebugOverlay::Create(std::make_unique<DebugOverlayTextSurface>());
    EXPECT_FALSE(Overlay().GetText()->IsInitialized());
    EXPECT_EQ(CountDebugLines("no font manager"), 1);
    Overlay().AddString(false, kRedColour, "A");
    Frame f = DrawOnWhite();
    EXPECT_EQ(f.Count(kWhite), f.width * f.height);
    // Once the manager is there, setting up again takes the font.
    hv::FontManager::Create();
    Overlay().Initialize();
    EXPECT_TRUE(Overlay().GetText()->IsInitialized());
    EXPECT_EQ(hv::FontManager::sm_pInstance->GetFontCount(), 1u);
}

} // namespace
