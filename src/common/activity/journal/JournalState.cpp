/*
 * Gives every journal state a shared toolkit: the owning journal and its dialogue, sequencer and
 * page counter, button visibility, slot lookup and sound queuing. States call EnterPages from
 * OnEnter to lay out a mode's pages. The intro flag lives on the state object, so it resets only
 * when the state is built again.
 */
#include "src/common/activity/journal/JournalState.h"

#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

HV_DEFINE_RTTI(game::JournalState, "JournalState", hv::StateBase)

JournalState::JournalState(Journal& journal, uint32_t id) : hv::StateBase(journal, id), m_bIntroSpoken(0) {}

JournalState::~JournalState() = default;

// Returns false: a press is taken only by states that override this.
bool JournalState::HandleButton(hvfw::Button&)
{
    return false;
}

bool JournalState::HandleHint()
{
    return false;
}

Journal& JournalState::TheJournal() const
{
    // The journal has no type record of its own: it passes as the menu it is.
    return *static_cast<Journal*>(GetContext<hvfw::Menu>());
}

JournalDialogue const& JournalState::GetDialogueStrings() const
{
    return TheJournal().GetDialogue();
}

hv::Window* JournalState::GetPTTWindow() const
{
    return TheJournal().GetDiagramWindow();
}

JournalFactItem const& JournalState::GetFactItem(int slot) const
{
    return TheJournal().GetFactItem(slot);
}

hvfw::Sequencer& JournalState::GetSequencer() const
{
    return TheJournal().GetSequencer();
}

uint8_t& JournalState::GetCurrentPage() const
{
    return TheJournal().GetCurrentPage();
}

void JournalState::ShowOnly(std::initializer_list<uint32_t> ids) const
{
    Journal& journal = TheJournal();
    // Everything is hidden first, so any button left out of the list ends up hidden; ids with no
    // button are skipped.
    journal.SetAllButtonsVisible(false);
    for (uint32_t id : ids)
        if (hvfw::Button* button = journal.GetButtonFromID(id))
            button->SetVisible(true);
}

int JournalState::SlotOf(hvfw::Button const& button) const
{
    // The slot is the button's offset from the first item button plus kSlotsPerZone for each page;
    // on page 2 the first item button gives 2 × kSlotsPerZone.
    return static_cast<int>(button.m_uId) - static_cast<int>(Journal::eFirstItemButton) +
           static_cast<int>(Journal::kSlotsPerZone) * GetCurrentPage();
}

void JournalState::PlayButtonSound(std::string const& clip)
{
    Journal::PlayButtonSound(clip.c_str(), eMenuCategory);
}

void JournalState::QueueClip(uint32_t clip, uint32_t category, uint32_t id) const
{
    TheJournal().QueueClip(GetDialogueStrings()[clip], category, id);
}

void JournalState::EnterPages(JournalMode mode, uint32_t intro, uint32_t introCategory, uint32_t introId)
{
    Journal& journal = TheJournal();
    journal.SetMode(mode);
    ShowOnly({Journal::eBackButton});
    journal.SetAllItemsVisible(true);
    journal.UpdateItemsToPage();
    // Queued only the first time this state object lays out its pages; later calls on the same
    // object skip it.
    if (m_bIntroSpoken == 0) {
        m_bIntroSpoken = 1;
        QueueClip(intro, introCategory, introId);
    }
    uint8_t const page = GetCurrentPage();
    if (hvfw::Button* backward = journal.GetButtonFromID(Journal::eBackwardButton))
        backward->SetVisible(page > 1);
    if (hvfw::Button* forward = journal.GetButtonFromID(Journal::eForwardButton))
        forward->SetVisible(page <= 2);
}

void JournalState::QueueLockedReply(hvfw::Button const& button, uint32_t id) const
{
    Journal& journal = TheJournal();
    // The previous reply under this id is cut off first, and all three clips share the id, so the
    // next locked tap replaces the whole reply.
    journal.GetSequencer().TerminateItemID(id, true);
    JournalDialogue const& clips = GetDialogueStrings();
    journal.QueueClip(clips[JournalDialogue::eClickSfx], eEffectCategory, id);
    journal.QueueClip(clips[JournalDialogue::eLocked], eEffectCategory, id);
    journal.QueueClip(journal.GetSoundForButton(static_cast<int>(button.m_uId)), eEffectCategory, id);
}

} // namespace game
