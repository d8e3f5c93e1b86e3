#ifndef GAME_SHELL_NIS_ZONE_1_INTRO_H
#define GAME_SHELL_NIS_ZONE_1_INTRO_H

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

// The tapestry of zone 1's introduction (scene 39).
class NIS_Zone_1_Intro : public TapestryScene {
public:
    explicit NIS_Zone_1_Intro(bool firstVisit = false);
    ~NIS_Zone_1_Intro() override;
};

} // namespace game

#endif
