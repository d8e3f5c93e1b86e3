#ifndef GAME_SHELL_OUTROA4SCENE_H
#define GAME_SHELL_OUTROA4SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The ending of activity 4 (scene 27).
class OutroA4Scene : public GameNisScene {
public:
    OutroA4Scene();
    ~OutroA4Scene() override;

    void Play() override;
};

} // namespace game

#endif
