#ifndef GAME_ADVENTURE_QUESTS_ADVENTUREQUESTMANAGER_H
#define GAME_ADVENTURE_QUESTS_ADVENTUREQUESTMANAGER_H

// Kept where the quests' own files and their users look for it.
#include "src/common/activity/adventure/AdventureQuestManager.h"

#endif
