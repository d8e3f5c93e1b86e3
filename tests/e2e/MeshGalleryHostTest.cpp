// End-to-end: the mesh gallery module over the placeholder title, on both models under
// the manual clock: every render function's cell is drawn in every phase, textured
// cells show both checker colours, lighting and blending show, coloured cells carry
// their vertex colours, the tile strip shows its layouts, and during the cross-fades
// every cell draws four key frames: its outline is the blended pose's, not either end's,
// and its colours lie between the ends'.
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
    static int Red(uint32_t rgb) { return static_cast<int>(rgb >> 16); }
    static int Green(uint32_t rgb) { return static_cast<int>((rgb >> 8) & 255); }
    static int Blue(uint32_t rgb) { return static_cast<int>(rgb & 255); }
    static bool IsBackground(uint32_t c)
    {
        return std::abs(Red(c) - Red(kBackground)) < 6 && std::abs(Green(c) - Green(kBackground)) < 6 &&
               std::abs(Blue(c) - Blue(kBackground)) < 6;
    }
    // Whether the pixel at (dx, dy) units from the cell's centre is drawn.
    static bool Drawn(testsupport::Screenshot const& s, uint32_t mask, double dx, double dy)
    {
        int x = 0, y = 0;
        Project(static_cast<double>(mask % 8) - 3.5 + dx, 1.5 - static_cast<double>(mask / 8) + dy, s.width, s.height,
                x, y);
        return !IsBackground(s.Rgb(x, y));
    }
    // Sum of the channels over a square of radius r around (x, y).
    static long Brightness(testsupport::Screenshot const& s, int x, int y, int r)
    {
        long sum = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                uint32_t const c = s.Rgb(x + dx, y + dy);
                sum += Red(c) + Green(c) + Blue(c);
            }
        return sum;
    }
};

TEST_F(MeshGalleryHostTest, EveryRenderFunctionDrawsItsCellInEveryPhaseOnBothModels)
{
    std::string const module = testsupport::BuiltPath("tests/MeshGalleryApp.so");
    std::string const input = HostScript("mesh-gallery.txt");
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --module " + module +
            " --model " + model + " --clock manual --frames 300 --input " + input + " --screenshots " + shots +
            " --data " + (m_dir / (std::string("root-") + model)).string());
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);
        EXPECT_EQ(r.output.find("no render function"), std::string::npos);
        EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
        std::vector<size_t> const phases = testsupport::FindInOrder(
            r.output, {"phase rest", "phase Sway", "phase Pulse", "frame 180, phase Sway into Twist",
                       "frame 190, fading into Twist over 1000 ms",
                       // 30 frames of 33 ms blend, 32 cells each; half the cells have colours.
                       "frame 221, Sway into Twist drew four frames 960 times (colours blended 480)",
                       "frame 240, phase Rest into Sway", "frame 250, fading into Sway over 1000 ms",
                       "frame 281, Rest into Sway drew four frames 960 times (colours blended 0)"});
        EXPECT_NE(phases.back(), std::string::npos) << r.output;

        for (int frame : {30, 80, 128, 190, 205, 225, 265}) {
            SCOPED_TRACE(frame);
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot const s = testsupport::ReadScreenshot(shots + name);
            ASSERT_FALSE(s.Empty());
            for (uint32_t mask = 0; mask < 32; ++mask) {
                int x = 0, y = 0;
                CellCentre(mask, s.width, s.height, x, y);
                EXPECT_FALSE(IsBackground(s.Rgb(x, y))) << "cell " << mask;
            }
            // The strip of tile layouts below the cells.
            for (int k = 0; k < 9; ++k) {
                int x = 0, y = 0;
                Project(-4.5 + k + 0.44, -2.7, s.width, s.height, x, y);
                EXPECT_FALSE(IsBackground(s.Rgb(x, y))) << "tile layout " << k;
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
                    uint32_t const c = rest.Rgb(x + dx, y + dy);
                    warm = warm || Red(c) > Blue(c) + 60;
                    cool = cool || Blue(c) > Red(c) + 60;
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
            uint32_t const c = pulse.Rgb(x, y);
            EXPECT_GT(Red(c), Blue(c) + 40) << "cell " << mask;
        }

        // "Sway" into "Twist": the square cells turn into diamonds (the twist is the
        // cell turned 45 degrees). At w 1.0 the square is drawn, at w 0.5 the blended
        // square (turned about 22.5 degrees, a little smaller), at w 0 the diamond;
        // each has pixels that neither of the others covers. Points stay on the side of
        // the cell towards the screen's centre and away from its label (the raised parts
        // bulge outwards in perspective).
        testsupport::Screenshot const start = testsupport::ReadScreenshot(shots + "/frame-000190.png");
        testsupport::Screenshot const half = testsupport::ReadScreenshot(shots + "/frame-000205.png");
        testsupport::Screenshot const end = testsupport::ReadScreenshot(shots + "/frame-000225.png");
        for (uint32_t mask = 0; mask < 32; ++mask) {
            SCOPED_TRACE("cell " + std::to_string(mask));
            double const in = mask % 8 < 4 ? 1.0 : -1.0; // towards the centre in x
            struct Point {
                double dx, dy;
                int pose; // 0: the square only, 1: the blend only, 2: the diamond only
            } const points[] = {
                {0.37, -0.37, 0},    {-0.37, -0.37, 0},     {-0.1875, -0.4527, 1},
                {in > 0 ? 0.4527 : -0.4527, in > 0 ? -0.1875 : 0.1875, 1},
                {0.5 * in, 0.0, 2},  {0.0, -0.5, 2},
            };
            testsupport::Screenshot const* const shots3[3] = {&start, &half, &end};
            for (Point const& p : points)
                for (int shot = 0; shot < 3; ++shot)
                    EXPECT_EQ(Drawn(*shots3[shot], mask, p.dx, p.dy), shot == p.pose)
                        << "point (" << p.dx << ", " << p.dy << ") at w " << (shot == 0 ? "1.0" : shot == 1 ? "0.5" : "0");
        }
        // Unlit coloured cells mid-blend: red and blue between the ends' (the twist is
        // blue-green, the sway the cell's own hue).
        for (uint32_t mask : {16u, 20u}) {
            int x = 0, y = 0;
            CellCentre(mask, w, h, x, y);
            uint32_t const a = start.Rgb(x, y), m = half.Rgb(x, y), b = end.Rgb(x, y);
            EXPECT_GT(Red(a), Red(m) + 20) << "cell " << mask;
            EXPECT_GT(Red(m), Red(b) + 20) << "cell " << mask;
            EXPECT_LT(Blue(a) + 20, Blue(m)) << "cell " << mask;
            EXPECT_LT(Blue(m) + 20, Blue(b)) << "cell " << mask;
        }
        // The slider under the grid: full at w 1.0, half at 0.5, empty at 0.
        auto sliderLit = [](testsupport::Screenshot const& s, int percent) {
            uint32_t const c = s.Rgb(s.width / 4 + s.width / 2 * percent / 100, s.height * 97 / 100);
            return Red(c) > 200 && Blue(c) < 80;
        };
        EXPECT_TRUE(sliderLit(start, 10) && sliderLit(start, 90));
        EXPECT_TRUE(sliderLit(half, 10) && !sliderLit(half, 90));
        EXPECT_TRUE(!sliderLit(end, 10) && !sliderLit(end, 90));
    }
}

} // namespace
