/*
 * A one-shot script step that adds a free-floating item to the scene's world item manager. Update
 * looks up the art by name in the scene's animation data map only when the script reaches the
 * step, then creates the item and returns false, so the step lasts a single update. The scene is
 * held by reference and must outlive the step.
 */
#include "src/common/activity/adventure/CreateFreeFloatingItemSeqItem.h"

#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/WorldItemManager.h"

namespace game {

CreateFreeFloatingItemSeqItem::CreateFreeFloatingItemSeqItem(AdventureScene& scene, std::string const& animData,
                                                             std::string const& name, hv::Vector2 const& position,
                                                             uint32_t flags, uint32_t id)
    : hvfw::SequencerItem(id), m_rScene(scene), m_sAnimData(animData), m_sName(name), m_vPosition(position),
      m_uFlags(flags)
{
}

bool CreateFreeFloatingItemSeqItem::Update(uint32_t)
{
    hv::TileAnimData* data = m_rScene.GetAnimDataMap().GetAnimData(m_sAnimData);
    // Missing art is only logged: the item is still created, with null data.
    if (data == nullptr)
        hv::AutomationPrintf("CreateFreeFloatingItem: no art \"%s\" for the item \"%s\"\n", m_sAnimData.c_str(),
                             m_sName.c_str());
    m_rScene.GetWorldItemManager().CreateFreeFloatingItem(data, m_sName, m_vPosition, m_uFlags);
    return false;
}

} // namespace game
