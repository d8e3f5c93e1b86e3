#ifndef GAME_SHELL_OUTROA1SCENE_H
#define GAME_SHELL_OUTROA1SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The ending of activity 1 (scene 21).
class OutroA1Scene : public GameNisScene {
public:
    OutroA1Scene();
    ~OutroA1Scene() override;

    void Play() override;
};

} // namespace game

#endif
