/*
 * Declares an AdventureCharacter built from a context pool and animation data, whose logical-rig
 * hit test reports every point as outside.
 */
#ifndef GAME_ADVENTURE_INTERACTABLES_INTERACTABLESTANDIN_H
#define GAME_ADVENTURE_INTERACTABLES_INTERACTABLESTANDIN_H

#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace game {

// Stand-in for the interactable base until it lands.
class InteractableStandIn : public AdventureCharacter {
public:
    InteractableStandIn(hv::ContextPool& pool, hv::TileAnimData* data) : AdventureCharacter(pool, data) {}
    virtual bool IsWithinLogicalRigExtents(hv::Vector2 const&) { return false; }
};

} // namespace game

#endif
