#ifndef GAME_ADVENTURE_FINISHMARKERSEQITEM_H
#define GAME_ADVENTURE_FINISHMARKERSEQITEM_H

#include <cstdint>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "framework/sequencer/ClassFuncSeqItem.h"

namespace game {

// A one-shot call a step queues on the heroine's own script to learn when what it queued
// there has run. The step and the marker share a link that the step cuts when it ends
// first, so a marker left behind on her script calls nothing.
class FinishMarkerSeqItem : public hvfw::ClassFuncSeqItem {
public:
    struct Link {
        boost::function<void()> call;
    };

    FinishMarkerSeqItem(boost::shared_ptr<Link> const& link, uint32_t id);

private:
    static void Fire(void* link);

    boost::shared_ptr<Link> m_pLink;
};

} // namespace game

#endif
