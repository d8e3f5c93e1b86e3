#ifndef GAME_A2_A2SFX_H
#define GAME_A2_A2SFX_H

#include <string>

namespace game {

// The archery activity's sound names; the arrow, the scene and the round each keep a copy.
struct A2Sfx {
    A2Sfx()
        : BowPullBack("SFX_BowPullBack"), CorrectAnswer("h_QUIL_CorrectAnswerSfx_6"), ArrowReleased("SFX_ArrowReleased"),
          ArrowHit("SFX_ArrowHit"), Bullseye("SFX_Bullseye"), ArrowGround("SFX_ArrowGround"), ArrowMiss("SFX_ArrowMiss"),
          CharmCollect("SFX_CharmCollect"), FlyingCharm("SFX_FlyingCharm")
    {
    }

    std::string BowPullBack;
    std::string CorrectAnswer;
    std::string ArrowReleased;
    std::string ArrowHit;
    std::string Bullseye;
    std::string ArrowGround;
    std::string ArrowMiss;
    std::string CharmCollect;
    std::string FlyingCharm;
};

} // namespace game

#endif
