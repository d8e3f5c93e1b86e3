// The operations of AdventureQuest that act at once, inside the calling handler.
#include <cstdio>

#include <boost/bind/bind.hpp>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/TileAnimation.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/physics/Character.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/JournalFactTouch.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"

namespace game {

namespace {

// Name hash, computed at compile time, used to look up the witch agent.
constexpr uint32_t kOpsWitch = hv::HashString("Witch");
// The facing she takes on arriving in another area: down.
const uint32_t kOpsArrivalFacing = 2;

} // namespace

// current picks the scene's current arena, otherwise the global arena. The result is null when the
// scene, the arena or the agent is missing.
hv::Agent* AdventureQuest::FindSceneAgent(uint32_t nameHash, bool current)
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return nullptr;
    hvfw::Arena* arena = current ? scene->GetCurrentArena() : scene->GetGlobalArena();
    return arena != nullptr ? arena->GetAgentByName(nameHash) : nullptr;
}

hv::Character* AdventureQuest::GetWitch()
{
    return GetAgentFromScene<hv::Character>(kOpsWitch);
}

// Visibility and collision change together; collision is toggled even when there is no tile
// animation. The result is false only when no Character of that name is found.
bool AdventureQuest::EnableAgentFromScene(uint32_t nameHash, bool enable)
{
    hv::Character* character = GetAgentFromScene<hv::Character>(nameHash);
    if (character == nullptr)
        return false;
    if (hv::TileAnimation* anim = character->GetTileAnimation())
        anim->SetVisible(enable);
    character->SetCollidable(enable);
    return true;
}

bool AdventureQuest::EnableAgentFromScene(std::string const& name, bool enable)
{
    return EnableAgentFromScene(hv::HashString(name), enable);
}

bool AdventureQuest::DisableAgentFromScene(uint32_t nameHash)
{
    return EnableAgentFromScene(nameHash, false);
}

// Deferred to the global script, and the bool result is discarded. The bound this means the quest
// must outlive the queued item.
void AdventureQuest::SeqDisableAgentFromScene(uint32_t nameHash)
{
    GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(
        boost::bind(&AdventureQuest::DisableAgentFromScene, this, nameHash), 0));
}

// Returns kFull when there is no scene; otherwise it returns whatever slot AddItem gives.
unsigned short AdventureQuest::ManuallyAddItemToInventory(std::string const& name, std::string const& animData,
                                                          long tag)
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr) {
        hv::AutomationPrintf("AdventureQuest: no satchel to add %s to\n", name.c_str());
        return AbstractAdventureInventory::kFull;
    }
    AbstractAdventureInventory& satchel = scene->GetInventory();
    hv::TileAnimData* data = scene->GetAnimDataMap().GetAnimData(animData);
    // The quests hear of the item inside this call, before its tag is set.
    unsigned short const slot = satchel.AddItem(name, data, 0);
    // When the slot holds no item, no tag is set, yet the slot is still returned.
    if (InventoryItem* item = satchel.at(slot))
        item->SetTag(static_cast<uint32_t>(tag));
    return slot;
}

unsigned short AdventureQuest::ManuallyAddItemToInventoryWithoutGotIt(std::string const& name,
                                                                      std::string const& animData, long tag)
{
    // The pickup voice-over is turned off before adding and is not turned back on here.
    PlayVOOnItemPickup(false);
    return ManuallyAddItemToInventory(name, animData, tag);
}

void AdventureQuest::TouchFactObject(int fact)
{
    // Pushed before and popped after the journal touch, which keeps the input-lock stack balanced.
    PushInputLock(true);
    JournalFactTouch::Touch(static_cast<JournalFactId::FactId>(fact), GetGlobalSeq(), GetInventory());
    PopInputLock();
}

void AdventureQuest::TransitionToArena(uint32_t arena, uint32_t entry)
{
    AdventureWalker* heroine = GetTamsra();
    // The arrival point is the heroine's walk-to point 0, or the zero vector when there is no
    // Tamsra walker.
    TransitionToArena(arena, entry, heroine != nullptr ? heroine->GetWalkToPoint(0) : hv::Vector2());
}

void AdventureQuest::TransitionToArena(uint32_t arena, uint32_t entry, hv::Vector2 point)
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return;
    // The entry agent is named "Tamsra_<entry>", so entry 3 hashes "Tamsra_3". 24 bytes hold
    // "Tamsra_" plus any 10-digit unsigned and the terminator.
    char name[24];
    std::snprintf(name, sizeof name, "Tamsra_%u", static_cast<unsigned>(entry));
    scene->TransitionToArena(arena, hv::HashString(name), point, kOpsArrivalFacing);
}

bool AdventureQuest::CurrentTouchCollidesWithCharacter(AdventureCharacter* character)
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    AdventureScene* scene = GetScene();
    // False when the character, screen, scene, touch or hull is missing. Otherwise the first
    // touch's current position is mapped to the world, and a small hull built there is tested
    // against the character's hull.
    if (character == nullptr || screen == nullptr || scene == nullptr || screen->m_TouchStates.empty())
        return false;
    hv::RectangleHull* body = character->GetCollisionHull();
    if (body == nullptr)
        return false;
    hv::Vector2 const s = screen->m_TouchStates.front().m_vCurrent;
    hv::Vector3 const w = scene->ScreenToWorld(hv::Vector3(s.x, s.y, hv::Fixed()));
    hv::Particle probe(hv::Vector3(w.x, w.y, hv::Fixed()));
    // The old position equals the current one, so the probe is stationary for the test.
    probe.m_vOldPosition = probe.m_vPosition;
    hv::RectangleHull hull(&probe, hv::Fixed(1), hv::Fixed(1), hv::Fixed::FromRaw(19661), hv::Fixed(),
                           nullptr, nullptr, hv::Fixed(1000));
    return hull.collide(*body).m_bColliding;
}

void AdventureQuest::SetStylusToScreen(hv::Vector3 const& p)
{
    // Only x and y are passed on; z is dropped.
    if (AdventureScene* scene = GetScene())
        scene->SetStylusToScreenPosition(hv::Vector2(p.x, p.y));
}

void AdventureQuest::SetStylusToWorld(hv::Vector3 const& p)
{
    if (AdventureScene* scene = GetScene())
        scene->SetStylusToWorldPosition(hv::Vector2(p.x, p.y));
}

void AdventureQuest::LockInventory(bool lock)
{
    if (AbstractAdventureInventory* satchel = GetInventory())
        satchel->LockInput(lock);
}

void AdventureQuest::StartLoopingStreamingSound(hv::StreamingSound* sound)
{
    if (sound == nullptr)
        return;
    // Looping is set only on a sound not already playing. A playing sound gets Play again with its
    // loop flag unchanged.
    if (!sound->IsPlaying())
        sound->SetLoop(true);
    sound->Play();
}

void AdventureQuest::StopLoopingStreamingSound(hv::StreamingSound* sound)
{
    if (sound == nullptr)
        return;
    // Stops the sound first, then clears looping, so a later plain Play does not loop.
    sound->Stop();
    sound->SetLoop(false);
}

} // namespace game
