#ifndef GAME_JOURNAL_JOURNALFACTITEM_H
#define GAME_JOURNAL_JOURNALFACTITEM_H

#include <string>
#include <vector>

#include "src/common/activity/journal/JournalFactId.h"

namespace game {

// One journal fact: the icon sequence that pictures it (empty: a blank slot), its
// narrator clips in table order (a clip is its index here) and its id.
class JournalFactItem {
public:
    // The empty item: no name, no clips, id 41.
    JournalFactItem();
    // count further arguments, each a C string appended to the clips in order.
    JournalFactItem(std::string name, JournalFactId::FactId id, unsigned int count, ...);
    JournalFactItem(JournalFactItem const& other);
    JournalFactItem& operator=(JournalFactItem const& other);
    ~JournalFactItem();

    std::string m_sName;
    std::vector<std::string> m_vClipIds;
    JournalFactId::FactId m_eId;
};

} // namespace game

#endif
