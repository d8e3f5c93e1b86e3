/*
 * Keeps effects in two order-sorted lists, one owning its effects through unique_ptr and one
 * holding raw pointers whose owner stays outside. Lookup and sorted insertion are shared templates
 * that reach the Effect through a pair of Get overloads, so both lists use the same code. Update
 * runs each list front to back and drops finished entries, which deletes them only in the owned
 * list. Draw walks the owned list before the managed one.
 */
#include "engine/display/EffectsEngine.h"

#include <algorithm>

#include "engine/display/Effect.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// Lets Find and Insert read an Effect pointer out of either list's element type.
Effect* Get(std::unique_ptr<Effect> const& p)
{
    return p.get();
}

Effect* Get(Effect* p)
{
    return p;
}

template <typename List>
typename List::iterator Find(List& list, Effect const* pEffect)
{
    return std::find_if(list.begin(), list.end(), [pEffect](auto const& e) { return Get(e) == pEffect; });
}

} // namespace

EffectsEngine::EffectsEngine() = default;

EffectsEngine::~EffectsEngine() = default;

template <typename List>
void EffectsEngine::Insert(List& list, typename List::value_type entry, Effect* pEffect)
{
    // The new entry goes before the first one with a strictly greater order, so equal orders keep
    // the order they were added in: adding orders 1, 2, 1 gives 1, 1, 2 with the second 1 last of
    // the ones.
    auto at = std::find_if(list.begin(), list.end(),
                           [pEffect](auto const& e) { return Get(e)->m_iOrder > pEffect->m_iOrder; });
    list.insert(at, std::move(entry));
}

void EffectsEngine::AddEffect(Effect* pEffect)
{
    // Refusing a pointer already listed keeps two unique_ptrs from owning the same effect.
    if (pEffect == nullptr || Find(m_Owned, pEffect) != m_Owned.end()) {
        AutomationPrintf("EffectsEngine: AddEffect of %s effect", pEffect == nullptr ? "a null" : "a listed");
        return;
    }
    Insert(m_Owned, std::unique_ptr<Effect>(pEffect), pEffect);
}

void EffectsEngine::RemoveEffect(Effect* pEffect)
{
    auto it = Find(m_Owned, pEffect);
    if (it == m_Owned.end())
        return;
    // Releasing first keeps erase from deleting an effect whose ownership goes back to the caller.
    it->release();
    m_Owned.erase(it);
}

void EffectsEngine::AddEffectManaged(Effect* pEffect)
{
    if (pEffect == nullptr || Find(m_Managed, pEffect) != m_Managed.end()) {
        AutomationPrintf("EffectsEngine: AddEffectManaged of %s effect", pEffect == nullptr ? "a null" : "a listed");
        return;
    }
    Insert(m_Managed, pEffect, pEffect);
}

void EffectsEngine::RemoveEffectManaged(Effect* pEffect)
{
    auto it = Find(m_Managed, pEffect);
    if (it != m_Managed.end())
        m_Managed.erase(it);
}

bool EffectsEngine::CanRemoveEffectManaged(Effect* pEffect) const
{
    return std::find(m_Managed.begin(), m_Managed.end(), pEffect) != m_Managed.end();
}

void EffectsEngine::Update(uint32_t dt)
{
    for (auto it = m_Owned.begin(); it != m_Owned.end();) {
        (*it)->Update(dt);
        // Erasing from the owned list deletes the effect; erase returns the next iterator, so the
        // loop never touches the removed node.
        it = (*it)->IsFinished() ? m_Owned.erase(it) : std::next(it);
    }
    for (auto it = m_Managed.begin(); it != m_Managed.end();) {
        (*it)->Update(dt);
        it = (*it)->IsFinished() ? m_Managed.erase(it) : std::next(it);
    }
}

void EffectsEngine::Draw()
{
    for (std::unique_ptr<Effect> const& e : m_Owned)
        e->Draw(Fixed(0));
    for (Effect* e : m_Managed)
        e->Draw(Fixed(0));
}

void EffectsEngine::DestroyEffects()
{
    // Clearing the owned list deletes each owned effect; the managed ones are only forgotten.
    m_Owned.clear();
    m_Managed.clear();
}

} // namespace hv
