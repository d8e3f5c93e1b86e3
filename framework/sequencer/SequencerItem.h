#ifndef HVFW_SEQUENCER_SEQUENCERITEM_H
#define HVFW_SEQUENCER_SEQUENCERITEM_H

#include <cstdint>

namespace hvfw {

// One step of a script. The sequencer that holds it starts it (Initialize) when it
// reaches the front, steps it once a frame until Update answers false, then ends it
// (Terminate) and deletes it.
class SequencerItem {
public:
    explicit SequencerItem(uint32_t id = 0) : m_bStarted(0), m_uId(id) {}

    // A started item deleted outside its sequencer gets only the base Terminate:
    // derived parts are gone by now, and an owner that needs its own Terminate ends
    // the item through the sequencer first.
    virtual ~SequencerItem()
    {
        if (m_bStarted != 0) {
            m_bStarted = 0;
            SequencerItem::Terminate();
        }
    }

    // Clearing the started mark here asks the sequencer to drop the item unrun.
    virtual void Initialize() {}
    // True while the item goes on.
    virtual bool Update(uint32_t /*dt*/) { return false; }
    virtual void Terminate() { m_uId = 0; }
    virtual uint32_t GetID() { return m_uId; }

    bool IsStarted() const { return m_bStarted != 0; }
    void SetStarted(bool started) { m_bStarted = started ? 1 : 0; }

protected:
    uint8_t m_bStarted;
    uint32_t m_uId;

private:
    SequencerItem(SequencerItem const&) = delete;
    SequencerItem& operator=(SequencerItem const&) = delete;
};

} // namespace hvfw

#endif
