#ifndef GAME_ADVENTURE_ADVENTUREANIMDATA_H
#define GAME_ADVENTURE_ADVENTUREANIMDATA_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Angles shared by the adventure code (radians, 16.16).
extern const hv::Fixed pi;
extern const hv::Fixed piHalf;
extern const hv::Fixed piQuart;

// One row of a direction table: the direction's angle, the sequence name and its
// hash (filled in by the lookup built on the table).
struct angles2names {
    hv::Fixed angle;
    uint32_t hash;
    char const* name;
};

// Picks the sequence that shows a character heading in a direction: the table row
// whose angle is nearest, going round the circle either way. The table belongs to
// its user; the lookup only points at it.
class AdventureAnimData : public hv::RTTIBase, public hv::NoCopy {
    HV_DECLARE_RTTI

public:
    AdventureAnimData(char const* name, angles2names* table, uint32_t count);
    virtual ~AdventureAnimData();

    // Points the lookup at another table (the heroine's walk and flee tables).
    void Reinit(char const* name, angles2names* table, uint32_t count);
    // A copy of the nearest row; a tie goes to the earlier row. The table is not empty.
    angles2names Angle2AnimSeq(hv::Fixed angle) const;
    // The first row with the hash; the row count when none has it.
    uint32_t GetIndexFromHash(uint32_t hash) const;

    char const* GetName() const { return m_pName; }
    angles2names const* GetTable() const { return m_pTable; }
    uint32_t GetCount() const { return m_uCount; }

private:
    char const* m_pName;
    angles2names* m_pTable;
    uint32_t m_uCount;
};

} // namespace game

#endif
