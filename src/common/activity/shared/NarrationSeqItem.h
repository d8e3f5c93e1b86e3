#ifndef GAME_SHELL_NARRATIONSEQITEM_H
#define GAME_SHELL_NARRATIONSEQITEM_H

#include <string>
#include <vector>

#include "framework/sequencer/PlayStreamingSoundSeqItem.h"

namespace hvfw {
class Sequencer;
}

namespace game {

// One spoken clip as a script step: streamed in the narration category, waited for, so
// clips queued one behind another are said in turn.
class NarrationSeqItem : public hvfw::PlayStreamingSoundSeqItem {
public:
    static const uint32_t kCategory = 1;
    static const uint32_t kPriority = 100;

    explicit NarrationSeqItem(std::string const& clip);

    // True when a clip of the list is missing (an empty id).
    static bool HasGap(std::vector<std::string> const& clips);
    // One step per clip, in order; the sequencer owns them. A list with a gap is not
    // said at all: a unit or a word said without its number misleads.
    static void AppendClips(std::vector<std::string> const& clips, hvfw::Sequencer& sequencer);
};

} // namespace game

#endif
