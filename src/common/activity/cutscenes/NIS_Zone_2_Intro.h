#ifndef GAME_SHELL_NIS_ZONE_2_INTRO_H
#define GAME_SHELL_NIS_ZONE_2_INTRO_H

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

// The tapestry of zone 2's introduction (scene 40).
class NIS_Zone_2_Intro : public TapestryScene {
public:
    explicit NIS_Zone_2_Intro(bool firstVisit = false);
    ~NIS_Zone_2_Intro() override;
};

} // namespace game

#endif
