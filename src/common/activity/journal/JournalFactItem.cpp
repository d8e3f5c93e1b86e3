/*
 * Builds journal facts: the empty item, or one filled from a variadic list of clip names.
 */
#include "src/common/activity/journal/JournalFactItem.h"

#include <cstdarg>

namespace game {

JournalFactItem::JournalFactItem() : m_eId(JournalFactId::kNoFact) {}

JournalFactItem::JournalFactItem(std::string name, JournalFactId::FactId id, unsigned int count, ...)
    : m_sName(std::move(name)), m_eId(id)
{
    va_list clips;
    va_start(clips, count);
    // Exactly count C strings must follow count; a null one becomes an empty clip.
    for (unsigned int i = 0; i < count; ++i) {
        char const* clip = va_arg(clips, char const*);
        m_vClipIds.push_back(clip != nullptr ? clip : "");
    }
    va_end(clips);
}

JournalFactItem::JournalFactItem(JournalFactItem const& other) = default;

JournalFactItem& JournalFactItem::operator=(JournalFactItem const& other)
{
    // Self-assignment leaves the item as it is.
    if (this != &other) {
        m_sName = other.m_sName;
        m_vClipIds = other.m_vClipIds;
        m_eId = other.m_eId;
    }
    return *this;
}

JournalFactItem::~JournalFactItem() = default;

} // namespace game
