#ifndef GAME_ADVENTURE_INTERACTABLES_GRUMVALDPATTERN_H
#define GAME_ADVENTURE_INTERACTABLES_GRUMVALDPATTERN_H

#include <cstdint>

namespace game {

// How a bear behaves: a timed bear idles at least m_uIdleTime ms before each tell and
// alerts after m_uTellsBeforeAlert tells; a reactive one idles until the heroine
// touches it.
struct GrumvaldPattern {
    uint32_t m_uIdleTime;
    uint32_t m_uSecondTime; // kept, read by no state
    uint32_t m_uTellsBeforeAlert;
    uint8_t m_bReactive;

    // The record of a level "pattern": 0 timed, 1 reactive, anything else all zeros.
    static GrumvaldPattern FromLevelPattern(uint32_t pattern)
    {
        if (pattern == 0)
            return GrumvaldPattern{5000, 2000, 0x40000000u, 0};
        if (pattern == 1)
            return GrumvaldPattern{3000, 1000, 2, 1};
        return GrumvaldPattern{0, 0, 0, 0};
    }
};

} // namespace game

#endif
