/*
 * Registers the state's runtime type under hv::StateBase and gives the base behaviour: the Home
 * flag starts cleared, a hint is refused and leaving logs nothing.
 */
#include "src/common/activity/shell/PredictionWindowState.h"

HV_DEFINE_RTTI(game::PredictionWindowState, "PredictionWindowState", hv::StateBase)

namespace game {

uint8_t PredictionWindowState::ms_bHomeHack = 0;

// A new state starts with Home not pressed.
PredictionWindowState::PredictionWindowState(hv::RTTIBase& owner, uint32_t id)
    : hv::StateBase(owner, id), m_bHomePressed(false), m_sequencer()
{
}

PredictionWindowState::~PredictionWindowState() = default;

bool PredictionWindowState::OnHintPressed()
{
    return false;
}

void PredictionWindowState::LogLeaveIfNecessary() {}

} // namespace game
