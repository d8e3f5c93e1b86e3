#ifndef TESTS_FRAMEWORK_EXTRAS_CANVASFIXTURE_H
#define TESTS_FRAMEWORK_EXTRAS_CANVASFIXTURE_H

// The paint canvas on the headless display: a canvas of a pixel format on a model's
// screen, painted in passes, read through its CPU copy, and small pictures loaded into
// it from files made by the picture writer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/PixelFormat.h"
#include "framework/extras/Canvas.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/FixedPointHelpers.h"
#include "tests/support/content/CanvasPictureWriter.h"

namespace canvas_test {

using fixedtest::F;
using fixedtest::V2;
using fixedtest::V3;
using hv::Fixed;
using hv::Vector3;
typedef hv::PixelFormat::ePixelFormat Format;

constexpr Format kRGBA8888 = hv::PixelFormat::eRGBA8888;
constexpr Format kRGBA4444 = hv::PixelFormat::eRGBA4444;
constexpr Format kRGB565 = hv::PixelFormat::eRGB565;

inline Vector3 Colour(double r, double g, double b)
{
    return V3(r, g, b);
}

// Texels of the CPU copy that differ from a value, and their bounding box.
struct Painted {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

class CanvasTest : public DisplayTest {
protected:
    void TearDown() override
    {
        m_pCanvas.reset(); // its textures go before the display
        DisplayTest::TearDown();
    }

    hvfw::Canvas& MakeCanvas(device::Model model, Format format, uint32_t textureWidth = 512,
                             uint32_t textureHeight = 256)
    {
        m_pCanvas.reset();
        // Opening a display is dear (above all under the sanitizers): keep one per model.
        if (!m_bDisplay || model != m_eModel)
            StartDisplay(model);
        m_bDisplay = true;
        m_eModel = model;
        m_pCanvas.reset(new hvfw::Canvas(format, format == kRGB565 ? hv::TextureFormat::eRGB
                                                                    : hv::TextureFormat::eRGBA));
        m_pCanvas->Initialize(textureWidth, textureHeight);
        return *m_pCanvas;
    }

    // One paint pass around the drawing.
    void Paint(std::function<void(hvfw::Canvas&)> const& draw)
    {
        m_pCanvas->BeginPaint();
        draw(*m_pCanvas);
        m_pCanvas->EndPaint();
    }

    // The current texture as GL holds it: the CPU copy is marked stale and read back.
    void ReadBack()
    {
        m_pCanvas->Undo();
        m_pCanvas->Undo();
        m_pCanvas->CaptureBuffer();
    }

    Painted PaintedExcept(uint32_t background) const
    {
        Painted p;
        for (uint32_t y = 0; y < m_pCanvas->GetHeight(); ++y)
            for (uint32_t x = 0; x < m_pCanvas->GetWidth(); ++x) {
                if (m_pCanvas->GetTexel(x, y) == background)
                    continue;
                ++p.count;
                p.minX = std::min(p.minX, int(x));
                p.minY = std::min(p.minY, int(y));
                p.maxX = std::max(p.maxX, int(x));
                p.maxY = std::max(p.maxY, int(y));
            }
        return p;
    }

    // Loads a picture drawn with characters into the canvas (which must be its size).
    void LoadRows(std::vector<std::string> const& rows, std::map<char, uint32_t> const& key)
    {
        content::CanvasPictureDesc const desc =
            content::CanvasPictureFromRows(uint32_t(m_pCanvas->GetPixelFormat()), rows, key);
        ASSERT_EQ(desc.width, m_pCanvas->GetWidth());
        ASSERT_EQ(desc.height, m_pCanvas->GetHeight());
        std::string const path = Root() + "/fixture.pic";
        ASSERT_TRUE(content::WriteCanvasPicture(path, desc));
        m_pCanvas->Load(path);
    }

    // The CPU copy as characters, row 0 first; texels not in the key are '?'.
    std::vector<std::string> Rows(std::map<char, uint32_t> const& key) const
    {
        std::vector<std::string> rows;
        for (uint32_t y = 0; y < m_pCanvas->GetHeight(); ++y) {
            std::string row;
            for (uint32_t x = 0; x < m_pCanvas->GetWidth(); ++x) {
                char c = '?';
                for (auto const& k : key)
                    c = k.second == m_pCanvas->GetTexel(x, y) ? k.first : c;
                row += c;
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<hvfw::Canvas> m_pCanvas;
    bool m_bDisplay = false;
    device::Model m_eModel = device::Model::Tablet;
};

} // namespace canvas_test

#endif
