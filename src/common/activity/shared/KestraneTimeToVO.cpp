/*
 * Builds the clip list for a duration from end-of-phrase number clips and the minute and second
 * unit clips, and queues it as narration. If any number has no clip, the whole list is dropped.
 */
#include "src/common/activity/shared/KestraneTimeToVO.h"

#include "src/common/activity/shared/EndInflectionVOStrategy.h"
#include "src/common/activity/shared/KestraneNumberToVO.h"
#include "src/common/activity/shared/NarrationSeqItem.h"

namespace game {

std::vector<std::string> KestraneTimeToVO::GetTimeString(int minutes, int seconds)
{
    std::vector<std::string> clips;
    if (minutes < 0 || seconds < 0)
        return clips;
    // A new end-of-phrase reader is made on each call.
    KestraneNumberToVO const number(boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new EndInflectionVOStrategy()));
    if (minutes > 0) {
        clips.push_back(number.GetVO(minutes));
        // Whole minutes end the phrase: the unit's closing take.
        if (seconds == 0)
            clips.push_back(minutes == 1 ? "KVNAVS0103b" : "KVNAVS0104b");
        else
            clips.push_back(minutes == 1 ? "KVNAVS0103" : "KVNAVS0104");
    }
    // (0, 0) adds nothing and returns an empty list.
    if (seconds > 0) {
        clips.push_back(number.GetVO(seconds));
        clips.push_back(seconds == 1 ? "KVNAVS0105" : "KVNAVS0106");
    }
    // Half a duration is worse than none.
    if (NarrationSeqItem::HasGap(clips))
        clips.clear();
    return clips;
}

void KestraneTimeToVO::SequenceTimeString(int minutes, int seconds, hvfw::Sequencer& sequencer)
{
    NarrationSeqItem::AppendClips(GetTimeString(minutes, seconds), sequencer);
}

} // namespace game
