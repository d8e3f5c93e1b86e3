/*
 * Defines the fader registry, which a destroyed fader clears only when it is the one registered.
 */
#include "framework/sequencer/ScreenFader.h"

namespace hvfw {

ScreenFader* ScreenFader::sm_pCurrent = nullptr;

ScreenFader::~ScreenFader()
{
    if (sm_pCurrent == this)
        sm_pCurrent = nullptr;
}

} // namespace hvfw
