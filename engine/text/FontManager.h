#ifndef HV_TEXT_FONTMANAGER_H
#define HV_TEXT_FONTMANAGER_H

#include <cstdint>
#include <map>

#include "engine/text/FontData.h"

namespace hv {

class Font;

// Shares fonts by name and size: each pair is loaded once and counted. Every GetFont
// is paired with one ReleaseFont; the last release deletes the font.
class FontManager
{
public:
    static void Create();
    static void Destroy();
    static FontManager* sm_pInstance;

    void Initialize() {}

    // Never null: a font whose files are missing or refused is shared as an empty font.
    // Names and sizes whose "name_size" agree in the first 30 characters share a font.
    Font* GetFont(char const* name, uint32_t size);
    void ReleaseFont(Font* pFont);

    // Null for a font this manager does not hold.
    FontData const* GetFontData(Font const* pFont) const;
    uint32_t GetFontCount() const { return static_cast<uint32_t>(m_FontsByKey.size()); }
    // The key GetFont files a name and size under.
    static uint32_t KeyHash(char const* name, uint32_t size);

    virtual ~FontManager();

private:
    FontManager() {}
    FontManager(FontManager const&) = delete;
    FontManager& operator=(FontManager const&) = delete;

    // GetFont looks fonts up by key, ReleaseFont by address; one record serves both.
    std::map<uint32_t, FontData> m_FontsByKey;
    std::map<Font const*, FontData*> m_FontsByAddress;
};

} // namespace hv

#endif
