#ifndef GAME_ADVENTURE_ADVENTUREITEMSTATE_H
#define GAME_ADVENTURE_ADVENTUREITEMSTATE_H

#include <cstdint>

#include "engine/agents/StateBase.h"
#include "engine/core/Vector2.h"

namespace game {

class AdventureItem;

// A state of a world item (or rune stone); its owner is the item. The heroine's arrival
// and a touch reach the current state; here they do nothing.
class AdventureItemState : public hv::StateBase {
public:
    static const hv::TypeInfo typeInfo;

    AdventureItemState(AdventureItem& item, uint32_t id);
    ~AdventureItemState() override;
    hv::TypeInfo const* GetTypeInfo() const override;

    virtual void OnReached();
    virtual void OnTouch(hv::Vector2 point);

protected:
    AdventureItem& Item() const { return m_rItem; }

private:
    AdventureItem& m_rItem;
};

} // namespace game

#endif
