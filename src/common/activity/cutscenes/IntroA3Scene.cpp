/*
 * Starts Idle on the activity-3 animation, plays its single clip, then waits 1000 ms before
 * completing.
 */
#include "src/common/activity/cutscenes/IntroA3Scene.h"

namespace game {

IntroA3Scene::IntroA3Scene() : GameNisScene("A3_Intro") {}

IntroA3Scene::~IntroA3Scene() {}

void IntroA3Scene::Play()
{
    static char const* const kClips[] = {"KVHR0313"};
    ScriptIntro(kClips, sizeof(kClips) / sizeof(kClips[0]), 1000);
}

} // namespace game
