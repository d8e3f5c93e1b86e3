#ifndef HVFW_APP_SCENEDATA_H
#define HVFW_APP_SCENEDATA_H

#include <cstdint>

#include "framework/app/ExitReason.h"

namespace hvfw {

// A scene record: which scene follows this one for each exit reason. Tables of
// records are constant; the scene manager works on copies.
struct SceneData {
    uint32_t m_uId;
    char m_acName[32];                        // NUL-terminated label
    uint32_t m_auNext[ExitReason::kColumns];  // 0 = not given
    uint32_t m_uPrevious;                     // 0 in tables; the scene this one was entered from
};

static_assert(sizeof(SceneData) == 68, "a scene record is 68 bytes");

} // namespace hvfw

#endif
