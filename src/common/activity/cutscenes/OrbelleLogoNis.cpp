/*
 * Same logo script as the other logo, but it holds for 2000 ms after Idle ends.
 */
#include "src/common/activity/cutscenes/OrbelleLogoNis.h"

namespace game {

OrbelleLogoNis::OrbelleLogoNis() : GameNisScene("OrbelleLogo") {}

OrbelleLogoNis::~OrbelleLogoNis() {}

void OrbelleLogoNis::Play()
{
    ScriptLogo(2000);
}

} // namespace game
