/*
 * Names its scene after the logo and, when played, scripts that logo with an argument of 2000.
 */
#include "src/common/activity/cutscenes/TumbrelLogoNis.h"

namespace game {

TumbrelLogoNis::TumbrelLogoNis() : GameNisScene("TumbrelLogo") {}

TumbrelLogoNis::~TumbrelLogoNis() {}

void TumbrelLogoNis::Play()
{
    ScriptLogo(2000);
}

} // namespace game
