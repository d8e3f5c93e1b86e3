#ifndef GAME_ADVENTURE_INTERACTABLES_RUNESTONEIDLESTATE_H
#define GAME_ADVENTURE_INTERACTABLES_RUNESTONEIDLESTATE_H

#include "src/common/activity/adventure/AdventureItemIdleState.h"

namespace game {

// Waiting to be found: shown and touchable only while its bit is clear.
class RuneStoneIdleState : public AdventureItemIdleState {
public:
    static const hv::TypeInfo typeInfo;

    explicit RuneStoneIdleState(AdventureItem& stone);
    ~RuneStoneIdleState() override;
    hv::TypeInfo const* GetTypeInfo() const override;

    void OnEnter() override;
};

} // namespace game

#endif
