// scripts/soak's helper for the zone soaks: patches the save, writes the random input
// script, and judges the run's heap samples.
//
//   soakzone save SAVE ZONE
//   soakzone script MODEL ZONE SEED ROUNDS OUT     prints "frames N heap-every M rounds R"
//
// The script's rounds are ROUNDS rounded up to the next return round (R), so that every run
// ends back in the zone.
//   soakzone check LOG ROUNDS WARM HEAP_KB RSS_KB SAMPLES_OUT
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ZoneSoak.h"

namespace {

// Bad usage exits with 2, the same code as a bad number; I/O failures exit with 1.
int Usage()
{
    std::fprintf(stderr, "usage: soakzone save SAVE ZONE\n"
                         "       soakzone script MODEL ZONE SEED ROUNDS OUT\n"
                         "       soakzone check LOG ROUNDS WARM HEAP_KB RSS_KB SAMPLES_OUT\n");
    return 2;
}

// A whole decimal number in lo..hi.
bool Number(char const* text, uint64_t lo, uint64_t hi, uint64_t* out)
{
    // Requires a leading digit, because strtoull would also accept leading spaces and a minus
    // sign, and would wrap "-1" to the maximum. A null or non-digit start returns false without a
    // message.
    if (text == nullptr || *text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long const v = std::strtoull(text, &end, 10);
    // ERANGE flags overflow, and anything left after the digits (as in "12x") is rejected.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) {
        std::fprintf(stderr, "soakzone: '%s' is not a number in %" PRIu64 "..%" PRIu64 "\n", text, lo, hi);
        return false;
    }
    *out = v;
    return true;
}

int Save(char** argv)
{
    uint64_t zone = 0;
    if (!Number(argv[3], 1, 5, &zone))
        return 2;
    // Opened for both reading and writing without truncation, so the save is patched in place; a
    // missing file fails to open rather than being created.
    std::fstream f(argv[2], std::ios::binary | std::ios::in | std::ios::out);
    if (!f) {
        std::fprintf(stderr, "soakzone: cannot open the save %s\n", argv[2]);
        return 1;
    }
    testsupport::PutZoneSoakSave(f, static_cast<int>(zone));
    f.flush();
    return f ? 0 : 1;
}

int Script(char** argv)
{
    testsupport::SoakLayout layout;
    if (!testsupport::SoakLayoutOf(argv[2], &layout)) {
        std::fprintf(stderr, "soakzone: no model %s (tablet or handheld)\n", argv[2]);
        return 2;
    }
    testsupport::ZoneSoakPlan plan;
    uint64_t zone = 0, seed = 0, rounds = 0;
    // The seed may be any 64-bit value; zone must be 1..5 and rounds 1..100000.
    if (!Number(argv[3], 1, 5, &zone) || !Number(argv[4], 0, UINT64_MAX, &seed) || !Number(argv[5], 1, 100000, &rounds))
        return 2;
    plan.zone = static_cast<int>(zone);
    plan.seed = seed;
    // The requested rounds are rounded up with the plan's own return interval, so the printed
    // rounds can exceed ROUNDS.
    plan.rounds = testsupport::ZoneSoakRoundsEndingInZone(static_cast<int>(rounds), plan.returnEvery);
    std::ofstream out(argv[6], std::ios::binary | std::ios::trunc);
    out << testsupport::ZoneSoakScript(plan, layout);
    out.close();
    // Checking after close also catches a failure while flushing.
    if (!out) {
        std::fprintf(stderr, "soakzone: cannot write %s\n", argv[6]);
        return 1;
    }
    std::printf("frames %u heap-every %u rounds %d\n", testsupport::ZoneSoakFrames(plan), testsupport::kSoakHeapEvery,
                plan.rounds);
    return 0;
}

int Check(char** argv)
{
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "soakzone: cannot read %s\n", argv[2]);
        return 1;
    }
    // The whole log is read into memory before parsing.
    std::string const log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t rounds = 0, warm = 0, heapKb = 0, residentKb = 0;
    if (!Number(argv[3], 1, 100000, &rounds) || !Number(argv[4], 0, 100000, &warm) ||
        !Number(argv[5], 0, UINT32_MAX, &heapKb) || !Number(argv[6], 0, UINT32_MAX, &residentKb))
        return 2;
    testsupport::SoakBounds bounds;
    bounds.warmRounds = static_cast<int>(warm);
    bounds.heapKb = heapKb;
    bounds.residentKb = residentKb;
    testsupport::SoakReadings const run = testsupport::ReadZoneSoak(log);

    // The table is written before the judgment, so it exists whether the run passes or fails.
    std::FILE* table = std::fopen(argv[7], "w");
    if (table == nullptr) {
        std::fprintf(stderr, "soakzone: cannot write %s\n", argv[7]);
        return 1;
    }
    std::fprintf(table, "%-6s %-20s %8s %14s %11s   (each round's lowest reading in each state)\n", "round", "state",
                 "readings", "heap", "resident");
    for (testsupport::SoakFloor const& f : run.floors)
        std::fprintf(table, "%-6d %-20s %8zu %14" PRIu64 " %8" PRIu64 " kB%s\n", f.round, f.state.c_str(), f.readings,
                     f.heap, f.residentKb, f.returning ? "  (return round)" : "");
    std::fclose(table);

    testsupport::SoakVerdict const v = testsupport::JudgeZoneSoak(run, static_cast<int>(rounds), bounds);
    std::fputs(v.report.c_str(), stdout);
    // Exit 0 on pass, 1 on fail.
    return v.passed ? 0 : 1;
}

} // namespace

// Each command needs an exact argument count including program and command: save 4, script 7,
// check 8; anything else prints usage.
int main(int argc, char** argv)
{
    std::string const command = argc > 1 ? argv[1] : "";
    if (command == "save" && argc == 4)
        return Save(argv);
    if (command == "script" && argc == 7)
        return Script(argv);
    if (command == "check" && argc == 8)
        return Check(argv);
    return Usage();
}
