/*
 * Runs a rune stone's pick-up. Entering the state stops further touches and plays the pick-up
 * sequence once with its sound. It then records the find in the zone's word of the save and drives
 * the counter, voice lines and badges from counts taken before and after. Per-frame updates wait
 * for the sequence to end, then hide the stone and, for a free-floating one, queue it for
 * deletion. The save work needs a RuneStone with a scene and a loaded save; without them only the
 * animation and sound happen.
 */
#include "src/common/activity/adventure/interactables/RuneStonePickupState.h"

#include <string>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

const hv::TypeInfo RuneStonePickupState::typeInfo("RuneStonePickupState", &AdventureItemState::typeInfo);
constexpr char RuneStonePickupState::kPickUpSequence[];
constexpr char RuneStonePickupState::kCollectedSound[];

namespace {

// Badge thresholds are checked against the count across all zones after this find; with five zones
// of twenty, the third is the highest count there can be.
const int kStonesForSecondBadge = 50;
const int kStonesForThirdBadge = 100;

void StoneBadge(GameBadge::eGameBadge badge)
{
    if (GameSceneManager* scenes = Current::Scenes())
        scenes->AwardBadge(badge);
}

// The heroine's line as a voice step of the zone script, locked. Her lip-flapped line
// step comes with the quests' script steps; this is where it goes in.
void StoneHeroineLine(AdventureQuest& quest, std::string const& vo)
{
    // Each insert returns the iterator the next one builds on, so the lock push, the voice and the
    // pop stay in that order at the end of the zone script.
    AdventureQuest::iterator at = quest.InsertPushInputLockSeq(quest.GetGlobalSeq().end(), true);
    at = quest.InsertSeqVO(at, vo);
    quest.InsertPopInputLockSeq(at);
}

void StoneNarratorLine(AdventureQuest& quest, std::string const& vo)
{
    quest.InsertSeqNarratorVO(quest.GetGlobalSeq().end(), vo, true);
}

} // namespace

RuneStonePickupState::RuneStonePickupState(AdventureItem& stone) : AdventureItemState(stone, AdventureItem::kPickup) {}

RuneStonePickupState::~RuneStonePickupState() = default;

hv::TypeInfo const* RuneStonePickupState::GetTypeInfo() const
{
    return &typeInfo;
}

void RuneStonePickupState::OnEnter()
{
    AdventureItem& item = Item();
    RuneStone* stone = hv::dynamic_downcast<RuneStone>(&item);
    // Touches stop at once, before any save work, so the stone cannot be collided with while its
    // pick-up plays.
    item.SetCollidable(false);
    if (hv::TileAnimation* body = item.GetTileAnimation()) {
        // With looping off, IsAnimEnded can become true, and OnUpdate waits for that.
        body->SetLoop(false);
        body->Play(hv::HashString(kPickUpSequence), 0);
    }
    if (hv::SoundManager::sm_pInstance != nullptr) {
        hv::StreamingSound sound(kCollectedSound, true);
        hv::SoundManager::sm_pInstance->Play(&sound, eEffectCategory, true);
    }
    AdventureScene* scene = item.GetScene();
    GameSaveGame* saveGame = GameSaveGame::s_pSaveGame;
    if (stone == nullptr || scene == nullptr || saveGame == nullptr)
        return;
    // A stone outside the zone's twenty counts for nothing: no bit of the word is its.
    if (!stone->HasValidIndex()) {
        hv::AutomationPrintf("RuneStone: index %lu is not counted\n", static_cast<unsigned long>(stone->GetIndex()));
        return;
    }
    GameSaveData& save = saveGame->GetData();
    uint32_t const zone = scene->GetCurrentZone();
    int const total = RuneStone::CountFound(save, -1);
    AdventureQuest* quest = scene->GetQuestManager().GetGlobalQuest();
    // This is the first stone of the whole save: heroine and narrator lines are queued under one
    // input lock, and the first badge is awarded even without a zone quest.
    if (total == 0) {
        if (quest != nullptr) {
            quest->PushInputLock(true);
            StoneHeroineLine(*quest, "KVHRVS0022");
            StoneNarratorLine(*quest, "KVNAVS0011");
        }
        StoneBadge(GameBadge::eBadgeRuneStones);
        if (quest != nullptr)
            quest->PopInputLock();
    }
    // Example: word 0b101 with index 1 gives 0b111; an index already set leaves the word
    // unchanged.
    uint32_t const word = static_cast<uint32_t>(save.Get(GameSaveData::kRuneStones, zone));
    save.Set(GameSaveData::kRuneStones, zone, word | (1u << stone->GetIndex()));
    int const inZone = RuneStone::CountFound(save, static_cast<int>(zone));
    if (CounterHUD* counter = scene->GetRuneCounter())
        counter->SetCount(inZone);
    // Twenty set bits mean the zone is complete, and the narrator line is queued under its own
    // lock.
    if (inZone == static_cast<int>(RuneStone::kStonesPerZone) && quest != nullptr) {
        quest->PushInputLock(true);
        StoneNarratorLine(*quest, "KVNAVS0008");
        quest->PopInputLock();
    }
    // Counted before this stone: a stone already found (a second one of the same index)
    // adds nothing.
    int const now = RuneStone::CountFound(save, -1);
    if (now != total) {
        if (now == kStonesForSecondBadge)
            StoneBadge(GameBadge::eBadgeRuneStones2);
        else if (now == kStonesForThirdBadge)
            StoneBadge(GameBadge::eBadgeRuneStones3);
    }
}

void RuneStonePickupState::OnUpdate(uint32_t)
{
    AdventureItem& item = Item();
    hv::TileAnimation* body = item.GetTileAnimation();
    // Nothing happens until the non-looping pick-up ends; a stone with no animation stays in this
    // state unchanged.
    if (body == nullptr || !body->IsAnimEnded())
        return;
    body->SetVisible(false);
    if (item.IsFreeFloating())
        item.QueueDeletion();
}

} // namespace game
