/*
 * Converts NQM's current player id to uint32_t so IsNoPlayer can test it.
 */
#include "framework/platform/CYOData_pf.h"

#include "NQM/CSystem.h"

namespace hvfw {

CYOData_pf::~CYOData_pf() = default;

uint32_t CYOData_pf::GetCurrentPlayerID()
{
    return static_cast<uint32_t>(NQM::CSystem().GetCurrentPlayerID());
}

} // namespace hvfw
