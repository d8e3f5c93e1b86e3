#ifndef GAME_SHELL_INFLECTIONFUNCTOR_H
#define GAME_SHELL_INFLECTIONFUNCTOR_H

#include <string>

namespace game {

// Number clips come in two recorded series, each a run of ids from its base: 0 to 99,
// then the hundreds 100 to 900, then the thousands.
class InflectionFunctor {
public:
    static const int kMiddleBase = 778; // said inside a phrase
    static const int kEndBase = 669;    // said at the end of a phrase

    // The clip id of n in the series starting at base; empty when no clip says n (a
    // negative number, or beyond the whole thousands up to 4000). Between the hundreds
    // the clip of the hundred below is used.
    static std::string CreateSimpleVO(int n, int base);
};

} // namespace game

#endif
