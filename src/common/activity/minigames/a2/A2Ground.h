#ifndef GAME_A2_A2GROUND_H
#define GAME_A2_A2GROUND_H

#include "framework/world/Volume.h"

namespace game {

// The archery field's ground: a box across the bottom of the screen in the pool
// "Ground", which the arrow notes when it lands.
class A2Ground : public hvfw::Volume {
public:
    explicit A2Ground(hv::ContextPool& pool);
    // Leaves the physics engine first: the volume's own destructor does not.
    ~A2Ground() override;
};

} // namespace game

#endif
