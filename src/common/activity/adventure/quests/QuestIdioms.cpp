/*
 * Shared quest helpers: bit-family masks, numbered agent names and hashes, the narrator's not-yet
 * line, and target shooting. SeqShootTarget asks the heroine's walker for a pose that reaches the
 * target, appends the shot and a bow line between an input lock and unlock, then calls
 * RecordTargetHit. RecordTargetHit updates the save's per-zone target byte and can award that
 * zone's badge.
 */
#include "src/common/activity/adventure/quests/QuestIdioms.h"

#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

char const kIdiomShootPoses[] = "TamsraShoot";
char const kIdiomArrowHit[] = "SFX_ArrowHit";
const int kIdiomZones = 5;

} // namespace

bool FamilyMask(uint32_t base, int index, int count, char const* family, unsigned long long& mask)
{
    // The index >= 32 check keeps the shift below 32, since a 32-bit shift of 32 or more is
    // undefined.
    if (index < 0 || index >= count || index >= 32) {
        hv::AutomationPrintf("Quest: %s has no member %d (0 to %d)\n", family != nullptr ? family : "family", index,
                             count - 1);
        return false;
    }
    // Example: base 1, index 31 gives int32 0x80000000, which widens to 0xFFFFFFFF80000000.
    int32_t const shifted = static_cast<int32_t>(base << static_cast<uint32_t>(index));
    mask = static_cast<unsigned long long>(static_cast<int64_t>(shifted));
    return true;
}

std::string NumberedName(char const* stem, int n)
{
    return std::string(stem != nullptr ? stem : "") + std::to_string(n);
}

uint32_t NumberedHash(char const* stem, int n)
{
    return hv::HashString(NumberedName(stem, n));
}

void SeqNotYetLine(AdventureQuest& quest)
{
    quest.SeqNarratorVO(TamsraVOs::GetRandomNotYetVO(), true);
}

bool RecordTargetHit(int zoneIndex, int bit)
{
    if (zoneIndex < 0 || zoneIndex >= kIdiomZones || bit < 0 || bit > 7) {
        hv::AutomationPrintf("Quest: target bit %d of zone index %d records nothing\n", bit, zoneIndex);
        return false;
    }
    // Without a loaded save there is nowhere to record, so a valid shot still returns false.
    if (GameSaveGame::s_pSaveGame == nullptr)
        return false;
    GameSaveData& save = GameSaveGame::s_pSaveGame->GetData();
    uint32_t const zone = static_cast<uint32_t>(zoneIndex);
    // Read-modify-write: a stored 0x7F plus bit 7 makes 0xFF, which triggers the badge.
    int64_t const hit = save.Get(GameSaveData::kTargetsHit, zone) | (int64_t(1) << bit);
    save.Set(GameSaveData::kTargetsHit, zone, hit);
    if ((hit & 0xFF) == 0xFF)
        GameBadge::AwardBadge(static_cast<GameBadge::eGameBadge>(GameBadge::eBadgeZoneTargets + zone));
    return true;
}

bool SeqShootTarget(AdventureQuest& quest, AdventureCharacter& target, int zoneIndex)
{
    AdventureWalker* tamsra = AdventureQuest::GetTamsra();
    quest.PushInputLock(false);
    hv::Vector2 stand;
    std::string sequence;
    bool const found = tamsra != nullptr && tamsra->CheckSelectShootingAnim(target, kIdiomShootPoses, stand, sequence);
    if (found) {
        quest.GetGlobalSeq().AppendItem(
            new TargetShootingSeqItem(target, stand, kIdiomShootPoses, sequence, *tamsra, kIdiomArrowHit, 0));
        quest.SeqTamsraVO(TamsraVOs::GetRandomBowVO(), nullptr, true);
        // The hit is saved while the sequence is built, before the shot plays.
        RecordTargetHit(zoneIndex, static_cast<int>(target.GetBitIdx()));
    }
    quest.PopInputLock();
    return found;
}

} // namespace game
