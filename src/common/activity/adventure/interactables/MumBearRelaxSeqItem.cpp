/*
 * The constructor does all the work: it queues the bear's content sound on the quest's global
 * sequencer. If she has a body it then queues loop off, "LipFlap5", "LipFlap4", "Mum_Idle" without
 * waiting, and loop on. Each step carries a label naming this item and, for animations, the
 * sequence.
 */
#include "src/common/activity/adventure/interactables/MumBearRelaxSeqItem.h"

#include <string>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/SetTileAnimLoopSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

namespace {

// The steps of the quest's SeqLoopAnim and SeqAnim; her body may go with her area while
// the script waits, and the steps then skip themselves with a line.
void RelaxLoop(AdventureQuest& quest, hv::TileAnimation* body, bool loop)
{
    auto* step = new hvfw::SetTileAnimLoopSeqItem(body, loop, 0);
    step->SetLabel("MumBearRelaxSeqItem loop");
    quest.GetGlobalSeq().AppendItem(step);
}

void RelaxAnim(AdventureQuest& quest, hv::TileAnimation* body, char const* sequence, bool noWait)
{
    auto* step = new hvfw::PlayAnimSequenceSeqItem(body, hv::HashString(sequence), 0, noWait, 0);
    step->SetLabel(std::string("MumBearRelaxSeqItem \"") + sequence + "\"");
    quest.GetGlobalSeq().AppendItem(step);
}

} // namespace

MumBearRelaxSeqItem::MumBearRelaxSeqItem(AdventureQuest* quest, AdventureCharacter* bear, uint32_t id)
    : hvfw::SequencerItem(id), m_pQuest(quest), m_pCharacter(bear)
{
    // With no quest or no bear nothing is queued; the item still holds the id and both pointers.
    if (quest == nullptr || bear == nullptr)
        return;
    hv::TileAnimation* body = bear->GetTileAnimation();
    MumBearScriptSfx(*quest, "SFX_BearContent", true, true);
    // A bear without a body gets only the sound.
    if (body == nullptr)
        return;
    RelaxLoop(*quest, body, false);
    RelaxAnim(*quest, body, "LipFlap5", false);
    RelaxAnim(*quest, body, "LipFlap4", false);
    // Mum_Idle is not waited for, so the loop-on step follows at once and the idle keeps looping.
    RelaxAnim(*quest, body, "Mum_Idle", true);
    RelaxLoop(*quest, body, true);
}

} // namespace game
