// fuzzseeds OUTDIR: writes every registered target's seeds into OUTDIR/<target>/.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "tests/fuzz/seeds/Seeds.h"

namespace fuzz {

namespace {

// A function-local static exists before any FUZZ_SEEDS static initialiser in another file calls
// RegisterSeeds, whatever order the files are initialised in.
std::map<std::string, SeedMaker>& Registry()
{
    static std::map<std::string, SeedMaker> registry;
    return registry;
}

// main sets this before any maker runs, and every SeedSet reads it through Scratch().
std::string& ScratchFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

bool RegisterSeeds(char const* target, SeedMaker maker)
{
    // A second registration under the same target name replaces the first.
    Registry()[target] = maker;
    return true;
}

void SeedSet::Add(std::string const& name, content::Bytes const& bytes)
{
    // The count rises even when the write fails. In that case the set is marked not Ok instead.
    ++m_uCount;
    if (!content::WriteFile(m_sFolder + "/" + name, bytes)) {
        std::fprintf(stderr, "fuzzseeds: cannot write %s/%s\n", m_sFolder.c_str(), name.c_str());
        m_bOk = false;
    }
}

void SeedSet::Add(std::string const& name, std::string const& text)
{
    Add(name, content::Bytes(text.begin(), text.end()));
}

std::string SeedSet::Scratch() const
{
    return ScratchFolder();
}

} // namespace fuzz

int main(int argc, char** argv)
{
    // Exits with 2 on wrong usage and with 1 when any target fails.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzzseeds OUTDIR\n");
        return 2;
    }
    std::string const out = argv[1];
    // Passing the error_code keeps filesystem failures from throwing; they are not checked.
    std::error_code ec;
    fuzz::ScratchFolder() = out + "/.scratch";
    bool ok = true;
    // The map runs the targets in name order. The scratch folder is removed and remade before each
    // one, so files from one maker never reach the next.
    for (auto const& entry : fuzz::Registry()) {
        std::filesystem::remove_all(fuzz::ScratchFolder(), ec);
        std::filesystem::create_directories(fuzz::ScratchFolder(), ec);
        fuzz::SeedSet seeds(out + "/" + entry.first);
        entry.second(seeds);
        // A target with a failed write or no seeds marks the run as failed, but the remaining
        // targets still run.
        if (!seeds.Ok() || seeds.Count() == 0) {
            std::fprintf(stderr, "fuzzseeds: no seeds for %s\n", entry.first.c_str());
            ok = false;
        }
    }
    // The scratch folder is removed once all targets have run.
    std::filesystem::remove_all(fuzz::ScratchFolder(), ec);
    return ok ? 0 : 1;
}
