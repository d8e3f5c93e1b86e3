#ifndef GAME_ADVENTURE_WISPHUNTSTATE_H
#define GAME_ADVENTURE_WISPHUNTSTATE_H

namespace game {

class AdventureQuest;
class AdventureQuestManager;
class AdventureScene;

// The wisp hunt (quest 5) as the scene and the wisps see it. The hunt stands above both,
// which know it only through these, defined with the hunt from its named bits.

// The hunt is in progress and on (the bear has agreed): its counter answers presses.
bool IsWispHuntOn(AdventureQuestManager const& quests);
// The witch has called the hunt's wisps (false while the table has no hunt).
bool AreHuntWispsCalled(AdventureQuestManager const& quests);
// Hunt wisp k (0 to 19) collected; false for any other k and without a hunt.
bool IsHuntWispCollected(AdventureQuestManager const& quests, int k);

// A press while the wisp hunt's counter is shown: when quest is the hunt, the scene's wisp
// counter (opened when needed) goes to it, and its answer replaces consumed.
void OfferWispCounterPress(AdventureQuest* quest, AdventureScene& scene, bool& consumed);

} // namespace game

#endif
