/*
 * Plays the title card's Idle to its end, then its one clip in the voice category, then completes.
 */
#include "src/common/activity/cutscenes/GameTitleCardNis.h"

namespace game {

GameTitleCardNis::GameTitleCardNis() : GameNisScene("GameTitleCard") {}

GameTitleCardNis::~GameTitleCardNis() {}

void GameTitleCardNis::Play()
{
    ScriptTitleCard("KVNA0001");
}

} // namespace game
