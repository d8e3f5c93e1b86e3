/*
 * Handles a touch on a journal fact by queuing on a script its voice line, the new-fact effects
 * and the journal highlight, and by updating the save data and the badges. The save's per-fact
 * not-found flag decides whether the touch counts as a discovery; clearing it makes later touches
 * play only the line and the highlight-off. A zone's badge is checked from the same flags right
 * after the clear.
 */
#include "src/common/activity/adventure/JournalFactTouch.h"

#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

typedef GameSaveData Save;
const uint32_t kFactTouchPriority = 100;

// With no satchel, nothing is queued.
void QueueJournalHighlight(hvfw::Sequencer& script, AbstractAdventureInventory* satchel, bool on)
{
    if (satchel == nullptr)
        return;
    typedef hvfw::ClassFuncSeqItemWithParam<bool> Highlight;
    script.AppendItem(new Highlight(
        &hvfw::ClassFuncWithParam<AbstractAdventureInventory, bool, &AbstractAdventureInventory::HighlightJournal>,
        satchel, on, 0));
}

// The badge goes through the scene manager when one exists, and otherwise through the static
// award.
void AwardFactBadge(GameBadge::eGameBadge badge)
{
    if (GameSceneManager* scenes = Current::Scenes())
        scenes->AwardBadge(badge);
    else
        GameBadge::AwardBadge(badge);
}

} // namespace

std::string JournalFactTouch::Touch(JournalFactId::FactId fact, hvfw::Sequencer& script,
                                    AbstractAdventureInventory* satchel)
{
    // A fact out of range queues nothing, awards nothing and returns an empty string.
    if (fact < JournalFactId::kFirstFact || fact >= JournalFactId::kFactCount) {
        hv::AutomationPrintf("JournalFactTouch: no fact %d\n", static_cast<int>(fact));
        return std::string();
    }
    uint32_t const record = static_cast<uint32_t>(fact);
    JournalFactItem const item = Journal::GetFactFromId(fact);
    std::string const line = Journal::GetNextFactItemVO(item, Journal::GetRandomListForItem(item));

    GameSaveGame* saveGame = GameSaveGame::s_pSaveGame;
    GameSaveData* save = saveGame != nullptr ? &saveGame->GetData() : nullptr;
    // With no save, each touch counts as already found, so no sparkle or highlight-on is queued.
    bool const notFound = save != nullptr && save->IsSet(Save::kFactNotFound, record);

    if (notFound)
        QueueJournalHighlight(script, satchel, true);
    // An earlier fact line that has not finished is cut off.
    script.TerminateItemID(kFactLineId, true);
    // An empty line queues no sound, and the earlier line is still cut.
    if (!line.empty())
        script.AppendItem(
            new hvfw::PlayStreamingSoundSeqItem(line.c_str(), eVoiceCategory, kFactLineId, false, kFactTouchPriority));
    // The flag is cleared right away, before the queued effects play, so a second touch soon after
    // is not a discovery.
    if (notFound) {
        save->Set(Save::kNewJournalContent, 1);
        save->Set(Save::kFactNotFound, record, 0);
        script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(kSparkleSfx, eEffectCategory, 0, true, kFactTouchPriority));
        if (satchel != nullptr)
            script.AppendItem(new hvfw::ClassFuncSeqItem(
                &hvfw::ClassFunc<AbstractAdventureInventory, &AbstractAdventureInventory::PlayJournalSparkle>, satchel,
                0));
    }
    // The highlight-off is queued on every touch, after the line and effects, even when no
    // highlight-on was queued.
    QueueJournalHighlight(script, satchel, false);

    // The fact-found badge is awarded on every touch, new fact or not.
    AwardFactBadge(GameBadge::eBadgeFactFound);
    if (save != nullptr) {
        // Facts are grouped in blocks of kFactsPerZone: with 8 per zone, fact 19 is group 2, and
        // facts 16 to 23 are checked.
        uint32_t const group = record / JournalFactId::kFactsPerZone;
        bool all = true;
        for (uint32_t f = group * JournalFactId::kFactsPerZone; f < (group + 1) * JournalFactId::kFactsPerZone; ++f)
            all = all && !save->IsSet(Save::kFactNotFound, f);
        // The group badge is awarded again on each later touch in a zone that is already complete.
        if (all)
            AwardFactBadge(static_cast<GameBadge::eGameBadge>(GameBadge::eBadgeFactGroup + group));
    }
    // The line chosen, possibly empty, is returned to the caller.
    return line;
}

} // namespace game
