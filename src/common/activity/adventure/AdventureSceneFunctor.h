#ifndef GAME_ADVENTURE_ADVENTURESCENEFUNCTOR_H
#define GAME_ADVENTURE_ADVENTURESCENEFUNCTOR_H

namespace hvfw {
class Sequencer;
}

namespace game {

class CounterHUD;

// The adventure's answer to a tap on a HUD counter.
class AdventureSceneFunctor {
public:
    // A tap on the rune counter, while the satchel is open and no quest is busy, speaks
    // how many of the zone's twenty stones are found (queued on the sequencer, which must
    // be idle). True when the tap was taken.
    static bool HandleRuneStoneCounterHUDInput(CounterHUD* counter, hvfw::Sequencer& sequencer);
};

} // namespace game

#endif
