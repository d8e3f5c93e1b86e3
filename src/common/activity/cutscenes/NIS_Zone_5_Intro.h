#ifndef GAME_SHELL_NIS_ZONE_5_INTRO_H
#define GAME_SHELL_NIS_ZONE_5_INTRO_H

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

// The tapestry of zone 5's introduction (scene 43).
class NIS_Zone_5_Intro : public TapestryScene {
public:
    explicit NIS_Zone_5_Intro(bool firstVisit = false);
    ~NIS_Zone_5_Intro() override;
};

} // namespace game

#endif
