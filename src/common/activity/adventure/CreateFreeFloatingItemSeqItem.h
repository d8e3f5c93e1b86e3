#ifndef GAME_ADVENTURE_CREATEFREEFLOATINGITEMSEQITEM_H
#define GAME_ADVENTURE_CREATEFREEFLOATINGITEMSEQITEM_H

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "framework/sequencer/SequencerItem.h"

namespace game {

class AdventureScene;

// A script step that puts a new free-floating item into the current area when the
// script reaches it (the area may have changed since the step was queued).
class CreateFreeFloatingItemSeqItem : public hvfw::SequencerItem {
public:
    CreateFreeFloatingItemSeqItem(AdventureScene& scene, std::string const& animData, std::string const& name,
                                  hv::Vector2 const& position, uint32_t flags, uint32_t id = 0);

    bool Update(uint32_t dt) override;

private:
    AdventureScene& m_rScene;
    std::string m_sAnimData;
    std::string m_sName;
    hv::Vector2 m_vPosition;
    uint32_t m_uFlags;
};

} // namespace game

#endif
