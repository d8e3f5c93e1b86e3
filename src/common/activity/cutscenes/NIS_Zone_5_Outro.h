#ifndef GAME_SHELL_NIS_ZONE_5_OUTRO_H
#define GAME_SHELL_NIS_ZONE_5_OUTRO_H

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

// The tapestry of zone 5's ending (scene 44).
class NIS_Zone_5_Outro : public TapestryScene {
public:
    explicit NIS_Zone_5_Outro(bool firstVisit = false);
    ~NIS_Zone_5_Outro() override;
};

} // namespace game

#endif
