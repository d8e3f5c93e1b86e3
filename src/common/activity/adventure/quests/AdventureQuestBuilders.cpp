// The script builders of AdventureQuest: each appends its steps to the zone's one
// script, the base quest's.
#include <string>

#include "engine/core/Settings.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/quests/AdventureQuest.h"
#include "src/common/activity/shell/SoundCategory.h"

#include <boost/bind/bind.hpp>

namespace game {

namespace {

const uint32_t kBuilderPriority = 100;

// Returns false when no settings object exists.
bool BuilderMostVOsDisabled()
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Disable Most VOs");
}

// Maps a quest id to its completion voice line; ids of 20 or more get an empty name.
char const* BuilderQuestCompleteLine(uint32_t id)
{
    static char const* const lines[20] = {
        "", "KVNA0894b", "KVNAVS0080c", "KVNA0912b", "", "KVNA0248c", "KVNA0248d", "KVNA0248e", "", "KVNA0936c",
        "KVNA0942b", "KVNA0248e", "", "KVNA0949c", "KVNA0953b", "KVNA0953c", "", "KVNA0503b", "KVNA0971b", "KVNA0971c",
    };
    return id < 20 ? lines[id] : "";
}

} // namespace

// Returns the inserted item's position so callers can chain inserts. When voice is disabled it
// returns after unchanged, so the next insert lands in the same place.
AdventureQuest::iterator AdventureQuest::InsertSeqVO(iterator after, std::string const& vo)
{
    if (BuilderMostVOsDisabled())
        return after;
    return GetGlobalSeq().InsertAfter(
        after, new hvfw::PlayStreamingSoundSeqItem(vo.c_str(), eVoiceCategory, 0, false, kBuilderPriority));
}

AdventureQuest::iterator AdventureQuest::InsertSeqNarratorVO(iterator after, std::string const& vo, bool lock)
{
    // The lock items bracket the voice item in the order push, voice, pop; with voice disabled the
    // push is followed directly by the pop.
    if (lock)
        after = InsertPushInputLockSeq(after, true);
    after = InsertSeqVO(after, vo);
    if (lock)
        after = InsertPopInputLockSeq(after);
    return after;
}

AdventureQuest::iterator AdventureQuest::InsertSeqPlacementSFX(iterator after)
{
    hvfw::Sequencer& script = GetGlobalSeq();
    // Under the placement flag, the lock items are inserted even when the settings suppress the
    // effect clip itself.
    if (m_bPlayPlacementOnItemPickup != 0) {
        after = InsertPushInputLockSeq(after, true);
        if (!BuilderMostVOsDisabled())
            after = script.InsertAfter(
                after, new hvfw::PlayStreamingSoundSeqItem("SFX_Placement", eEffectCategory, 0, false, kBuilderPriority));
        after = InsertPopInputLockSeq(after);
    }
    if (m_bPlayVOOnItemPickup != 0) {
        // The pickup line is chosen at random when the script is built, not when the step plays.
        std::string const line = TamsraVOs::GetRandomItemPickupVO();
        after = InsertPushInputLockSeq(after, true);
        after = InsertSeqVO(after, line);
        after = InsertPopInputLockSeq(after);
    }
    return after;
}

void AdventureQuest::SequenceJournalSparkle()
{
    hvfw::Sequencer& script = GetGlobalSeq();
    script.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem("SFX_InventorySparkle", eEffectCategory, 0, true, kBuilderPriority));
    // The sparkle call is appended only when an inventory exists, though the sound is appended
    // either way.
    if (AbstractAdventureInventory* satchel = GetInventory())
        script.AppendItem(new hvfw::ClassFuncSeqItem(
            &hvfw::ClassFunc<AbstractAdventureInventory, &AbstractAdventureInventory::PlayJournalSparkle>, satchel));
}

void AdventureQuest::SeqMiniGame(uint32_t nameHash, MiniGameID game, uint32_t object, uint32_t extra)
{
    AdventureScene* scene = GetScene();
    // The scene pointer is bound now, so with no scene nothing is appended at all.
    if (scene == nullptr)
        return;
    GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(
        boost::bind(&AdventureScene::TransitionToMiniGame, scene, nameHash, game, object, extra), 0));
}

void AdventureQuest::SeqQuestCompletePopUp()
{
    // The completion line is appended between PushInputLock and PopInputLock.
    PushInputLock(true);
    GetGlobalSeq().AppendItem(new hvfw::PlayStreamingSoundSeqItem(BuilderQuestCompleteLine(GetId()), eVoiceCategory,
                                                                  0, false, kBuilderPriority));
    PopInputLock();
}

} // namespace game
