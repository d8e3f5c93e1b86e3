#include "src/common/activity/adventure/interactables/MumBearRelaxSeqItem.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

namespace {

// The steps of the quest's SeqLoopAnim and SeqAnim.
void RelaxLoop(AdventureQuest& quest, hv::TileAnimation* body, bool loop)
{
    quest.GetGlobalSeq().AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<hv::TileAnimation, bool, &hv::TileAnimation::SetLoop>, body, loop, 0));
}

void RelaxAnim(AdventureQuest& quest, hv::TileAnimation* body, char const* sequence, bool noWait)
{
    quest.GetGlobalSeq().AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, hv::HashString(sequence), 0, noWait, 0));
}

} // namespace

MumBearRelaxSeqItem::MumBearRelaxSeqItem(AdventureQuest* quest, AdventureCharacter* bear, uint32_t id)
    : hvfw::SequencerItem(id), m_pQuest(quest), m_pCharacter(bear)
{
    if (quest == nullptr || bear == nullptr)
        return;
    hv::TileAnimation* body = bear->GetTileAnimation();
    MumBearScriptSfx(*quest, "SFX_BearContent", true, true);
    if (body == nullptr)
        return;
    RelaxLoop(*quest, body, false);
    RelaxAnim(*quest, body, "LipFlap5", false);
    RelaxAnim(*quest, body, "LipFlap4", false);
    RelaxAnim(*quest, body, "Mum_Idle", true);
    RelaxLoop(*quest, body, true);
}

} // namespace game
