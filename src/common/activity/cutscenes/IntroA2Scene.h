#ifndef GAME_SHELL_INTROA2SCENE_H
#define GAME_SHELL_INTROA2SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The introduction of activity 2 (scene 22).
class IntroA2Scene : public GameNisScene {
public:
    IntroA2Scene();
    ~IntroA2Scene() override;

    void Play() override;
};

} // namespace game

#endif
