// The display module: the current model's screen size.
#include "Vesk/CDisplayNexo.h"

#include "device/Device.h"

namespace Tarvex {
namespace Vesk {

namespace {
const tDisplayScreenStats kTabletStats = {272, 480, 480, 32};
const tDisplayScreenStats kHandheldStats = {240, 320, 320, 32};
} // namespace

CDisplayNexo::CDisplayNexo()
{
}
CDisplayNexo::~CDisplayNexo()
{
}

const tDisplayScreenStats* CDisplayNexo::GetScreenStats(int) const
{
    return device::GetModel() == device::Model::Tablet ? &kTabletStats : &kHandheldStats;
}

} // namespace Vesk
} // namespace Tarvex
