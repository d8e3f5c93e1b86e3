/*
 * Activity 4's ending uses the shared IntroOutro file and plays its "A4_Outro1" sequence.
 */
#include "src/common/activity/cutscenes/OutroA4Scene.h"

namespace game {

OutroA4Scene::OutroA4Scene() : GameNisScene("IntroOutro") {}

OutroA4Scene::~OutroA4Scene() {}

void OutroA4Scene::Play()
{
    ScriptOutro("A4_Outro1");
}

} // namespace game
