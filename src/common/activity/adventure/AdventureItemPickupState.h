#ifndef GAME_ADVENTURE_ADVENTUREITEMPICKUPSTATE_H
#define GAME_ADVENTURE_ADVENTUREITEMPICKUPSTATE_H

#include "src/common/activity/adventure/AdventureItemState.h"

namespace game {

// Taken: into the satchel, out of sight; a free-floating item asks to be deleted. An
// item the satchel refuses (full, or a name the table lacks) goes back to "Idle" as it was.
class AdventureItemPickupState : public AdventureItemState {
public:
    static const hv::TypeInfo typeInfo;

    explicit AdventureItemPickupState(AdventureItem& item);
    ~AdventureItemPickupState() override;
    hv::TypeInfo const* GetTypeInfo() const override;

    void OnEnter() override;
};

} // namespace game

#endif
