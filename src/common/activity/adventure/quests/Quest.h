#ifndef GAME_ADVENTURE_QUESTS_QUEST_H
#define GAME_ADVENTURE_QUESTS_QUEST_H

// Kept where the quests' own files and their users look for it.
#include "src/common/activity/adventure/Quest.h"

#endif
