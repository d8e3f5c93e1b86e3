/*
 * Holds the riding activity's five sound effect names as strings, each filled with its fixed name
 * by the default constructor and read by field.
 */
#ifndef GAME_A1_A1SFX_H
#define GAME_A1_A1SFX_H

#include <string>

namespace game {

// The riding activity's sound names.
struct A1Sfx {
    A1Sfx()
        : m_sCharmCollect("SFX_CharmCollect"), m_sWispCollect("SFX_WispCollect"), m_sImpactRide("SFX_ImpactRide"),
          m_sMumObstacle("SFX_MumObstacle"), m_sBearLanding("SFX_BearLanding")
    {
    }

    std::string m_sCharmCollect;
    std::string m_sWispCollect;
    std::string m_sImpactRide;
    std::string m_sMumObstacle;
    std::string m_sBearLanding;
};

} // namespace game

#endif
