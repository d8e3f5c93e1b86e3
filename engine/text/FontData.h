#ifndef HV_TEXT_FONTDATA_H
#define HV_TEXT_FONTDATA_H

#include <cstdint>
#include <memory>

#include "engine/text/Font.h"

namespace hv {

// The font manager's record of one shared font.
struct FontData
{
    char m_szName[32];  // as requested, cut to 31 characters
    uint32_t m_uSize;
    std::unique_ptr<Font> m_pFont;
    uint32_t m_uRefCount;
    uint32_t m_uKeyHash; // of "name_size", cut to 30 characters
};

} // namespace hv

#endif
