#ifndef GAME_A1_A1GROUND_H
#define GAME_A1_A1GROUND_H

#include "framework/world/Volume.h"

namespace game {

// The riding track's ground: a box across the screen in the pool "Ground", which the
// runner lands on.
class A1Ground : public hvfw::Volume {
public:
    explicit A1Ground(hv::ContextPool& pool);
    ~A1Ground() override;
};

} // namespace game

#endif
