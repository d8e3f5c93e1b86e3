/*
 * Fills the extras menu's clip table once, at construction, from a fixed list of default and
 * British recordings. The locale comes from the title or from the caller. Lookups out of range
 * fall back to the kUnused entry.
 */
#include "src/common/activity/menus/M4Dialogue.h"

#include "framework/app/Title.h"

namespace game {

namespace {

struct Clip {
    char const* m_pDefault;
    char const* m_pBritish;
};

// The entry order follows the M4Dialogue eField values: six single clips, then the unlocked clips
// for mods 0 to 6, then the locked ones. A null British entry means the default recording is used
// in every locale.
const Clip kModClips[M4Dialogue::kClipCount] = {
    {"KVNA0036", nullptr}, {"KVNA0037", nullptr}, {"", nullptr}, {"KVNA0050", "KVNA0051"},
    {"KVNA0052", nullptr}, {"KVNA0053", nullptr},
    // Unlocked, mods 0 to 6.
    {"KVNA0045", nullptr}, {"KVNA0046", nullptr}, {"KVNA0047", nullptr}, {"KVNA0048", "KVNA0049"},
    {"KVNA0054", "KVNA0055"}, {"KVNA0056", nullptr}, {"KVNA0057", nullptr},
    // Locked, mods 0 to 6.
    {"KVNA0038", nullptr}, {"KVNA0039", nullptr}, {"KVNA0040", nullptr}, {"KVNA0041", nullptr},
    {"KVNA0042", nullptr}, {"KVNA0043", nullptr}, {"KVNA0044", nullptr},
};

} // namespace

M4Dialogue::M4Dialogue()
{
    Fill(hvfw::Title::GetLocale());
}

M4Dialogue::M4Dialogue(std::string const& locale)
{
    Fill(locale);
}

void M4Dialogue::Fill(std::string const& locale)
{
    // Only this exact text: any other spelling keeps the default recordings.
    bool const british = locale == "en-gb";
    for (uint32_t i = 0; i < kClipCount; ++i)
        m_asClips[i] = british && kModClips[i].m_pBritish != nullptr ? kModClips[i].m_pBritish : kModClips[i].m_pDefault;
}

} // namespace game
