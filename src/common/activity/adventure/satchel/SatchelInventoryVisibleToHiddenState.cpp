/*
 * Starts the satchel's closing and then waits it out. OnEnter shows the top button and hides the
 * bottom one, and locks all three buttons. It hides the rune counter and clears every highlight,
 * then queues the roll script in m_Sequencer.
 */
#include "src/common/activity/adventure/satchel/SatchelInventoryVisibleToHiddenState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventoryVisibleToHiddenState, "SatchelInventoryVisibleToHiddenState",
               game::SatchelInventoryState)

SatchelInventoryVisibleToHiddenState::SatchelInventoryVisibleToHiddenState(SatchelInventory& satchel, uint32_t id)
    : SatchelInventoryState(satchel, id)
{
    AddTransition(AbstractAdventureInventory::kHidden);
}

SatchelInventoryVisibleToHiddenState::~SatchelInventoryVisibleToHiddenState() = default;

void SatchelInventoryVisibleToHiddenState::OnEnter()
{
    // The top button stays on screen but locked during the roll, so a second press cannot restart
    // the close.
    GetTopButton()->SetVisible(true);
    GetBottomButton()->SetVisible(false);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetLocked(true);
    GetJournalButton()->SetLocked(true);
    Satchel().SetAdventureLogVisibility(Satchel().GetAdventureLogVisibility());
    GetJournalButton()->SetLocked(true);
    GetRuneCounter()->Hide();
    Satchel().HighlightAll(false);
    // The last step keeps the satchel as a raw pointer and calls back into it from inside
    // m_Sequencer.Update.
    SatchelInventory* satchel = &Satchel();
    hv::TileAnimation* art = GetBackgroundTileAnim();
    // The steps run in order: the roll starts on the background art, the next step waits on that
    // same art, and only then does the switch run.
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(art, hv::HashString("RollUp"), 0, false));
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(art));
    m_Sequencer.AppendItem(
        new hvfw::FunctionSeqItem([satchel] { satchel->SwitchToState(AbstractAdventureInventory::kHidden); }, 0));
}

void SatchelInventoryVisibleToHiddenState::OnExit()
{
    m_Sequencer.Empty();
}

void SatchelInventoryVisibleToHiddenState::OnUpdate(uint32_t dt)
{
    m_Sequencer.Update(dt);
    Satchel().ArrangeItems();
}

bool SatchelInventoryVisibleToHiddenState::HandleInput()
{
    return TouchIsOnSatchel(ReadTouch());
}

} // namespace game
