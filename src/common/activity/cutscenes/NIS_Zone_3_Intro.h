#ifndef GAME_SHELL_NIS_ZONE_3_INTRO_H
#define GAME_SHELL_NIS_ZONE_3_INTRO_H

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

// The tapestry of zone 3's introduction (scene 41).
class NIS_Zone_3_Intro : public TapestryScene {
public:
    explicit NIS_Zone_3_Intro(bool firstVisit = false);
    ~NIS_Zone_3_Intro() override;
};

} // namespace game

#endif
