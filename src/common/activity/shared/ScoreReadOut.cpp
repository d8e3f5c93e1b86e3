/*
 * Splits a score into thousands, hundreds and the last two digits, and reads each non-zero part as
 * a number that ends a phrase. British English also gets an "and" clip. Parts that have no clip
 * are skipped instead of stopping the read-out.
 */
#include "src/common/activity/shared/ScoreReadOut.h"

#include <boost/shared_ptr.hpp>

#include "src/common/activity/shared/EndInflectionVOStrategy.h"
#include "src/common/activity/shared/KestraneNumberToVO.h"

namespace game {

namespace {

char const* const kScoreAnd = "KVNA0668";

void AddScoreClip(std::vector<std::string>& clips, std::string const& clip)
{
    // A number no clip says is left out rather than queued as a nameless sound.
    if (!clip.empty())
        clips.push_back(clip);
}

} // namespace

std::vector<std::string> ScoreReadOut(uint32_t score, std::string const& locale)
{
    std::vector<std::string> clips;
    KestraneNumberToVO const reader(boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new EndInflectionVOStrategy()));
    // e.g. 2345 gives 2000, 300 and 45. For "en-gb", kScoreAnd goes between 300 and 45.
    uint32_t const thousands = score / 1000;
    uint32_t const hundreds = (score % 1000) / 100;
    uint32_t const rest = score % 100;
    if (thousands != 0)
        AddScoreClip(clips, reader.GetVO(static_cast<int>(thousands * 1000)));
    if (hundreds != 0)
        AddScoreClip(clips, reader.GetVO(static_cast<int>(hundreds * 100)));
    // Checked on the whole score, so in "en-gb" 200 ends with "and" while 100 gets none.
    if (score > 100 && locale == "en-gb")
        clips.push_back(kScoreAnd);
    if (rest != 0)
        AddScoreClip(clips, reader.GetVO(static_cast<int>(rest)));
    return clips;
}

} // namespace game
