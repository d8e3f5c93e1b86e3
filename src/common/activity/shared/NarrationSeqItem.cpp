/*
 * Wraps a clip as a streamed narration step with a fixed category and priority. A clip list is
 * queued only when none of its ids is empty, so the list is said whole or not at all.
 */
#include "src/common/activity/shared/NarrationSeqItem.h"

#include "framework/sequencer/Sequencer.h"

namespace game {

NarrationSeqItem::NarrationSeqItem(std::string const& clip)
    : hvfw::PlayStreamingSoundSeqItem(clip.c_str(), kCategory, 0, false, kPriority)
{
}

bool NarrationSeqItem::HasGap(std::vector<std::string> const& clips)
{
    for (std::string const& clip : clips) {
        if (clip.empty())
            return true;
    }
    return false;
}

void NarrationSeqItem::AppendClips(std::vector<std::string> const& clips, hvfw::Sequencer& sequencer)
{
    // An empty list has no gap and simply appends nothing.
    if (HasGap(clips))
        return;
    for (std::string const& clip : clips)
        sequencer.AppendItem(new NarrationSeqItem(clip));
}

} // namespace game
