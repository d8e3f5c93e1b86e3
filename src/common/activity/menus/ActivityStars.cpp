/*
 * Decides which activity stars are earned from the save and builds each star's spoken description.
 * IsEarned tests one save field against its goal, and IsUnlocked adds the unlock-all setting and
 * the save lookup. The description helpers turn a kDescriptions row into a list of clip names: the
 * earned or unearned lead-in, then a number or time as clips, then an optional tail.
 */
#include "src/common/activity/menus/ActivityStars.h"

#include <boost/shared_ptr.hpp>

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "src/common/activity/shared/EndInflectionVOStrategy.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shared/KestraneNumberToVO.h"
#include "src/common/activity/shared/KestraneTimeToVO.h"
#include "src/common/activity/shared/MiddleInflectionVOStrategy.h"

namespace game {

namespace {

typedef GameSaveData Data;

// The diagram the extras menu opens is not one of the activity's puzzles.
const uint32_t kExtrasDiagram = 26;

int32_t Signed(GameSaveData const& save, hvfw::SaveField const& field)
{
    // Reads the stored bits as a signed 32-bit value, so a value with the top bit set compares as
    // negative and earns no score star.
    return static_cast<int32_t>(static_cast<uint32_t>(save.Get(field)));
}

uint32_t Unsigned(GameSaveData const& save, hvfw::SaveField const& field)
{
    return static_cast<uint32_t>(save.Get(field));
}

// A time saved in seconds, as milliseconds: 64 bits, so a large saved time cannot
// wrap round to a small one and earn the star.
uint64_t SecondsAsMs(uint32_t seconds)
{
    return static_cast<uint64_t>(seconds) * 1000u;
}

// What each star's description says besides its lead-in clip.
enum Detail { kNothing, kNumberEnd, kNumberMid, kTime };

// One row per star index, read by Describe in star order.
struct Description {
    char const* earned;
    char const* unearned;
    Detail detail;
    int value;      // the number, or the minutes
    int seconds;    // for a time
    char const* tail; // a clip after the number, or null
};

// The thresholds spoken are those of the goals.
const Description kDescriptions[ActivityStars::kStarCount] = {
    {"KVNA0027", "KVNA0026", kNumberEnd, 500, 0, nullptr},
    {"KVNA0027", "KVNA0026", kNumberEnd, 1000, 0, nullptr},
    {"KVNA0020", "KVNA0019", kTime, 1, 30, nullptr},
    {"KVNA0027", "KVNA0026", kNumberEnd, 200, 0, nullptr},
    {"KVNA0029", "KVNA0028", kNothing, 0, 0, nullptr},
    {"KVNA0031", "KVNA0030", kNothing, 0, 0, nullptr},
    {"KVNA0018", "KVNA0017", kNothing, 0, 0, nullptr},
    {"KVNA0020", "KVNA0019", kTime, 3, 0, nullptr},
    {"KVNA0020", "KVNA0019", kTime, 1, 0, nullptr},
    {"KVNA0023", "KVNA0021", kNumberMid, 11, 0, "KVNA0022"},
    {"KVNA0023", "KVNA0021", kNumberMid, 22, 0, "KVNA0022"},
    {"KVNA0025", "KVNA0024", kNothing, 0, 0, nullptr},
};

// An index outside the stars gives an empty list.
std::vector<std::string> Describe(int star, bool earned)
{
    std::vector<std::string> clips;
    if (!ActivityStars::IsStar(star))
        return clips;
    Description const& d = kDescriptions[star];
    clips.push_back(earned ? d.earned : d.unearned);
    switch (d.detail) {
    case kNothing: break;
    case kNumberEnd:
        // For the 500 row this gives the lead-in and then the clips KestraneNumberToVO builds for
        // 500 with an end inflection. kNumberMid rows use a middle inflection and are followed by
        // their tail clip.
        clips.push_back(KestraneNumberToVO(boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new EndInflectionVOStrategy()))
                            .GetVO(d.value));
        break;
    case kNumberMid:
        clips.push_back(
            KestraneNumberToVO(boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new MiddleInflectionVOStrategy()))
                .GetVO(d.value));
        break;
    case kTime: {
        // For the first kTime row, 1 and 30 are passed as minutes and seconds, and every clip
        // returned is appended after the lead-in.
        std::vector<std::string> const time = KestraneTimeToVO().GetTimeString(d.value, d.seconds);
        clips.insert(clips.end(), time.begin(), time.end());
        break;
    }
    }
    if (d.tail != nullptr)
        clips.push_back(d.tail);
    return clips;
}

} // namespace

bool ActivityStars::IsEarned(int star, GameSaveData const& save)
{
    switch (star) {
    case eA1Score500: return Signed(save, Data::kA1BestScore) >= 500;
    case eA1Score1000: return Signed(save, Data::kA1BestScore) >= 1000;
    // Compared unsigned: a saved time past 2^31 ms is a corrupt one, not a fast one.
    case eA1Time90s: return Unsigned(save, Data::kA1BestTime) <= 90000u;
    // A strict > 199 is the same as reaching 200; likewise > 9 means 10 hits and > 0 means one
    // bullseye.
    case eA2Score200: return Signed(save, Data::kA2BestScore) > 199;
    case eA2Hits10: return Signed(save, Data::kA2MostHits) > 9;
    case eA2Bullseye: return Signed(save, Data::kA2MostBullseyes) > 0;
    case eA3Score10: return Signed(save, Data::kA3BestScore) > 9;
    // A3 times are stored in seconds: 180 s gives 180000 ms and earns the three-minute star, while
    // 181 s does not; 60 s or less also earns the one-minute star.
    case eA3Time3Min: return SecondsAsMs(Unsigned(save, Data::kA3BestTime)) <= 180000u;
    case eA3Time1Min: return SecondsAsMs(Unsigned(save, Data::kA3BestTime)) <= 60000u;
    case eA4Puzzles11: return GetNumPuzzlesPlayed(save) > 10;
    case eA4Puzzles22: return GetNumPuzzlesPlayed(save) > 21;
    case eA4Puzzles35: return GetNumPuzzlesPlayed(save) > 34;
    default: return false;
    }
}

bool ActivityStars::IsUnlocked(int star)
{
    // The setting makes any index count as unlocked, even ones IsEarned rejects; without it and
    // with no save, nothing is unlocked.
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Unlock All Unlockables"))
        return true;
    GameSaveGame const* save = GameSaveGame::s_pSaveGame;
    return save != nullptr && IsEarned(star, save->GetData());
}

int ActivityStars::GetNumPuzzlesPlayed(GameSaveData const& save)
{
    int played = 0;
    // Counts set completion bits over all A4 objects except the extras diagram; for example, 11
    // completed puzzles pass the > 10 test.
    for (uint32_t object = 0; object < Data::kA4Objects; ++object) {
        if (object != kExtrasDiagram && save.IsSet(Data::kA4Completed, object))
            ++played;
    }
    return played;
}

std::vector<std::string> ActivityStars::GetEarnedDescription(int star)
{
    return Describe(star, true);
}

std::vector<std::string> ActivityStars::GetUnearnedDescription(int star)
{
    return Describe(star, false);
}

std::string ActivityStars::GetPointName(int star)
{
    if (!IsStar(star))
        return std::string();
    // The activity number counts from 1 and the star within it from 0, joined as
    // A<activity>_<star>; GetHashForIndex hashes these same names.
    return "A" + std::to_string(star / kStarsPerActivity + 1) + "_" + std::to_string(star % kStarsPerActivity);
}

uint32_t ActivityStars::GetHashForIndex(int star)
{
    return hv::HashString(GetPointName(star).c_str());
}

} // namespace game
