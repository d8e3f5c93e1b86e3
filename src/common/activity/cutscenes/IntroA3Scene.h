#ifndef GAME_SHELL_INTROA3SCENE_H
#define GAME_SHELL_INTROA3SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The introduction of activity 3 (scene 24).
class IntroA3Scene : public GameNisScene {
public:
    IntroA3Scene();
    ~IntroA3Scene() override;

    void Play() override;
};

} // namespace game

#endif
