#ifndef GAME_SHELL_HALVANELOGONIS_H
#define GAME_SHELL_HALVANELOGONIS_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The first studio logo (scene 9); nothing leads to it.
class HalvaneLogoNis : public GameNisScene {
public:
    HalvaneLogoNis();
    ~HalvaneLogoNis() override;

    void Play() override;
};

} // namespace game

#endif
