/*
 * Lets rules made with new be told from rules stored elsewhere: operator new records each block's
 * start and size in a shared map, operator delete removes the entry, and IsOnHeap searches the
 * map.
 */
#include "engine/sound/SoundRule.h"

#include <cstdint>
#include <map>
#include <new>

namespace hv {

namespace {
// Start address -> size of every rule allocation still alive.
std::map<uintptr_t, size_t>& HeapRules()
{
    // Never deleted, so the map stays usable during static destruction.
    static std::map<uintptr_t, size_t>* s_pRules = new std::map<uintptr_t, size_t>;
    return *s_pRules;
}
} // namespace

SoundRule::SoundRule(uint32_t soundType, uint32_t category, uint32_t targetCategory, uint32_t stage)
    : m_uSoundType(soundType), m_uCategory(category), m_uTargetCategory(targetCategory), m_uStage(stage)
{
}

SoundRule::~SoundRule() {}

void* SoundRule::operator new(size_t size)
{
    void* p = ::operator new(size);
    HeapRules()[reinterpret_cast<uintptr_t>(p)] = size;
    return p;
}

void SoundRule::operator delete(void* p)
{
    if (p == nullptr)
        return;
    HeapRules().erase(reinterpret_cast<uintptr_t>(p));
    ::operator delete(p);
}

bool SoundRule::IsOnHeap(SoundRule const* rule)
{
    if (rule == nullptr)
        return false;
    uintptr_t at = reinterpret_cast<uintptr_t>(rule);
    std::map<uintptr_t, size_t> const& rules = HeapRules();
    std::map<uintptr_t, size_t>::const_iterator it = rules.upper_bound(at);
    if (it == rules.begin())
        return false;
    // Steps back to the greatest start not above the pointer: a block at 1000 of 40 bytes covers
    // 1000 to 1039, so 1020 is found and 1040 is not.
    --it;
    return at < it->first + it->second;
}

} // namespace hv
