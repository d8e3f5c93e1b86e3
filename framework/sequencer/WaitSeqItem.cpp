#include "framework/sequencer/WaitSeqItem.h"

namespace hvfw {

WaitSeqItem::WaitSeqItem(uint32_t durationMs, uint32_t id) : SequencerItem(id), m_uElapsed(0), m_uDuration(durationMs) {}

void WaitSeqItem::Initialize() { m_uElapsed = 0; }

bool WaitSeqItem::Update(uint32_t dt)
{
    // Saturates, so a huge frame time cannot wrap the sum back below the duration.
    m_uElapsed = dt > UINT32_MAX - m_uElapsed ? UINT32_MAX : m_uElapsed + dt;
    return m_uElapsed < m_uDuration;
}

} // namespace hvfw
