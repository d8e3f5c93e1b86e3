/*
 * Copies a fixed clip table into strings, in the layout of the M3Dialogue constants: one clip per
 * badge 0 to 34, then the common earned clip at kEarned, then the introduction at kIntro.
 */
#include "src/common/activity/menus/M3Dialogue.h"

namespace game {

namespace {

// The array size is kClipCount, so the entries must stay in index order. A missing entry would
// shift every later badge onto the wrong clip.
const char* const kClips[M3Dialogue::kClipCount] = {
    "KVNA0064", "KVNA0065", "KVNA0066", "KVNA0067", "KVNA0068", "KVNA0069", // badges 0-5
    "KVNA0071", "KVNA0072", "KVNA0073", "KVNA0074", "KVNA0075", "KVNA0076", "KVNA0077", "KVNA0078", // 6-13
    "KVNA0080",                                                             // 14
    "KVNA0082", "KVNA0083", "KVNA0084", "KVNA0085", "KVNA0086", "KVNA0087", "KVNA0088", "KVNA0089",
    "KVNA0090", "KVNA0091", "KVNA0092", "KVNA0093", "KVNA0094", "KVNA0095", "KVNA0096", "KVNA0097",
    "KVNA0098",                                                             // 15-31
    "KVNA0101",                                                             // 32
    "KVNA0103", "KVNA0104",                                                 // 33, 34
    "KVNA0105",                                                             // any earned badge
    "KVNA0063",                                                             // the introduction
};

} // namespace

M3Dialogue::M3Dialogue()
{
    for (uint32_t i = 0; i < kClipCount; ++i)
        m_asClips[i] = kClips[i];
}

std::string const& M3Dialogue::BadgeClip(uint32_t badge, bool earned) const
{
    // Out-of-range numbers take the common clip rather than indexing past the badge entries.
    if (earned || badge >= kBadgeCount)
        return m_asClips[kEarned];
    return m_asClips[badge];
}

} // namespace game
