// End-to-end: the mesh gallery module over the placeholder title, on both models under
// the manual clock: every render function's cell is drawn in every phase, textured
// cells show both checker colours, lighting and blending show, coloured cells carry
// their vertex colours, and the tile strip shows its layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

// The module's camera: 60 degrees across (the height's share of it up and down), 9.5
// units from the gallery, looking at y -0.4.
constexpr int kFov = 60;
constexpr double kDistance = 9.5;
constexpr double kLookY = -0.4;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kBackground = 0x182038; // the module's clear colour

struct Rgb {
    int r, g, b;
};

class MeshGalleryHostTest : public TitleRunTest {
protected:
    MeshGalleryHostTest() : TitleRunTest("mesh-gallery-e2e") {}

    // Where world point (x, y) lands on a w x h screen.
    static void Project(double x, double y, int w, int h, int& sx, int& sy)
    {
        double const tanX = std::tan(kFov * kPi / 360.0);
        double const tanY = std::tan((kFov * h / w) * kPi / 360.0);
        sx = static_cast<int>(w * (0.5 + x / (2 * kDistance * tanX)));
        sy = static_cast<int>(h * (0.5 - (y - kLookY) / (2 * kDistance * tanY)));
    }
    static void CellCentre(uint32_t mask, int w, int h, int& sx, int& sy)
    {
        Project(static_cast<double>(mask % 8) - 3.5, 1.5 - static_cast<double>(mask / 8), w, h, sx, sy);
    }
    static Rgb At(testsupport::Screenshot const& s, int x, int y)
    {
        uint8_t const* p = s.At(x, y);
        return Rgb{p[0], p[1], p[2]};
    }
    static bool IsBackground(Rgb c)
    {
        return std::abs(c.r - int(kBackground >> 16)) < 6 && std::abs(c.g - int((kBackground >> 8) & 255)) < 6 &&
               std::abs(c.b - int(kBackground & 255)) < 6;
    }
    // Sum of the channels over a square of radius r around (x, y).
    static long Brightness(testsupport::Screenshot const& s, int x, int y, int r)
    {
        long sum = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                Rgb const c = At(s, x + dx, y + dy);
                sum += c.r + c.g + c.b;
            }
        return sum;
    }
};

TEST_F(MeshGalleryHostTest, EveryRenderFunctionDrawsItsCellInEveryPhaseOnBothModels)
{
    std::string const module = testsupport::BuiltPath("tests/MeshGalleryApp.so");
    std::string const input = std::string(SOURCE_DIR) + "/tests/host/mesh-gallery.txt";
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --module " + module +
            " --model " + model + " --clock manual --frames 240 --input " + input + " --screenshots " + shots +
            " --data " + (m_dir / (std::string("root-") + model)).string());
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);
        EXPECT_EQ(r.output.find("no render function"), std::string::npos);
        EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
        std::vector<size_t> const phases = testsupport::FindInOrder(
            r.output, {"phase rest", "phase Sway", "phase Pulse", "phase cross-fade"});
        EXPECT_NE(phases.back(), std::string::npos) << r.output;

        for (int frame : {30, 80, 128, 210}) {
            SCOPED_TRACE(frame);
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot const s = testsupport::ReadScreenshot(shots + name);
            ASSERT_FALSE(s.Empty());
            for (uint32_t mask = 0; mask < 32; ++mask) {
                int x = 0, y = 0;
                CellCentre(mask, s.width, s.height, x, y);
                EXPECT_FALSE(IsBackground(At(s, x, y))) << "cell " << mask;
            }
            // The strip of tile layouts below the cells.
            for (int k = 0; k < 9; ++k) {
                int x = 0, y = 0;
                Project(-4.5 + k + 0.44, -2.7, s.width, s.height, x, y);
                EXPECT_FALSE(IsBackground(At(s, x, y))) << "tile layout " << k;
            }
        }

        testsupport::Screenshot const rest = testsupport::ReadScreenshot(shots + "/frame-000030.png");
        int const w = rest.width, h = rest.height;
        int const radius = w / 60;
        // Textured, unblended cells show both checker colours.
        for (uint32_t mask : {1u, 5u, 9u, 13u, 17u, 21u, 25u, 29u}) {
            int x = 0, y = 0;
            CellCentre(mask, w, h, x, y);
            bool warm = false, cool = false;
            for (int dy = -2 * radius; dy <= 2 * radius; ++dy)
                for (int dx = -2 * radius; dx <= 2 * radius; ++dx) {
                    Rgb const c = At(rest, x + dx, y + dy);
                    warm = warm || c.r > c.b + 60;
                    cool = cool || c.b > c.r + 60;
                }
            EXPECT_TRUE(warm && cool) << "cell " << mask;
        }
        // Lit and unlit cells of one shape differ; blended cells are darker than their
        // opaque neighbours of the same colour: the dark background shows through.
        for (uint32_t mask : {0u, 1u, 4u, 16u, 17u}) {
            int ux = 0, uy = 0, lx = 0, ly = 0;
            CellCentre(mask, w, h, ux, uy);
            CellCentre(mask | 8, w, h, lx, ly);
            EXPECT_NE(Brightness(rest, ux, uy, radius), Brightness(rest, lx, ly, radius)) << "cells " << mask;
        }
        for (uint32_t mask : {0u, 4u, 8u, 12u}) {
            int ox = 0, oy = 0, bx = 0, by = 0;
            CellCentre(mask, w, h, ox, oy);
            CellCentre(mask | 2, w, h, bx, by);
            EXPECT_LT(Brightness(rest, bx, by, radius), Brightness(rest, ox, oy, radius)) << "cells " << mask;
        }
        // Early in the pulse the warm key frame leads: coloured, untextured cells are red.
        testsupport::Screenshot const pulse = testsupport::ReadScreenshot(shots + "/frame-000128.png");
        for (uint32_t mask : {16u, 18u, 20u, 22u, 24u, 28u}) {
            int x = 0, y = 0;
            CellCentre(mask, w, h, x, y);
            Rgb const c = At(pulse, x, y);
            EXPECT_GT(c.r, c.b + 40) << "cell " << mask;
        }
    }
}

} // namespace
