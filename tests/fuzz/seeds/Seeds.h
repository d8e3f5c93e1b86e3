#ifndef TESTS_FUZZ_SEEDS_SEEDS_H
#define TESTS_FUZZ_SEEDS_SEEDS_H

// Seed inputs for the fuzz targets, made by the content writers at build time. Each
// file of tests/fuzz/seeds/ names the target it seeds:
//   FUZZ_SEEDS(WavFileFuzz) { out.Add("pcm-mono", content::MakePcmWav(...)); }
// and the seeds land in <build>/fuzz/seeds/WavFileFuzz/.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"

namespace fuzz {

class SeedSet {
public:
    explicit SeedSet(std::string const& folder) : m_sFolder(folder) {}

    void Add(std::string const& name, content::Bytes const& bytes);
    void Add(std::string const& name, std::string const& text);
    // A scratch folder for writers that only write files; emptied by the generator.
    std::string Scratch() const;
    bool Ok() const { return m_bOk; }
    size_t Count() const { return m_uCount; }

private:
    std::string m_sFolder;
    bool m_bOk = true;
    size_t m_uCount = 0;
};

typedef void (*SeedMaker)(SeedSet& out);

// Registers a target's seed maker; true, for a static initialiser.
bool RegisterSeeds(char const* target, SeedMaker maker);

} // namespace fuzz

#define FUZZ_SEEDS(target)                                                                                             \
    static void target##Seeds(fuzz::SeedSet& out);                                                                     \
    static bool const s_b##target##Seeds = fuzz::RegisterSeeds(#target, &target##Seeds);                               \
    static void target##Seeds(fuzz::SeedSet& out)

#endif
