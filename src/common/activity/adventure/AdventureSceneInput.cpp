// The adventure scene's frame and the way a touch, a button and the Hint button travel
// through it: the satchel, the counters, the heroine one frame late, and the characters
// of the world through the stylus sensor.
#include "src/common/activity/adventure/AdventureScene.h"

#include <algorithm>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/platform/Debug_pf.h"
#include "framework/curriculum/Logger.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureSceneFunctor.h"
#include "src/common/activity/adventure/WispHuntState.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"

namespace game {

namespace {

// Controller bit that HandleInput reads as the Hint button.
const uint32_t kInputHintBit = 0x200;
// Any of these four controller bits, triggered while no quest is busy and without a hint, plays
// the stylus input reminder.
const uint32_t kInputPadBits = 0x1 | 0x2 | 0x4 | 0x8;

} // namespace


// Nothing advances while paused. Quests, world items, the prediction window and the satchel update
// before the sequencers, and the physics step runs last, after both arenas and both animation
// engines.
void AdventureScene::Update(uint32_t dt)
{
    if (IsPaused())
        return;
    hvfw::WorldScene::Update(dt);
    m_QuestManager.Update(dt);
    m_WorldItemManager.Update(dt);
    m_PredictionWindow.Update(dt);
    m_Satchel.Update(dt);
    m_SceneSequencer.Update(dt);
    // While any quest is busy the idle sequencer is emptied every frame. Clips queued on it, such
    // as the rune counter's readout, are dropped rather than played over the quest.
    if (IsAnyQuestBusy())
        m_IdleSequencer.Empty();
    m_IdleSequencer.Update(dt);
    if (m_StylusHint.m_bVisible)
        UpdateStylusPosition();
    if (m_pCurrentArena != nullptr)
        m_pCurrentArena->Update(dt);
    if (hvfw::Arena* global = GetGlobalArena())
        global->Update(dt);
    m_WorldAnimationEngine.Update(dt);
    m_HUDAnimationEngine.Update(dt);
    UpdatePhysics(dt);
}

// The time argument is unused: every call steps the engine by one, between the arenas' PrePhysics
// and PostPhysics.
void AdventureScene::UpdatePhysics(uint32_t)
{
    hvfw::Arena* global = GetGlobalArena();
    if (m_pCurrentArena != nullptr)
        m_pCurrentArena->PrePhysics();
    if (global != nullptr)
        global->PrePhysics();
    // Cleared before the step so that SensorCollisionCallback answers each character at most once
    // between clears.
    m_vSensorTouched.clear();
    m_PhysicsEngine.step(1);
    if (m_pCurrentArena != nullptr)
        m_pCurrentArena->PostPhysics();
    if (global != nullptr)
        global->PostPhysics();
}

// The prediction window sees input first, and its answer is kept in m_bPredictionTookInput, which
// SensorCollisionCallback also reads to ignore world touches. Locked input turns the sensor off
// and ends the call unless the prediction window took the input.
bool AdventureScene::HandleInput(AdventureSceneView& view)
{
    if (IsPaused())
        return true;
    m_bPredictionTookInput = m_PredictionWindow.HandleInput();
    if (IsInputLocked()) {
        m_SensorHull.SetCollidable(false);
        if (!m_bPredictionTookInput)
            return true;
    }
    // The base scene gets the input before anything specific to the adventure; if it answers true
    // the call ends.
    if (hvfw::WorldScene::HandleInput(view))
        return true;
    if (IsQuestInputLocked() && !m_bPredictionTookInput)
        return true;
    GameSceneManager* scenes = Current::Scenes();
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    // A hint comes either from controller 0's hint bit or from the scene manager's on-screen Hint
    // button.
    bool const hint = (pad != nullptr && pad->GetTriggeredButtons(kInputHintBit) != 0) ||
                      (scenes != nullptr && scenes->GetHintButtonTouched());
    if (pad != nullptr && pad->GetTriggeredButtons(kInputPadBits) != 0 && !IsAnyQuestBusy() && !hint && scenes != nullptr)
        scenes->PlayStylusInputReminderIfNecessary();
    // While the prediction window has the input, the world sees only a release, which lets go of a
    // held character and turns the sensor off. A hint here plays the prediction hint sound, and it
    // is logged and counted only when OnHintPressed accepts it.
    if (m_bPredictionTookInput) {
        hv::Screen const* screen = view.GetScreen();
        if (m_SensorHull.m_bCollidable && screen != nullptr && !screen->m_TouchStates.empty() &&
            screen->m_TouchStates.front().m_bReleased != 0) {
            if (AdventureCharacter* released = m_pTouchHeld) {
                m_pTouchHeld = nullptr;
                m_QuestManager.OnRelease(*released, screen->m_TouchStates.front().m_vCurrent);
            }
            m_SensorHull.SetCollidable(false);
        }
        if (!hint)
            return false;
        PlayPredictionHintSound();
        if (scenes != nullptr)
            scenes->TriggerHintButton();
        if (m_PredictionWindow.OnHintPressed()) {
            if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance)
                logger->LogHint(m_PredictionWindow.GetQuestionLoggingId(), "");
            m_QuestManager.IncrementHintPressCount();
        }
        return true;
    }
    // Outside the prediction window, a hint cancels the walk target before the quest manager
    // answers it.
    if (hint) {
        SetWalkTarget(nullptr, kNoId);
        if (scenes != nullptr)
            scenes->TriggerHintButton();
        m_QuestManager.OnPressedHintButton();
        return true;
    }
    // Heroine input runs one call late: the touch flags saved at the end of the previous call are
    // replayed here. SensorCollisionCallback may dequeue them first, when that touch landed on an
    // interactive character.
    if (m_bTamsraInputQueued) {
        m_Heroine.HandleInput(m_abLastTouch[0], m_abLastTouch[1], m_abLastTouch[2]);
        m_bTamsraInputQueued = false;
    }
    // The counters get the touch before the satchel, and the satchel before the world. Whichever
    // takes it ends the call with false.
    bool consumed = AdventureSceneFunctor::HandleRuneStoneCounterHUDInput(GetRuneCounter(), m_IdleSequencer);
    // The wisp hunt's counter, while the hunt is on, answers in the rune counter's place.
    if (IsWispHuntOn(m_QuestManager))
        OfferWispCounterPress(m_QuestManager.GetAdventureQuest(eQuestWispHunt), *this, consumed);
    if (consumed)
        return false;
    if (m_Satchel.HandleInput())
        return false;
    // The sensor is moved before the touch flags are saved, so the physics step can find what the
    // touch lands on.
    UpdateSensorPosition();
    hv::Screen const* screen = view.GetScreen();
    bool pressed = false;
    if (screen != nullptr && !screen->m_TouchStates.empty()) {
        hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
        pressed = touch.m_bPressed != 0;
        m_abLastTouch[0] = pressed;
        m_abLastTouch[1] = touch.m_bDown != 0;
        m_abLastTouch[2] = touch.m_bReleased != 0;
    } else {
        m_abLastTouch[0] = m_abLastTouch[1] = m_abLastTouch[2] = false;
    }
    // A fresh press in the world closes the satchel, unless it is already hidden or already
    // closing.
    if (pressed) {
        uint32_t const state = m_Satchel.GetState();
        if (state != AbstractAdventureInventory::kHidden && state != AbstractAdventureInventory::kVisibleToHidden)
            m_Satchel.SwitchToState(AbstractAdventureInventory::kVisibleToHidden);
    }
    QueueTamsraHandleInput();
    return false;
}

// Puts the sensor particle under the first touch, in world space with z at zero, and makes it
// collidable. With no press, hold or release it turns the sensor off and returns false.
bool AdventureScene::UpdateSensorPosition()
{
    hv::Screen const* screen = m_View.GetScreen();
    if (screen == nullptr || screen->m_TouchStates.empty()) {
        m_SensorHull.SetCollidable(false);
        return false;
    }
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    if (touch.m_bPressed == 0 && touch.m_bDown == 0 && touch.m_bReleased == 0) {
        m_SensorHull.SetCollidable(false);
        return false;
    }
    hv::Vector3 const world = ScreenToWorld(hv::Vector3(touch.m_vCurrent.x, touch.m_vCurrent.y, hv::Fixed()));
    hv::Vector3 const target(world.x, world.y, hv::Fixed());
    if (target != m_SensorParticle.m_vPosition) {
        // Moved without velocity.
        m_SensorParticle.m_bMoved = true;
        // The old position shifts by the same delta as the position, so the gap between them stays
        // the same. Example: position (10,10) with old (10,10), moved to (30,5), leaves old at
        // (30,5), still zero apart.
        m_SensorParticle.m_vOldPosition = m_SensorParticle.m_vOldPosition + (target - m_SensorParticle.m_vPosition);
        m_SensorParticle.m_vPosition = target;
    }
    if (!m_SensorHull.m_bCollidable)
        m_SensorHull.m_bDirty = true;
    m_SensorHull.SetCollidable(true);
    // A release reports the held character's release to the quest manager, then switches the
    // sensor off again just after it was made collidable.
    if (touch.m_bReleased != 0) {
        if (AdventureCharacter* released = m_pTouchHeld) {
            m_pTouchHeld = nullptr;
            m_QuestManager.OnRelease(*released, touch.m_vCurrent);
        }
        m_SensorHull.SetCollidable(false);
    }
    return true;
}

// Ignored during a scene transition or while the prediction window has the input. On a press or
// hold, each character is answered once until UpdatePhysics clears m_vSensorTouched. A touch that
// is neither skips that check and goes on to the deletion check.
void AdventureScene::SensorCollisionCallback(hv::CollisionInfo const& info)
{
    if (m_bTransitionUnderway || m_bPredictionTookInput)
        return;
    hv::RTTIBase* owner = info.m_pFirstHull != nullptr ? info.m_pFirstHull->m_pOwner : nullptr;
    // Only characters answer a touch; any other owner is passed over.
    AdventureCharacter* character = hv::dynamic_downcast<AdventureCharacter>(owner);
    hv::Screen const* screen = m_View.GetScreen();
    if (character == nullptr || screen == nullptr || screen->m_TouchStates.empty())
        return;
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    bool const pressed = touch.m_bPressed != 0;
    bool const held = touch.m_bDown != 0;
    if (pressed || held) {
        if (std::find(m_vSensorTouched.begin(), m_vSensorTouched.end(), character) != m_vSensorTouched.end())
            return;
        m_vSensorTouched.push_back(character);
    }
    // A press or hold on an interactive character cancels the heroine's queued input, so she does
    // not walk toward the character that was touched.
    if ((pressed || held) && m_bTamsraInputQueued && character->IsInteractionEnabled())
        DequeueTamsraHandleInput();
    if (character->IsInteractionEnabled()) {
        hv::Vector2 const at(m_SensorParticle.m_vPosition.x, m_SensorParticle.m_vPosition.y);
        // Press and hold are checked separately, so a frame with both flags sends OnTouch and then
        // OnHeld. Either one makes the character the one a later release is reported for.
        if (pressed) {
            m_pTouchHeld = character;
            m_QuestManager.OnTouch(*character, at);
        }
        if (held) {
            m_pTouchHeld = character;
            m_QuestManager.OnHeld(*character, at);
        }
    }
    // A character queued for deletion is not kept as the held one, so no release is sent to it.
    if (m_pTouchHeld != nullptr && m_pTouchHeld->IsQueuedDeletion())
        m_pTouchHeld = nullptr;
}

void AdventureScene::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info)
{
    m_QuestManager.OnWalkerCollision(other, info);
}

void AdventureScene::OnMultiTap(AdventureCharacter& c)
{
    m_QuestManager.OnMultiTap(c);
}

void AdventureScene::OnMultiTapFail(AdventureCharacter& c, int taps)
{
    m_QuestManager.OnMultiTapFail(c, taps);
}

void AdventureScene::OnInteractableRubbed(AdventureCharacter& c)
{
    m_QuestManager.OnInteractableRubbed(c);
}

void AdventureScene::OnInteractableRubFail(AdventureCharacter& c)
{
    m_QuestManager.OnInteractableRubFail(c);
}

void AdventureScene::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    m_QuestManager.OnItemPickedUp(item, word);
}

void AdventureScene::OnItemSlotClicked(unsigned short, hv::Vector2, uint32_t) {}

void AdventureScene::OnItemAddedToInventory(AdventureInventoryItem&, unsigned short, uint32_t) {}

void AdventureScene::OnJournalClicked() {}

// Tries every interactable agent, current arena first and then global, whose logical rig extents
// hold the point. Returns true if any did, even when the item was already gone; onInvisible is set
// when any of them has a hidden tile animation.
bool AdventureScene::DropOnInteractables(AdventureInventoryItem& item, hv::Vector2 const& point, bool& onInvisible)
{
    onInvisible = false;
    // A copy: a quest's answer may change the arenas' lists.
    std::vector<hv::Agent*> candidates;
    if (m_pCurrentArena != nullptr)
        candidates = m_pCurrentArena->GetAgents();
    if (hvfw::Arena* global = GetGlobalArena())
        candidates.insert(candidates.end(), global->GetAgents().begin(), global->GetAgents().end());
    bool handled = false;
    // Every interactable under the point is tried, not only the first.
    for (hv::Agent* agent : candidates) {
        AdventureInteractable* target = hv::dynamic_downcast<AdventureInteractable>(static_cast<hv::RTTIBase*>(agent));
        if (target == nullptr || !target->IsWithinLogicalRigExtents(point))
            continue;
        hv::TileAnimation* anim = target->GetTileAnimation();
        if (anim != nullptr && !anim->m_bVisible)
            onInvisible = true;
        handled = true;
        // An earlier one's quest took the item: nothing more for this one.
        if (m_Satchel.Find(&item) == m_Satchel.GetListSize())
            continue;
        hv::AutomationPrintf("Item %s dropped on AdventureCharacter %s\n", item.GetName().c_str(),
                             target->GetTypeInfo()->m_pName);
        m_QuestManager.DroppedItemOnCharacter(item, *target);
    }
    return handled;
}

// Resets the global quest's CASFX flag first, so the pop-back check at the end sees only this
// drop. The item falls to the floor when no interactable took it or one under the point was
// hidden, provided the item is still in the satchel.
void AdventureScene::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t)
{
    hv::AutomationPrintf("Dropped item: %s\n", item.GetName().c_str());
    hv::Vector3 const world = ScreenToWorld(hv::Vector3(at.x, at.y, hv::Fixed()));
    hv::Vector2 const point(world.x, world.y);
    hv::AutomationPrintf("Found this item in the inventory at position %u",
                         static_cast<unsigned>(m_Satchel.Find(&item)));
    AdventureQuest* base = m_QuestManager.GetGlobalQuest();
    if (base != nullptr)
        base->ResetFlagForItemCASFX();
    bool onInvisible = false;
    bool const handled = DropOnInteractables(item, point, onInvisible);
    if ((!handled || onInvisible) && m_Satchel.Find(&item) != m_Satchel.GetListSize())
        m_QuestManager.DroppedItemOnFloor(item, point);
    // No quest answered: the snap-back sound; the satchel puts the item back itself.
    if (base != nullptr && !base->PlayedItemCASFX())
        base->PlayItemPopBackSFX();
}

} // namespace game
