#ifndef GAME_SHELL_SCOREREADOUT_H
#define GAME_SHELL_SCOREREADOUT_H

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The clips that read a tally's score aloud, in order: the thousands, the hundreds,
// "and" (British English says it after the hundreds of any score above 100), then the
// rest, each as a number that ends the phrase. Nothing for 0.
std::vector<std::string> ScoreReadOut(uint32_t score, std::string const& locale);

} // namespace game

#endif
