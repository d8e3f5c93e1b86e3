/*
 * Plays the logo: a cut-scene named HalvaneLogo whose play step scripts one logo.
 */
#include "src/common/activity/shell/HalvaneLogoNis.h"

namespace game {

HalvaneLogoNis::HalvaneLogoNis() : GameNisScene("HalvaneLogo") {}

HalvaneLogoNis::~HalvaneLogoNis() {}

void HalvaneLogoNis::Play()
{
    ScriptLogo(1000);
}

} // namespace game
