#ifndef GAME_ADVENTURE_INTERACTABLES_WISPBASE_H
#define GAME_ADVENTURE_INTERACTABLES_WISPBASE_H

#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace game {

// Stand-in for the interactable base until it lands.
class WispBase : public AdventureCharacter {
public:
    WispBase(hv::ContextPool& pool, hv::TileAnimData* data) : AdventureCharacter(pool, data) {}
    virtual bool IsWithinLogicalRigExtents(hv::Vector2 const&) { return false; }
};

} // namespace game

#endif
