#ifndef GAME_SHELL_KESTRANETIMETOVO_H
#define GAME_SHELL_KESTRANETIMETOVO_H

#include <string>
#include <vector>

namespace hvfw {
class Sequencer;
}

namespace game {

// Says a duration in minutes and seconds, the numbers as they end a phrase.
class KestraneTimeToVO {
public:
    // The clip ids in speaking order: "two minutes one second", "one minute", "thirty
    // seconds". Empty for no time, for a negative part and for a part no clip says.
    std::vector<std::string> GetTimeString(int minutes, int seconds);

    // The same clips queued as narration, one after another.
    void SequenceTimeString(int minutes, int seconds, hvfw::Sequencer& sequencer);
};

} // namespace game

#endif
