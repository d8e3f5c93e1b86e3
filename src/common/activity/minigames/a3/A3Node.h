#ifndef GAME_A3_A3NODE_H
#define GAME_A3_A3NODE_H

#include "engine/core/Vector3.h"

namespace game {

// One point of the walking path. Links are cut where a pit lies open, so a cub that
// follows them stops at the gap.
class A3Node {
public:
    A3Node();
    virtual ~A3Node();

    A3Node* m_pNext;     // toward the last node
    A3Node* m_pPrevious; // toward the first node
    hv::Vector3 m_Position;
};

} // namespace game

#endif
