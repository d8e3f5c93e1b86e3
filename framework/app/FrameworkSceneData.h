#ifndef HVFW_APP_FRAMEWORKSCENEDATA_H
#define HVFW_APP_FRAMEWORKSCENEDATA_H

#include <cstdint>

#include "framework/app/SceneData.h"

namespace hvfw {

// The framework's own scene records: 1 "Main" (also the end of the title), 3 the
// debug settings scene, 2 "Panic".
struct FrameworkSceneData {
    enum { kMain = 1, kPanic = 2, kSettings = 3 };
    static const uint32_t kCount = 3;
    static SceneData const Table[kCount];
};

} // namespace hvfw

#endif
