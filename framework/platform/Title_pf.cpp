// The device side of hvfw::Title.
#include "CSystemData.h"
#include "NQM/CMetaInfo.h"
#include "NQM/CSystem.h"
#include "framework/app/Title.h"

namespace hvfw {

bool Title::AreCheatsEnabled()
{
    // Asked afresh: the device may switch developer mode while the title runs.
    return NQM::CSystem().AreCheatsEnabled();
}

std::string Title::GetLocale()
{
    return NQM::CSystem().GetLocale().raw();
}

bool Title::ReadTitleMetaInfo(uint32_t& productId, std::string& partNumber, std::string& packageVersion)
{
    NQM::CMetaInfo const info(CSystemData::Instance()->GetCurrentTitlePath());
    if (!info.IsValid())
        return false;
    productId = info.GetProductId();
    partNumber = info.GetPartNumber().raw();
    packageVersion = info.GetPackageVersion().raw();
    return true;
}

} // namespace hvfw
