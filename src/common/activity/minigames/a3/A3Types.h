#ifndef GAME_A3_A3TYPES_H
#define GAME_A3_A3TYPES_H

#include <cstdint>

namespace game {

// The four ways along the path, in screen terms (y grows downward).
enum A3_DIRECTIONS : uint32_t {
    eA3Up = 0,
    eA3Left = 1,
    eA3Down = 2,
    eA3Right = 3,
};

// A plank shape, named by the two ways its ends point; its sequence is "Plank" + value.
struct A3PlankType {
    enum A3PlankName : uint32_t {
        eUpLeft = 0,
        eUpDown = 1,
        eUpRight = 2,
        eLeftDown = 3,
        eLeftRight = 4,
        eDownRight = 5,
        eNoPlank = 6,
    };
};

} // namespace game

#endif
