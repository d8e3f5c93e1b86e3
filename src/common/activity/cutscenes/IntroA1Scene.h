#ifndef GAME_SHELL_INTROA1SCENE_H
#define GAME_SHELL_INTROA1SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The introduction of activity 1 (scene 20).
class IntroA1Scene : public GameNisScene {
public:
    IntroA1Scene();
    ~IntroA1Scene() override;

    void Play() override;
};

} // namespace game

#endif
