/*
 * Starts Idle on the activity-1 animation, plays two clips one after the other, then waits 1000 ms
 * before completing.
 */
#include "src/common/activity/cutscenes/IntroA1Scene.h"

namespace game {

IntroA1Scene::IntroA1Scene() : GameNisScene("A1_Intro") {}

IntroA1Scene::~IntroA1Scene() {}

void IntroA1Scene::Play()
{
    static char const* const kClips[] = {"SFX_GrumvaldsComing", "KVHR0309"};
    ScriptIntro(kClips, sizeof(kClips) / sizeof(kClips[0]), 1000);
}

} // namespace game
