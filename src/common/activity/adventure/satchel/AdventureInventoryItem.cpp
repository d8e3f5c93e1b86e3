/*
 * Gives each item its own picture, added to the animation engine on creation and removed on
 * destruction, and turns the item's state changes into changes of that picture, its depth and the
 * owner's slot highlight. The clip that says an item's name is found in the item-name table, built
 * into a map on first use.
 */
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"

#include <map>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/ItemNames.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Depth 6 matches the strip's item layer; depth 1 puts a held item in front.
const hv::Fixed kItemRestingDepth(6);
const hv::Fixed kItemHeldDepth(1);

// Item name to clip, from the table in its order (a later row would win).
std::map<std::string, std::string> const& ItemNameClips()
{
    // Built once, on the first call, from every row of the table.
    static std::map<std::string, std::string> const clips = [] {
        std::map<std::string, std::string> m;
        for (ItemNameRow const& row : ItemNames::kRows)
            m[row.name] = row.clip;
        return m;
    }();
    return clips;
}

} // namespace

// The picture starts on the sequence named after the item, at resting depth, and is added to the
// engine at once.
AdventureInventoryItem::AdventureInventoryItem(std::string const& name, hv::TileAnimData* data,
                                               hv::AnimationEngine& engine, AbstractAdventureInventory* owner)
    : InventoryItem(name, owner, 0), m_pAnimation(new hv::TileAnimation(data)), m_pEngine(&engine)
{
    PlayOwnSequence();
    m_pAnimation->SetDepth(kItemRestingDepth);
    m_pAnimation->SetAnchor(anim::kOrigin);
    m_pAnimation->SetAnchorEnabled(true);
    m_pEngine->AddAnimation(m_pAnimation.get());
}

AdventureInventoryItem::~AdventureInventoryItem()
{
    m_pEngine->RemoveAnimation(m_pAnimation.get());
    m_pAnimation.reset();
}

void AdventureInventoryItem::PlayOwnSequence()
{
    m_pAnimation->Play(GetHashedName(), 0);
}

// For Highlight, an item that is not in its owner gets an out-of-range Find answer, which
// HighlightSlot ignores. For Held, an item named "Key" plays "Key_Pickup".
void AdventureInventoryItem::EnterState(uint32_t id)
{
    AbstractAdventureInventory* owner = static_cast<AbstractAdventureInventory*>(GetOwner());
    switch (id) {
    case kIdle:
        PlayOwnSequence();
        m_pAnimation->SetDepth(kItemRestingDepth);
        break;
    case kHighlight:
        if (owner != nullptr)
            owner->HighlightSlot(owner->Find(this), true);
        m_pAnimation->SetDepth(kItemRestingDepth);
        break;
    case kHeld:
        m_pAnimation->Play(hv::HashString((GetName() + "_Pickup").c_str()), 0);
        m_pAnimation->SetDepth(kItemHeldDepth);
        break;
    default:
        break;
    }
}

// Leaving Held only restores the sequence; the resting depth comes back when Idle is entered.
void AdventureInventoryItem::LeaveState(uint32_t id)
{
    AbstractAdventureInventory* owner = static_cast<AbstractAdventureInventory*>(GetOwner());
    if (id == kHighlight && owner != nullptr)
        owner->HighlightSlot(owner->Find(this), false);
    else if (id == kHeld)
        PlayOwnSequence();
}

// Both calls return the same static map, so comparing with its end() is valid.
std::string AdventureInventoryItem::GetNameClip(std::string const& name)
{
    std::map<std::string, std::string>::const_iterator it = ItemNameClips().find(name);
    return it != ItemNameClips().end() ? it->second : std::string();
}

// A name missing from the table is reported and nothing plays; with no sound manager the call is
// silent.
void AdventureInventoryItem::SayName()
{
    std::string const clip = GetNameClip(GetName());
    if (clip.empty()) {
        hv::AutomationPrintf("Fatal error: Could not find item with name %s\n", GetName().c_str());
        return;
    }
    if (hv::SoundManager::sm_pInstance == nullptr)
        return;
    // The manager plays its own copy.
    hv::StreamingSound sound(clip, true);
    hv::SoundManager::sm_pInstance->Play(&sound, eVoiceCategory, true);
}

} // namespace game
