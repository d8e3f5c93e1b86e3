/*
 * Waits while a diagram window is shown and returns to the diagram pages once the window is gone
 * or closed; leaving by any path closes the diagram through the journal.
 */
#include "src/common/activity/journal/JournalDisplayingDiagramState.h"

#include "engine/display/Window.h"
#include "src/common/activity/journal/Journal.h"

namespace game {

HV_DEFINE_RTTI(game::JournalDisplayingDiagramState, "JournalDisplayingDiagramState", game::JournalState)

JournalDisplayingDiagramState::JournalDisplayingDiagramState(Journal& journal)
    : JournalState(journal, kDisplayingDiagram)
{
}

JournalDisplayingDiagramState::~JournalDisplayingDiagramState() = default;

void JournalDisplayingDiagramState::OnUpdate(uint32_t)
{
    // The window closes itself; without one there is nothing to wait for.
    hv::Window* window = GetPTTWindow();
    if (window == nullptr || window->GetWindowState() == hv::Window::eClosed)
        TheJournal().SwitchToState(kDiagramMode);
}

void JournalDisplayingDiagramState::OnExit()
{
    // Runs on every exit, so the window is released however the state was left.
    TheJournal().CloseDiagram();
}

} // namespace game
