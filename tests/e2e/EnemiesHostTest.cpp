// End-to-end: zone 1 of the adventure in the real host under the manual clock, on both
// models (tests/host/zone1-enemies-<model>.txt): the pantry in area
// 2; in area 3 the tall guard turning, the heroine led into his sight fleeing back to
// the last sensor box with a guard line and taking the stylus again, then the bush bear
// alerting at her touch and her fleeing again with a bear line.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

// The pixels of a screenshot that show an animation's placeholder fill: count and centre.
struct EnemyFill {
    int count = 0;
    int x = 0, y = 0;
    std::vector<uint8_t> mask;
};

EnemyFill FindEnemyFill(testsupport::Screenshot const& shot, char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return uint32_t(v | v >> 5); };
    uint32_t const rgb = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
    EnemyFill fill;
    long sx = 0, sy = 0;
    fill.mask.assign(static_cast<size_t>(shot.width) * shot.height, 0);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.Rgb(x, y) != rgb)
                continue;
            ++fill.count;
            sx += x;
            sy += y;
            fill.mask[static_cast<size_t>(y) * shot.width + x] = 1;
        }
    }
    if (fill.count > 0) {
        fill.x = static_cast<int>(sx / fill.count);
        fill.y = static_cast<int>(sy / fill.count);
    }
    return fill;
}

// Where the first of these lines shows in the output after a position (npos: none).
size_t FirstOf(std::string const& output, std::vector<std::string> const& lines, size_t from)
{
    size_t best = std::string::npos;
    for (std::string const& line : lines) {
        size_t const at = output.find(line, from);
        if (at < best)
            best = at;
    }
    return best;
}

class EnemiesHostTest : public TitleRunTest {
protected:
    EnemiesHostTest() : TitleRunTest("enemies-e2e") {}
};

TEST_F(EnemiesHostTest, TheGuardAndTheBushBearSendTheHeroineBackOnBothModels)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = HostScript(std::string("zone1-enemies-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun const r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + model +
            " --clock manual --cheats --frames 3450 --input " + input + " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        // Area 3, the guard's sight, a guard line; the bear's alert, its sight, a bear line.
        std::string const& out = r.output;
        size_t const arrived = out.find("AdventureScene: area 3, heroine at (1232, 420)");
        ASSERT_NE(arrived, std::string::npos) << out;
        size_t const guard = out.find("SneakPastEnemy: GuardTall sees the heroine", arrived);
        ASSERT_NE(guard, std::string::npos) << out;
        size_t const guardLine =
            FirstOf(out, {"Playing audio file: KVHRVS0010", "Playing audio file: KVHRVS0011", "Playing audio file: KVHRVS0012"},
                    guard);
        ASSERT_NE(guardLine, std::string::npos) << out;
        size_t const alert = out.find("Playing audio file: SFX_GrumvaldLoudHead", guardLine);
        ASSERT_NE(alert, std::string::npos) << out;
        size_t const bear = out.find("SneakPastEnemy: GrumvaldBush sees the heroine", guardLine);
        ASSERT_NE(bear, std::string::npos) << out;
        size_t const bearLine =
            FirstOf(out, {"Playing audio file: KVHR0293", "Playing audio file: KVHRVS0014", "Playing audio file: KVHRVS0015"},
                    bear);
        EXPECT_NE(bearLine, std::string::npos) << out;
        // The guard's footsteps come from his turns' markers, only once she is in his area.
        size_t const step = out.find("Playing audio file: SFX_Step1");
        EXPECT_GT(step, arrived);
        EXPECT_NE(step, std::string::npos);

        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        // Area 2: the pantry (with its mouse) is placed.
        testsupport::Screenshot const areaTwo = shot(2820);
        ASSERT_FALSE(areaTwo.Empty());
        EXPECT_GT(FindEnemyFill(areaTwo, "InteractivesZone1").count, 200);
        // The guard turns: his pictures differ between the shots that show him.
        std::set<std::vector<uint8_t>> guardPictures;
        int guardShots = 0;
        for (int frame : {2980, 3000, 3020, 3040, 3060}) {
            EnemyFill const g = FindEnemyFill(shot(frame), "GuardTall");
            if (g.count < 100)
                continue;
            ++guardShots;
            guardPictures.insert(g.mask);
        }
        EXPECT_GE(guardShots, 1);
        if (std::string(model) == "tablet") {
            EXPECT_GE(guardShots, 4);
            EXPECT_GE(guardPictures.size(), 3u);
        }
        // She is seen throughout; the bush bear is on screen as she reaches it.
        for (int frame : {3100, 3250, 3400})
            EXPECT_GT(FindEnemyFill(shot(frame), "TamsraWalk").count, 300) << frame;
        EXPECT_GT(FindEnemyFill(shot(3250), "Grumvald").count, 500);
    }
}

} // namespace
