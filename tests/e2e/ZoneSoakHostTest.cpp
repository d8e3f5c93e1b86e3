// End-to-end: a short soak inside zone 1 on the handheld, as scripts/soak runs a long one
// (ZONE=1 MODEL=handheld): a fresh save opened at zone 1, the story button, the zone
// picker, the tapestry skipped, then twice two rounds of random taps, drags, holds and
// buttons, each ending with Home answered "No", and two return rounds (Home, "Yes", back
// through the main menu and the zone picker); once under AddressSanitizer. The zone picker's floor of heap and
// resident set may not rise past the soak's bounds from the first return to the last, the
// heroine must end in the adventure, and the run must ask for nothing the placeholder
// title lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/ZoneSoak.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZONE_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZONE_SOAK_SANITIZED 1
#endif
#endif

namespace fs = std::filesystem;

namespace {

class ZoneSoakHostTest : public TitleRunTest {
protected:
    ZoneSoakHostTest() : TitleRunTest("zone-soak-e2e") {}
};

size_t SoakLineCount(std::string const& text, std::string const& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace

TEST_F(ZoneSoakHostTest, RandomRoundsInZoneOneLeaveNothingBehind)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("handheld", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        testsupport::PutZoneSoakSave(f, 1);
    }
    testsupport::SoakLayout layout;
    ASSERT_TRUE(testsupport::SoakLayoutOf("handheld", &layout));
    testsupport::ZoneSoakPlan plan;
    plan.zone = 1;
    plan.seed = 2718;
    plan.returnEvery = 4;
#ifdef ZONE_SOAK_SANITIZED
    // There the heap says nothing (below); one group of rounds shows the input's faults.
    plan.rounds = 4;
#else
    plan.rounds = 8;
#endif
    fs::path const input = m_dir / "soak.txt";
    {
        std::ofstream out(input, std::ios::binary);
        out << testsupport::ZoneSoakScript(plan, layout);
    }
    testsupport::HostRun const r =
        testsupport::RunHost(host + " --frames " + std::to_string(testsupport::ZoneSoakFrames(plan)) + " --input " +
                             input.string() + " --heap-every " + std::to_string(testsupport::kSoakHeapEvery) +
                             " --screenshots " + (m_dir / "shots").string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    testsupport::SoakBounds bounds;
    bounds.warmRounds = 1;
    testsupport::SoakReadings const run = testsupport::ReadZoneSoak(r.output, plan.returnEvery);
    testsupport::SoakVerdict const v = testsupport::JudgeZoneSoak(run, plan.rounds, bounds);
    EXPECT_EQ(run.readings, plan.rounds * testsupport::kSoakRound / testsupport::kSoakHeapEvery) << v.report;
    EXPECT_TRUE(run.endedInAdventure) << v.report;
    // Each return round went through the main menu and came back to the zone.
    size_t const returns = static_cast<size_t>(plan.rounds / 2);
    EXPECT_EQ(SoakLineCount(r.output, "Load animation: M1_Background\n"), 1 + returns) << v.report;
    EXPECT_EQ(SoakLineCount(r.output, "AdventureScene: zone 1, area"), 1 + returns) << v.report;
    // Under AddressSanitizer the allocator's own quarantine holds freed blocks: the heap and
    // the resident set say nothing of the title's.
#ifndef ZONE_SOAK_SANITIZED
    EXPECT_TRUE(v.passed) << v.report;
#endif
}
