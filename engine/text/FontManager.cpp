/*
 * Keeps one shared Font per name and size: GetFont finds or creates a record under a hash of
 * "name_size" and counts a reference, and ReleaseFont finds the record by the font's address and
 * deletes both font and record on the last release.
 */
#include "engine/text/FontManager.h"

#include <cstdio>

#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

FontManager* FontManager::sm_pInstance = nullptr;

void FontManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new FontManager();
    }
    // Runs on every call, also when the instance already exists.
    sm_pInstance->Initialize();
}

void FontManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

FontManager::~FontManager()
{
    while (!m_FontsByKey.empty()) {
        // Each pass drops one reference of the first record, so a font held three times goes on
        // the third pass.
        ReleaseFont(m_FontsByKey.begin()->second.m_pFont.get());
    }
}

uint32_t FontManager::KeyHash(char const* name, uint32_t size)
{
    char key[31];
    // The key holds 30 characters: "Debug" at 7 gives "Debug_7", and a longer key loses its tail,
    // size digits first.
    std::snprintf(key, sizeof(key), "%s_%u", name != nullptr ? name : "", size);
    return HashString(key);
}

Font* FontManager::GetFont(char const* name, uint32_t size)
{
    if (name == nullptr) {
        AutomationPrintf("FontManager: GetFont without a name\n");
        name = "";
    }
    uint32_t const key = KeyHash(name, size);
    auto it = m_FontsByKey.find(key);
    if (it == m_FontsByKey.end()) {
        FontData record;
        std::snprintf(record.m_szName, sizeof(record.m_szName), "%s", name);
        record.m_uSize = size;
        record.m_pFont.reset(new Font(name, size));
        record.m_uRefCount = 0;
        record.m_uKeyHash = key;
        // Map nodes do not move, so the address index can keep a pointer to this record until it
        // is erased.
        it = m_FontsByKey.emplace(key, std::move(record)).first;
        m_FontsByAddress[it->second.m_pFont.get()] = &it->second;
    }
    ++it->second.m_uRefCount;
    return it->second.m_pFont.get();
}

void FontManager::ReleaseFont(Font* pFont)
{
    auto const at = m_FontsByAddress.find(pFont);
    if (at == m_FontsByAddress.end()) {
        AutomationPrintf("FontManager: ReleaseFont of a font it does not hold\n");
        return;
    }
    FontData& record = *at->second;
    if (record.m_uRefCount != 1) {
        --record.m_uRefCount;
        return;
    }
    uint32_t const key = record.m_uKeyHash;
    record.m_pFont->UnLoad();
    m_FontsByAddress.erase(at);
    m_FontsByKey.erase(key);
}

FontData const* FontManager::GetFontData(Font const* pFont) const
{
    auto const at = m_FontsByAddress.find(pFont);
    return at != m_FontsByAddress.end() ? at->second : nullptr;
}

} // namespace hv
