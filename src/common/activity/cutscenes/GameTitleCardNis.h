#ifndef GAME_SHELL_GAMETITLECARDNIS_H
#define GAME_SHELL_GAMETITLECARDNIS_H

#include "src/common/activity/cutscenes/GameNisScene.h"

namespace game {

// The title card with its spoken title (scene 12).
class GameTitleCardNis : public GameNisScene {
public:
    GameTitleCardNis();
    ~GameTitleCardNis() override;

    void Play() override;
};

} // namespace game

#endif
