#ifndef GAME_SHELL_OUTROA3SCENE_H
#define GAME_SHELL_OUTROA3SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The ending of activity 3 (scene 25).
class OutroA3Scene : public GameNisScene {
public:
    OutroA3Scene();
    ~OutroA3Scene() override;

    void Play() override;
};

} // namespace game

#endif
