/*
 * Starts Idle on the activity-4 animation, plays its single clip, then waits 1000 ms before
 * completing.
 */
#include "src/common/activity/cutscenes/IntroA4Scene.h"

namespace game {

IntroA4Scene::IntroA4Scene() : GameNisScene("A4_Intro") {}

IntroA4Scene::~IntroA4Scene() {}

void IntroA4Scene::Play()
{
    static char const* const kClips[] = {"KVHR0314"};
    ScriptIntro(kClips, sizeof(kClips) / sizeof(kClips[0]), 1000);
}

} // namespace game
