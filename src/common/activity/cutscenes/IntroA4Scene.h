#ifndef GAME_SHELL_INTROA4SCENE_H
#define GAME_SHELL_INTROA4SCENE_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The introduction of activity 4 (scene 26).
class IntroA4Scene : public GameNisScene {
public:
    IntroA4Scene();
    ~IntroA4Scene() override;

    void Play() override;
};

} // namespace game

#endif
