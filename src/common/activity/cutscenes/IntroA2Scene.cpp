/*
 * Starts Idle, plays its single clip, then waits 2000 ms, longer than the other intros' pause,
 * before completing.
 */
#include "src/common/activity/cutscenes/IntroA2Scene.h"

namespace game {

IntroA2Scene::IntroA2Scene() : GameNisScene("A2_Intro") {}

IntroA2Scene::~IntroA2Scene() {}

void IntroA2Scene::Play()
{
    static char const* const kClips[] = {"KVHR0310"};
    ScriptIntro(kClips, sizeof(kClips) / sizeof(kClips[0]), 2000);
}

} // namespace game
