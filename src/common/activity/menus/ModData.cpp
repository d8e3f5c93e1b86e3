/*
 * Builds the extras menu's seven rows from a fixed table of name, add-on id and on/off flag. Each
 * row is paired with the locked and unlocked clip that the clip list gives for the same index, and
 * the rows leave without animations.
 */
#include "src/common/activity/menus/ModData.h"

#include "src/common/activity/menus/M4Dialogue.h"

namespace game {

namespace {

struct ModRow {
    char const* m_pName;
    char const* m_pAddOnId;
    bool m_bHasOnOff;
};

// Indexed by eMod: entry i becomes the row with m_uIndex i, so its order must match the enum.
// LogSkin at 3 and MenuSkin at 4 are the only rows with an off switch.
const ModRow kMods[ModData::kModCount] = {
    {"TripletMap", "000001", false}, {"GoMomGo", "000002", false},  {"ExtraArrows", "000003", false},
    {"LogSkin", "000004", true},     {"MenuSkin", "000005", true},  {"MusicPlayer", "000006", false},
    {"Fennick", "000007", false},
};

} // namespace

ModData::ModData(std::string const& name, std::string const& addOnId, std::string const& lockedClip,
                 std::string const& unlockedClip, bool hasOnOff, uint16_t index)
    : m_sName(name), m_sAddOnId(addOnId), m_sLockedClip(lockedClip), m_sUnlockedClip(unlockedClip),
      m_bHasOnOff(hasOnOff), m_uIndex(index)
{
}

std::vector<ModData> ModData::MakeModList(M4Dialogue const& clips)
{
    std::vector<ModData> rows;
    rows.reserve(kModCount);
    // The loop index serves as table row, clip index and stored index, so row i gets LockedClip(i)
    // and UnlockedClip(i).
    for (uint16_t i = 0; i < kModCount; ++i)
        rows.emplace_back(kMods[i].m_pName, kMods[i].m_pAddOnId, clips.LockedClip(i), clips.UnlockedClip(i),
                          kMods[i].m_bHasOnOff, i);
    return rows;
}

} // namespace game
