/*
 * Activity 3's ending uses the shared IntroOutro file and plays its "A3_Outro1" sequence.
 */
#include "src/common/activity/cutscenes/OutroA3Scene.h"

namespace game {

OutroA3Scene::OutroA3Scene() : GameNisScene("IntroOutro") {}

OutroA3Scene::~OutroA3Scene() {}

void OutroA3Scene::Play()
{
    ScriptOutro("A3_Outro1");
}

} // namespace game
