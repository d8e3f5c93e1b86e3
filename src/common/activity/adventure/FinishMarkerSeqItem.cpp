/*
 * Fire runs the link's call only when the link exists and holds one.
 */
#include "src/common/activity/adventure/FinishMarkerSeqItem.h"

namespace game {

// The base item gets only the raw Link pointer; m_pLink keeps that Link alive as long as the
// marker exists.
FinishMarkerSeqItem::FinishMarkerSeqItem(boost::shared_ptr<Link> const& link, uint32_t id)
    : hvfw::ClassFuncSeqItem(&FinishMarkerSeqItem::Fire, link.get(), id), m_pLink(link)
{
}

void FinishMarkerSeqItem::Fire(void* link)
{
    Link* l = static_cast<Link*>(link);
    if (l != nullptr && l->call)
        l->call();
}

} // namespace game
