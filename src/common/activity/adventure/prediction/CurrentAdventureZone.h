#ifndef GAME_ADVENTURE_PREDICTION_CURRENTADVENTUREZONE_H
#define GAME_ADVENTURE_PREDICTION_CURRENTADVENTUREZONE_H

#include <cstdint>

namespace game {

// The zone (0 to 4) of the adventure scene on screen; false when the current scene is
// another. The scene, which holds the prediction window and so stands above it, defines
// it (AdventureScene.cpp).
bool CurrentAdventureZone(uint32_t& zone);

} // namespace game

#endif
