#ifndef GAME_SHELL_TUMBRELLOGONIS_H
#define GAME_SHELL_TUMBRELLOGONIS_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The second studio logo (scene 11).
class TumbrelLogoNis : public GameNisScene {
public:
    TumbrelLogoNis();
    ~TumbrelLogoNis() override;

    void Play() override;
};

} // namespace game

#endif
