/*
 * Activity 2's ending uses the shared IntroOutro file and plays its "A2_Outro1" sequence.
 */
#include "src/common/activity/cutscenes/OutroA2Scene.h"

namespace game {

OutroA2Scene::OutroA2Scene() : GameNisScene("IntroOutro") {}

OutroA2Scene::~OutroA2Scene() {}

void OutroA2Scene::Play()
{
    ScriptOutro("A2_Outro1");
}

} // namespace game
