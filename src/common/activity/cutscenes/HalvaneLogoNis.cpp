/*
 * Plays the logo animation's Idle to its end, holds for 1000 ms, then completes.
 */
#include "src/common/activity/cutscenes/HalvaneLogoNis.h"

namespace game {

HalvaneLogoNis::HalvaneLogoNis() : GameNisScene("HalvaneLogo") {}

HalvaneLogoNis::~HalvaneLogoNis() {}

void HalvaneLogoNis::Play()
{
    ScriptLogo(1000);
}

} // namespace game
