#ifndef HVFW_SEQUENCER_OPENWINDOWSEQITEM_H
#define HVFW_SEQUENCER_OPENWINDOWSEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hv {
class Window;
}

namespace hvfw {

// Opens a window in the window manager. A window that is still open is not opened a
// second time (the manager would hold it twice and keep one entry after it closed):
// the step waits until it is closed, then opens it.
class OpenWindowSeqItem : public SequencerItem {
public:
    OpenWindowSeqItem(hv::Window* window, bool top, uint32_t id = 0);

    bool Update(uint32_t dt) override;

    // Opens the window when it is closed. False while it is still open (nothing done);
    // true once opened, or when there is nothing to open (with a diagnostic).
    static bool OpenIfClosed(hv::Window* window, bool top);

private:
    hv::Window* m_pWindow;
    uint8_t m_bTop;
};

} // namespace hvfw

#endif
