#ifndef GAME_SHELL_JOURNALPROGRESS_H
#define GAME_SHELL_JOURNALPROGRESS_H

namespace game {

// Whether every diagram of zone (0 to 4) is done in the story, as the journal counts
// them: the routing awards a zone's diagram badge on it. The journal stands above the
// shell, so it answers through this, defined beside its builder (journal/JournalBuilder.cpp).
bool JournalPicturePartsCompletedInZone(int zone);

} // namespace game

#endif
