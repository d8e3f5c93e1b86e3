/*
 * Runs the store room pantry. The constructor loads a second copy of the animation data and
 * creates the meat and mouse animations from it. Init places both at the door's origin and
 * registers them with the animation engine. Update drives the base class and then the pantry's
 * sequencer. Opening and closing queue sound, animation and visibility steps, most tagged kOpenId
 * or kCloseId, while the snap methods set the door's final frame at once.
 */
#include "src/common/activity/adventure/interactables/MeatPantry.h"

#include <boost/bind/bind.hpp>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::MeatPantry, "MeatPantry", game::AdventureInteractable)

namespace game {

constexpr char MeatPantry::kElementName[];
constexpr char MeatPantry::kDefaultAnimData[];
constexpr char MeatPantry::kOverlayData[];

namespace {

constexpr uint32_t kPantryOpen = hv::HashString("StoreRoom_Pantry_Open");
constexpr uint32_t kPantryOpened = hv::HashString("StoreRoom_Pantry_Opened");
constexpr uint32_t kPantryClose = hv::HashString("StoreRoom_Pantry_Close");
constexpr uint32_t kPantryClosed = hv::HashString("StoreRoom_Pantry_Closed");
constexpr uint32_t kPantryMeat = hv::HashString("Hanging_Meat");
constexpr uint32_t kPantryMouse = hv::HashString("StoreRoom_Pantry_Mouse");
constexpr uint32_t kPantryDoorRect = hv::HashString("PantryDoor");
constexpr uint32_t kPantryBounds = AdventureCharacter::kBoundsSeries;
// The overlays are drawn just in front of the door.
const hv::Fixed kPantryLift = hv::Fixed::FromRaw(6553);

// Null when the pool has no animation context; the overlays are then neither added to nor removed
// from an engine.
hv::AnimationEngine* PantryEngine(hv::ContextPool& pool)
{
    return pool.m_pAnimationContext != nullptr ? pool.m_pAnimationContext->m_pAnimationEngine : nullptr;
}

bool PantryInside(hv::Rectangle const& r, hv::Vector2 const& p)
{
    // Edges count as inside: a point exactly on r.right is a hit.
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}


void PantrySound(char const* name)
{
    // Without a sound manager, nothing plays.
    if (hv::SoundManager::sm_pInstance == nullptr)
        return;
    hv::StreamingSound sound(name, true);
    hv::SoundManager::sm_pInstance->Play(&sound, eEffectCategory, true);
}

} // namespace

MeatPantry::MeatPantry(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_Sequencer(), m_pOverlayData(new hv::TileAnimData(kOverlayData, false, false)),
      m_pMeat(), m_pMouse(), m_bOpen(0)
{
    // Both overlays point into m_pOverlayData, which is declared before them and so is destroyed
    // after them.
    m_pMouse.reset(new hv::TileAnimation(m_pOverlayData.get()));
    m_pMeat.reset(new hv::TileAnimation(m_pOverlayData.get()));
}

MeatPantry::~MeatPantry()
{
    // Emptied first: queued items hold raw pointers to the body and the meat.
    m_Sequencer.Empty();
    if (hv::AnimationEngine* engine = PantryEngine(GetContextPool())) {
        // Taken out of the engine before they are freed, matching the AddAnimation calls in Init.
        engine->RemoveAnimation(m_pMeat.get());
        engine->RemoveAnimation(m_pMouse.get());
    }
    m_pMeat.reset();
    m_pMouse.reset();
    m_pOverlayData.reset();
}

void MeatPantry::PlaceOverlay(hv::TileAnimation& overlay, uint32_t sequence)
{
    // Holds frame 0 of the sequence and keeps the overlay's current flips.
    overlay.Hold(sequence, 0, overlay.GetHFlip(), overlay.GetVFlip());
    overlay.SetAnchor(anim::kOrigin);
    overlay.SetAnchorEnabled(true);
    if (hv::TileAnimation* body = GetTileAnimation()) {
        // Takes the door's origin point and a depth kPantryLift below the door's.
        hv::Vector3 const at = body->GetPoint(anim::kOrigin, -1, hv::TileAnimation::CurrentSequence);
        overlay.SetPosition(hv::Vector3(at.x, at.y, body->GetDepth() - kPantryLift));
    }
}

void MeatPantry::Init()
{
    // The base Init runs before the overlays copy the body's origin and depth.
    AdventureInteractable::Init();
    PlaceOverlay(*m_pMouse, kPantryMouse);
    m_pMouse->SetLoop(true);
    m_pMouse->SetVisible(true);
    PlaceOverlay(*m_pMeat, kPantryMeat);
    // The meat starts hidden and the mouse shown; an opening decides later whether the meat
    // appears.
    m_pMeat->SetVisible(false);
    if (hv::AnimationEngine* engine = PantryEngine(GetContextPool())) {
        engine->AddAnimation(m_pMouse.get());
        engine->AddAnimation(m_pMeat.get());
    }
}

void MeatPantry::Update(uint32_t dt)
{
    AdventureInteractable::Update(dt);
    m_Sequencer.Update(dt);
}

void MeatPantry::snapOpen()
{
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Hold(kPantryOpened, 0, body->GetHFlip(), body->GetVFlip());
    // Sets the flag too, so a later setPantryOpened is refused and setPantryClosed is accepted.
    m_bOpen = 1;
}

void MeatPantry::snapClosed()
{
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Hold(kPantryClosed, 0, body->GetHFlip(), body->GetVFlip());
    m_bOpen = 0;
}

void MeatPantry::snapMeatVisible(bool visible)
{
    m_pMeat->SetVisible(visible);
}

bool MeatPantry::getMeatVisible() const
{
    return m_pMeat->m_bVisible != 0;
}

void MeatPantry::setMeatVisible(bool visible, uint32_t id)
{
    m_Sequencer.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(m_pMeat.get(), visible, id));
}

bool MeatPantry::getCollidesWithPantryDoor(hv::Vector2 const& p) const
{
    // GetTileAnimation is not const, hence the cast; the door is only read.
    hv::TileAnimation* body = const_cast<MeatPantry*>(this)->GetTileAnimation();
    return body != nullptr && PantryInside(body->GetRect(kPantryDoorRect, -1, hv::TileAnimation::CurrentSequence), p);
}

bool MeatPantry::getCollidesWithMeat(hv::Vector2 const& p) const
{
    return PantryInside(m_pMeat->GetRect(kPantryBounds, -1, hv::TileAnimation::CurrentSequence), p);
}

bool MeatPantry::getCollidesWithMouse(hv::Vector2 const& p) const
{
    return PantryInside(m_pMouse->GetRect(kPantryBounds, -1, hv::TileAnimation::CurrentSequence), p);
}

void MeatPantry::PlayPantryOpenSFX()
{
    PantrySound("SFX_WardrobeOpen");
}

void MeatPantry::PlayPantryCloseSFX()
{
    PantrySound("SFX_WardrobeClose");
}

void MeatPantry::setPantryOpened(bool meatVisible)
{
    hv::TileAnimation* body = GetTileAnimation();
    // The sound and wait items carry id 0, so only the tagged loop, animation and meat steps keep
    // HasSeqID true.
    if (m_bOpen || m_Sequencer.HasSeqID(kOpenId) != 0 || body == nullptr)
        return;
    typedef hvfw::ClassFuncSeqItemWithParam<bool> LoopItem;
    // A step that calls SetLoop on the body with the item's bool.
    LoopItem::Function const setLoop = &hvfw::ClassFuncWithParam<hv::TileAnimation, bool, &hv::TileAnimation::SetLoop>;
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&MeatPantry::PlayPantryOpenSFX, this), 0));
    // Loop off so the "Open" pass ends and the wait after it completes; the last step turns
    // looping back on for "Opened".
    m_Sequencer.AppendItem(new LoopItem(setLoop, body, false, kOpenId));
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, kPantryOpen, 0, false, kOpenId));
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(body, 0));
    // The meat changes only after the wait, so it appears or hides once the door has opened.
    setMeatVisible(meatVisible, kOpenId);
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, kPantryOpened, 0, false, kOpenId));
    m_Sequencer.AppendItem(new LoopItem(setLoop, body, true, kOpenId));
    // Set at queue time, not when the steps finish: a setPantryClosed right after is accepted, and
    // its steps run after the opening's.
    m_bOpen = 1;
}

void MeatPantry::setPantryClosed()
{
    hv::TileAnimation* body = GetTileAnimation();
    if (!m_bOpen || m_Sequencer.HasSeqID(kCloseId) != 0 || body == nullptr)
        return;
    typedef hvfw::ClassFuncSeqItemWithParam<bool> LoopItem;
    LoopItem::Function const setLoop = &hvfw::ClassFuncWithParam<hv::TileAnimation, bool, &hv::TileAnimation::SetLoop>;
    // The meat is hidden before the door starts closing, the reverse of the opening order.
    setMeatVisible(false, kCloseId);
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&MeatPantry::PlayPantryCloseSFX, this), 0));
    m_Sequencer.AppendItem(new LoopItem(setLoop, body, false, kCloseId));
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, kPantryClose, 0, false, kCloseId));
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(body, 0));
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, kPantryClosed, 0, false, kCloseId));
    m_Sequencer.AppendItem(new LoopItem(setLoop, body, true, kCloseId));
    // Also set at queue time; setPantryOpened checks only kOpenId, so a reopening can be queued
    // behind this closing.
    m_bOpen = 0;
}

} // namespace game
