#ifndef GAME_SHELL_DONESCENESEQITEM_H
#define GAME_SHELL_DONESCENESEQITEM_H

#include "framework/app/ExitReason.h"
#include "framework/sequencer/SequencerItem.h"

namespace game {

// Ends the current scene with its reason when it starts, and is done in that frame.
// Menus and pop-ups queue it with id kId behind the sounds they wait for.
class DoneSceneSeqItem : public hvfw::SequencerItem {
public:
    static const uint32_t kId = 666;

    explicit DoneSceneSeqItem(hvfw::ExitReason::eExitReason reason, uint32_t id = kId);

    void Initialize() override;

private:
    hvfw::ExitReason::eExitReason m_eReason;
};

} // namespace game

#endif
