#ifndef GAME_A2_A2DIALOGUE_H
#define GAME_A2_A2DIALOGUE_H

#include <cstdint>
#include <string>

namespace game {

// The archery activity's voice clip ids, by entry: 0 to 11 the how-to-play, 12 to 15
// the hit comments, 16 the bullseye, 17 to 21 the misses, 22 to 24 the collects (with
// 12), 25 and 26 the short hint, 27 to 34 the facts.
struct A2Dialogue {
    static constexpr uint32_t kCount = 35;
    static constexpr uint32_t kFirstFact = 27;

    A2Dialogue();
    std::string const& operator[](uint32_t entry) const { return m_asClips[entry < kCount ? entry : 0]; }

    std::string m_asClips[kCount];
};

} // namespace game

#endif
