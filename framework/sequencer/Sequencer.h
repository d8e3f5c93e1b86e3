#ifndef HVFW_SEQUENCER_SEQUENCER_H
#define HVFW_SEQUENCER_SEQUENCER_H

#include <cstdint>
#include <list>

#include "engine/core/NoCopy.h"

namespace hvfw {

class SequencerItem;

// A script: a queue of items run front first, one step a frame. The queue owns its
// items and deletes each one when it leaves the queue.
class Sequencer : public hv::NoCopy {
public:
    typedef std::list<SequencerItem*> ItemList;
    typedef ItemList::iterator iterator;

    Sequencer();
    ~Sequencer() override;

    bool IsEmpty() const { return m_lItems.empty(); }

    // A null item is refused with a diagnostic and end() is returned.
    iterator AppendItem(SequencerItem* item);
    // The last element afterwards; with n <= 0 nothing is added.
    iterator AppendItems(SequencerItem** items, int n);
    iterator InsertBefore(iterator position, SequencerItem* item);
    // At end() the item goes to the back.
    iterator InsertAfter(iterator position, SequencerItem* item);
    // To the front, or right behind the front item when that one has started: a
    // running item is never displaced.
    iterator Prepend(SequencerItem* item);

    void Update(uint32_t dt);

    // Removes the front item, ending it first when it had started.
    void PopItem();
    void Empty();
    // Removes the first item with the id (every one with all); true when any went.
    bool TerminateItemID(uint32_t id, bool all);
    // How many queued items, running or waiting, carry the id.
    uint32_t HasSeqID(uint32_t id) const;

    iterator begin() { return m_lItems.begin(); }
    iterator end() { return m_lItems.end(); }

private:
    // Unlinks, ends (when started) and deletes the item; an item that is inside its
    // own call is deleted when the call returns.
    void Remove(iterator position);
    // True when the running item was removed during its call; it is deleted then.
    bool RemovedWhileRunning(SequencerItem* item);
    bool Refuse(SequencerItem* item) const;

    ItemList m_lItems;
    SequencerItem* m_pRunning;  // the item inside Initialize or Update
    bool m_bRunningRemoved;
};

} // namespace hvfw

#endif
