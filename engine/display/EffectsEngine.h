#ifndef HV_DISPLAY_EFFECTSENGINE_H
#define HV_DISPLAY_EFFECTSENGINE_H

#include <cstdint>
#include <list>
#include <memory>

#include "engine/core/NoCopy.h"

namespace hv {

class Effect;

// Two lists of effects, each kept in order of the effects' order values (equal values in
// the order added): owned effects, deleted by the engine when they finish, and managed
// effects, which stay their owner's and are only forgotten when they finish.
class EffectsEngine : public NoCopy
{
public:
    EffectsEngine();
    // Deletes the owned effects still listed.
    ~EffectsEngine() override;

    // Takes ownership. A null effect or one already in the list is refused with a
    // diagnostic (so none is ever deleted twice).
    void AddEffect(Effect* pEffect);
    // Hands ownership back without deleting; an effect not listed is left alone.
    void RemoveEffect(Effect* pEffect);
    void AddEffectManaged(Effect* pEffect);
    void RemoveEffectManaged(Effect* pEffect);
    bool CanRemoveEffectManaged(Effect* pEffect) const;

    // Updates both lists front to back, dropping each effect that reports finished.
    void Update(uint32_t dt);
    // Owned effects in order, then managed ones, each with depth 0.
    void Draw();
    // Deletes every owned effect and forgets every managed one.
    void DestroyEffects();

    size_t GetEffectCount() const { return m_Owned.size(); }
    size_t GetManagedEffectCount() const { return m_Managed.size(); }

private:
    template <typename List>
    static void Insert(List& list, typename List::value_type entry, Effect* pEffect);

    std::list<std::unique_ptr<Effect>> m_Owned;
    std::list<Effect*> m_Managed;
};

} // namespace hv

#endif
