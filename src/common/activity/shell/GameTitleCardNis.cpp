/*
 * Plays the title card: a cut-scene named GameTitleCard whose play step scripts one title card.
 */
#include "src/common/activity/shell/GameTitleCardNis.h"

namespace game {

GameTitleCardNis::GameTitleCardNis() : GameNisScene("GameTitleCard") {}

GameTitleCardNis::~GameTitleCardNis() {}

void GameTitleCardNis::Play()
{
    ScriptTitleCard("KVNA0001");
}

} // namespace game
