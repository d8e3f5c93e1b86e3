#ifndef HVFW_WORLD_LOCKHOLDER_H
#define HVFW_WORLD_LOCKHOLDER_H

#include <cstdint>

namespace hvfw {

// Who holds a world scene's game lock: a token between game objects, not a
// thread lock.
class LockHolder {
public:
    enum eLockHolder : uint32_t {
        eNone = 0,  // the lock is free
        eGame = 1,
        eWorld = 2, // the scene's own per-frame work asks as this holder
    };
};

} // namespace hvfw

#endif
