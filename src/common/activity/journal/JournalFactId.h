#ifndef GAME_JOURNAL_JOURNALFACTID_H
#define GAME_JOURNAL_JOURNALFACTID_H

#include <cstdint>

namespace game {

// The journal's 40 facts, eight per zone in zone order (zone = id / 8).
struct JournalFactId {
    enum FactId : int32_t {
        kFirstFact = 0,
        kFactCount = 40,
        kFactsPerZone = 8,
        kNoFact = 41,
    };
};

} // namespace game

#endif
