// The device side of hvfw::Title.
#include "NQM/CSystem.h"
#include "framework/app/Title.h"

namespace hvfw {

bool Title::AreCheatsEnabled()
{
    // Asked afresh: the device may switch developer mode while the title runs.
    return NQM::CSystem().AreCheatsEnabled();
}

} // namespace hvfw
