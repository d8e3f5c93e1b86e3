#ifndef HV_SOUND_SOUNDRULE_H
#define HV_SOUND_SOUNDRULE_H

#include <cstddef>
#include <cstdint>

namespace hv {

class Sound;
class SoundCategoryData;

// Filled by a rule; cleared before every call.
struct SoundRuleResult {
    uint32_t m_uReserved;
    uint32_t m_uSlotsFreed;  // read when the category is full
    bool m_bDeny;            // read before admission
};

// A policy the sound manager asks at one stage of a play. Rules made with new are
// freed by the manager that holds them when it is destroyed (once, however many
// categories they are attached to); rules that live elsewhere (members, statics)
// are never freed by it.
class SoundRule {
public:
    enum Stage : uint32_t { kPreSlotCheck = 0, kReplacementCheck = 1, kPrePlay = 2, kPostPlay = 3 };
    static const uint32_t kAny = 0xFFFFFFFF;

    SoundRule(uint32_t soundType, uint32_t category, uint32_t targetCategory, uint32_t stage);
    virtual ~SoundRule();

    // sound, its category, the target category, the result to fill. The return value is not used.
    virtual bool Apply(Sound* sound, SoundCategoryData* category, SoundCategoryData* target,
                       SoundRuleResult& result) = 0;

    static void* operator new(size_t size);
    static void operator delete(void* p);
    // True for a rule whose storage came from the operator new above.
    static bool IsOnHeap(SoundRule const* rule);

    uint32_t m_uSoundType;       // kAny: every type
    uint32_t m_uCategory;        // kAny: every category that exists when it is added
    uint32_t m_uTargetCategory;  // kAny: every category in turn
    uint32_t m_uStage;
};

} // namespace hv

#endif
