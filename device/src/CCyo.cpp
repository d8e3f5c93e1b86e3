// The parent-made word lists, kept in the device root per player.
#include "NQM/CCyo.h"

#include <mutex>

#include "DeviceState.h"
#include "WordListStore.h"

namespace NQM {

struct CCyo::List {
    device::WordList list;
};

// The player is fixed when the object is built, and later writes go to that player's list.
CCyo::CCyo(tCyoCurricType type) : m_pList(), m_iPlayer(device::Player())
{
    device::WordList list;
    // Only kCyoCurricWords reads a list; for other types or a failed read, m_pList stays empty,
    // size() is 0 and every getter returns its empty value.
    if (type == kCyoCurricWords && device::ReadWordList(m_iPlayer, list))
        m_pList.reset(new List{list});
}

CCyo::~CCyo()
{
}

bool CCyo::IsLoaded() const
{
    return m_pList != nullptr;
}

uint32_t CCyo::GetCompletionParameters() const
{
    return m_pList ? m_pList->list.completion : 0;
}

uint32_t CCyo::size() const
{
    return m_pList ? static_cast<uint32_t>(m_pList->list.words.size()) : 0;
}

Glib::ustring CCyo::GetValue(unsigned long index) const
{
    // The index is checked against size(), which is 0 with no list, so an unloaded object returns
    // an empty string.
    return index < size() ? Glib::ustring(m_pList->list.words[index].text) : Glib::ustring();
}

Glib::ustring CCyo::GetAudio(unsigned long index) const
{
    return index < size() ? Glib::ustring(m_pList->list.words[index].audio) : Glib::ustring();
}

tCyoStatus CCyo::GetStatus(unsigned long index) const
{
    return index < size() ? static_cast<tCyoStatus>(m_pList->list.words[index].status) : kCyoNotMastered;
}

bool CCyo::SetStatus(unsigned long index, tCyoStatus status)
{
    // Out-of-range indices, including any index when no list is loaded, return false without
    // writing.
    if (index >= size())
        return false;
    // The status is changed in memory first; when the write fails, false is returned but the
    // change stays in memory.
    m_pList->list.words[index].status = status;
    // The whole list is rewritten for the player captured at construction.
    return device::WriteWordList(m_iPlayer, m_pList->list);
}

Glib::ustring CCyo::GetID() const
{
    return m_pList ? Glib::ustring(m_pList->list.id) : Glib::ustring();
}

} // namespace NQM
