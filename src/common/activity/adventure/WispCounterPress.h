#ifndef GAME_ADVENTURE_WISPCOUNTERPRESS_H
#define GAME_ADVENTURE_WISPCOUNTERPRESS_H

namespace game {

class AdventureQuest;
class AdventureScene;

// A press while the wisp hunt's counter is shown: when quest is the hunt, the scene's wisp
// counter (opened when needed) goes to it, and its answer replaces consumed. The hunt
// stands above the scene, which knows it only through this (defined with the hunt).
void OfferWispCounterPress(AdventureQuest* quest, AdventureScene& scene, bool& consumed);

} // namespace game

#endif
