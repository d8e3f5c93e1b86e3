#ifndef GAME_SHELL_NIS_ZONE_4_INTRO_H
#define GAME_SHELL_NIS_ZONE_4_INTRO_H

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

// The tapestry of zone 4's introduction (scene 42).
class NIS_Zone_4_Intro : public TapestryScene {
public:
    explicit NIS_Zone_4_Intro(bool firstVisit = false);
    ~NIS_Zone_4_Intro() override;
};

} // namespace game

#endif
