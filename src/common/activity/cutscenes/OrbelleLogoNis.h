#ifndef GAME_SHELL_ORBELLELOGONIS_H
#define GAME_SHELL_ORBELLELOGONIS_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The studio logo the title opens with (scene 10).
class OrbelleLogoNis : public GameNisScene {
public:
    OrbelleLogoNis();
    ~OrbelleLogoNis() override;

    void Play() override;
};

} // namespace game

#endif
