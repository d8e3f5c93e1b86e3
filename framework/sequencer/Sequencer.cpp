/*
 * Runs a queue of owned items, one step of the front item per Update. The front item is started
 * with Initialize on its first frame, then stepped until its Update answers false, when Remove
 * ends and deletes it. An item can be removed from inside its own call, through TerminateItemID,
 * PopItem or Empty. In that case m_pRunning and m_bRunningRemoved put off its deletion until the
 * call returns, and RemovedWhileRunning finishes it.
 */
#include "framework/sequencer/Sequencer.h"

#include <algorithm>
#include <iterator>

#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

Sequencer::Sequencer() : m_pRunning(nullptr), m_bRunningRemoved(false) {}

// Empty pops front first, so each started item gets its own Terminate before deletion.
Sequencer::~Sequencer() { Empty(); }

bool Sequencer::Refuse(SequencerItem* item) const
{
    if (item != nullptr)
        return false;
    hv::AutomationPrintf("Sequencer: no item to queue\n");
    return true;
}

Sequencer::iterator Sequencer::AppendItem(SequencerItem* item)
{
    if (Refuse(item))
        return m_lItems.end();
    return m_lItems.insert(m_lItems.end(), item);
}

Sequencer::iterator Sequencer::AppendItems(SequencerItem** items, int n)
{
    for (int i = 0; i < n; ++i)
        AppendItem(items[i]);
    // Points at the back even when the last items were refused, so it may name an item queued
    // earlier.
    return m_lItems.empty() ? m_lItems.end() : std::prev(m_lItems.end());
}

Sequencer::iterator Sequencer::InsertBefore(iterator position, SequencerItem* item)
{
    if (Refuse(item))
        return m_lItems.end();
    return m_lItems.insert(position, item);
}

Sequencer::iterator Sequencer::InsertAfter(iterator position, SequencerItem* item)
{
    if (position == m_lItems.end())
        return AppendItem(item);
    return InsertBefore(std::next(position), item);
}

Sequencer::iterator Sequencer::Prepend(SequencerItem* item)
{
    // Placed behind it, the new item runs as soon as the started one is done.
    if (!m_lItems.empty() && m_lItems.front()->IsStarted())
        return InsertAfter(m_lItems.begin(), item);
    return InsertBefore(m_lItems.begin(), item);
}

void Sequencer::Remove(iterator position)
{
    SequencerItem* item = *position;
    m_lItems.erase(position);
    // Clearing the mark before Terminate keeps the destructor from ending the item a second time.
    if (item->IsStarted()) {
        item->SetStarted(false);
        item->Terminate();
    }
    // The item is inside Initialize or Update further up the stack, and deleting it now would
    // leave that call running on freed memory.
    if (item == m_pRunning)
        m_bRunningRemoved = true;
    else
        delete item;
}

bool Sequencer::RemovedWhileRunning(SequencerItem* item)
{
    if (!m_bRunningRemoved)
        return false;
    m_pRunning = nullptr;
    m_bRunningRemoved = false;
    delete item;
    return true;
}

void Sequencer::Update(uint32_t dt)
{
    if (m_lItems.empty())
        return;
    SequencerItem* item = m_lItems.front();
    // Set before any call into the item, so a removal the item triggers is put off.
    m_pRunning = item;
    m_bRunningRemoved = false;
    if (!item->IsStarted()) {
        item->SetStarted(true);
        item->Initialize();
        // The item removed itself while starting; it is already unlinked and ended, and only the
        // delete is left.
        if (RemovedWhileRunning(item))
            return;
        // Initialize cleared the started mark: the item is dropped unrun, and Remove skips
        // Terminate because it is unstarted.
        if (!item->IsStarted()) {
            m_pRunning = nullptr;
            // Searched by value, since items inserted during Initialize may now stand ahead of it.
            Remove(std::find(m_lItems.begin(), m_lItems.end(), item));
            return;
        }
    }
    bool const goesOn = item->Update(dt);
    if (RemovedWhileRunning(item))
        return;
    // Cleared before Remove, so Remove deletes a finished item at once.
    m_pRunning = nullptr;
    if (!goesOn)
        Remove(std::find(m_lItems.begin(), m_lItems.end(), item));
}

void Sequencer::PopItem()
{
    if (!m_lItems.empty())
        Remove(m_lItems.begin());
}

void Sequencer::Empty()
{
    while (!m_lItems.empty())
        PopItem();
}

bool Sequencer::TerminateItemID(uint32_t id, bool all)
{
    bool removed = false;
    iterator it = m_lItems.begin();
    while (it != m_lItems.end()) {
        // Taken before Remove erases the current element.
        iterator const next = std::next(it);
        if ((*it)->GetID() == id) {
            Remove(it);
            removed = true;
            if (!all)
                break;
        }
        it = next;
    }
    return removed;
}

// Counts every match, so 0 means absent and duplicates add up.
uint32_t Sequencer::HasSeqID(uint32_t id) const
{
    uint32_t count = 0;
    for (SequencerItem* item : m_lItems)
        if (item->GetID() == id)
            ++count;
    return count;
}

} // namespace hvfw
