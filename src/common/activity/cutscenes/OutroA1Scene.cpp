/*
 * Activity 1's ending uses the IntroOutro file shared by all four endings and plays its
 * "A1_Outro1" sequence.
 */
#include "src/common/activity/cutscenes/OutroA1Scene.h"

namespace game {

OutroA1Scene::OutroA1Scene() : GameNisScene("IntroOutro") {}

OutroA1Scene::~OutroA1Scene() {}

void OutroA1Scene::Play()
{
    ScriptOutro("A1_Outro1");
}

} // namespace game
