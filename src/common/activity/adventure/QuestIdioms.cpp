/*
 * Small helpers shared by the quests. They build a mask for one member of a numbered bit family,
 * form numbered names and their hashes, queue a random narrator line, and queue a shot at a
 * target. The shot helper also records the hit in the save and awards the zone's badge once all
 * eight of that zone's target bits are set.
 */
#include "src/common/activity/adventure/QuestIdioms.h"

#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

bool FamilyMask(uint32_t base, int index, int count, char const* family, unsigned long long& mask)
{
    // An index of 32 or more is refused because shifting a 32-bit value that far is undefined.
    if (index < 0 || index >= count || index >= 32) {
        hv::AutomationPrintf("%s: index %d is outside 0 to %d; no mask\n", family, index, count - 1);
        return false;
    }
    // Sign widening matters only at the top bit. Base 3 at index 2 gives 12, while base 1 at index
    // 31 gives 0x80000000 as a negative int32, which widens to 0xFFFFFFFF80000000.
    mask = static_cast<unsigned long long>(static_cast<long long>(static_cast<int32_t>(base << index)));
    return true;
}

// For example, ("Stage", 3) gives "Stage3".
std::string NumberedName(char const* stem, int n) { return std::string(stem) + std::to_string(n); }

uint32_t NumberedHash(char const* stem, int n) { return hv::HashString(NumberedName(stem, n)); }

void SeqNotYetLine(AdventureQuest& quest) { quest.SeqNarratorVO(TamsraVOs::GetRandomNotYetVO(), true); }

bool SeqShootTarget(AdventureQuest& quest, AdventureCharacter& target, int zoneIndex)
{
    // Input stays locked while the shot is queued. The pop at the end runs whether or not a pose
    // was found.
    quest.PushInputLock(false);
    AdventureWalker* heroine = AdventureQuest::GetTamsra();
    hv::Vector2 stand;
    std::string sequence;
    bool const found = heroine != nullptr && heroine->CheckSelectShootingAnim(target, "TamsraShoot", stand, sequence);
    if (found) {
        quest.GetGlobalSeq().AppendItem(
            new TargetShootingSeqItem(target, stand, "TamsraShoot", sequence, *heroine, "SFX_ArrowHit", 0));
        quest.SeqTamsraVO(TamsraVOs::GetRandomBowVO(), nullptr, true);
        uint32_t const bit = target.GetBitIdx();
        GameSaveData* save = GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
        // A zone's record holds one bit for each of eight targets, so a bit above 7 cannot be
        // stored.
        if (bit > 7) {
            hv::AutomationPrintf("SeqShootTarget: target bit %u is outside 0 to 7; nothing recorded\n", bit);
        } else if (save != nullptr && zoneIndex >= 1 && zoneIndex <= 4) {
            // For example, a record of 0x0B with bit 2 becomes 0x0F.
            int64_t const byte = save->Get(GameSaveData::kTargetsHit, static_cast<uint32_t>(zoneIndex)) | (1 << bit);
            save->Set(GameSaveData::kTargetsHit, static_cast<uint32_t>(zoneIndex), byte);
            if ((byte & 0xFF) == 0xFF) {
                if (GameSceneManager* scenes = static_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance))
                    scenes->AwardBadge(static_cast<GameBadge::eGameBadge>(GameBadge::eBadgeZoneTargets + zoneIndex));
            }
        }
    }
    quest.PopInputLock();
    return found;
}

} // namespace game
