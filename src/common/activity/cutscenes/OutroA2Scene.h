#ifndef GAME_SHELL_OUTROA2SCENE_H
#define GAME_SHELL_OUTROA2SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The ending of activity 2 (scene 23).
class OutroA2Scene : public GameNisScene {
public:
    OutroA2Scene();
    ~OutroA2Scene() override;

    void Play() override;
};

} // namespace game

#endif
