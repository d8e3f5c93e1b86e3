#ifndef GAME_CUTSCENES_ZONECUTSCENES_H
#define GAME_CUTSCENES_ZONECUTSCENES_H

#include <cstdint>

#include "src/common/activity/cutscenes/TapestryScene.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

// The zones' tapestry cut-scenes: each only names its scene id; the tapestry table
// holds the rest.
template <uint32_t Id>
class ZoneCutScene : public TapestryScene {
public:
    explicit ZoneCutScene(bool firstVisit = false) : TapestryScene(firstVisit, Id) {}
};

typedef ZoneCutScene<SceneIds::eZone1Intro> NIS_Zone_1_Intro;
typedef ZoneCutScene<SceneIds::eZone2Intro> NIS_Zone_2_Intro;
typedef ZoneCutScene<SceneIds::eZone3Intro> NIS_Zone_3_Intro;
typedef ZoneCutScene<SceneIds::eZone4Intro> NIS_Zone_4_Intro;
typedef ZoneCutScene<SceneIds::eZone5Intro> NIS_Zone_5_Intro;
typedef ZoneCutScene<SceneIds::eZone5Outro> NIS_Zone_5_Outro;

} // namespace game

#endif
