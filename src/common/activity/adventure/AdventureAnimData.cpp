/*
 * Picks a direction sequence by angle from a table the caller owns, and finds rows by name hash.
 * Construction and Reinit fill each row's hash in place, so both lookups read a table those calls
 * have prepared. The shared pi constants set the circle that Angle2AnimSeq wraps around.
 */
#include "src/common/activity/adventure/AdventureAnimData.h"

#include "engine/core/HashString.h"

HV_DEFINE_RTTI(game::AdventureAnimData, "AdventureAnimData", hv::RTTIBase)

namespace game {

const hv::Fixed pi = hv::Fixed::FromRaw(205887);
const hv::Fixed piHalf = hv::Fixed::FromRaw(102943);
const hv::Fixed piQuart = hv::Fixed::FromRaw(51471);

AdventureAnimData::AdventureAnimData(char const* name, angles2names* table, uint32_t count)
    : m_pName(nullptr), m_pTable(nullptr), m_uCount(0)
{
    Reinit(name, table, count);
}

AdventureAnimData::~AdventureAnimData() = default;

void AdventureAnimData::Reinit(char const* name, angles2names* table, uint32_t count)
{
    m_pName = name;
    m_pTable = table;
    // A null table counts as empty whatever count says. Rows with no name get hash 0, so a search
    // for 0 also finds them.
    m_uCount = table != nullptr ? count : 0;
    for (uint32_t i = 0; i < m_uCount; ++i)
        m_pTable[i].hash = m_pTable[i].name != nullptr ? hv::HashString(m_pTable[i].name) : 0;
}

angles2names AdventureAnimData::Angle2AnimSeq(hv::Fixed angle) const
{
    if (m_uCount == 0)
        return angles2names{hv::Fixed(), 0, nullptr};
    // Distances wrap: above half a turn, d becomes two pi minus d. With raw pi at 205887, a row at
    // 0 and a query at 400000 give d = 411774 - 400000 = 11774.
    int64_t const twoPi = int64_t(pi.GetRaw()) * 2;
    int64_t best = twoPi;
    uint32_t row = 0;
    for (uint32_t i = 0; i < m_uCount; ++i) {
        int64_t d = int64_t(m_pTable[i].angle.GetRaw()) - angle.GetRaw();
        if (d < 0)
            d = -d;
        if (d > pi.GetRaw())
            d = twoPi - d;
        if (d < best) {
            best = d;
            row = i;
        }
    }
    return m_pTable[row];
}

uint32_t AdventureAnimData::GetIndexFromHash(uint32_t hash) const
{
    for (uint32_t i = 0; i < m_uCount; ++i) {
        if (m_pTable[i].hash == hash)
            return i;
    }
    return m_uCount;
}

} // namespace game
