/*
 * Runs a wisp's life as four states on its own state machine. Idle loops the type's idle sequence,
 * Vanishing plays the vanish sequence once with a one-shot sound, Invisible hides the wisp and
 * turns off its collision, and Appearing fades it in before going back to Idle. Each frame Update
 * steps the machine, then the character, then decides whether to switch. An armed sensor wisp
 * reacts to the heroine's overlap and to a touch on its hotspot. Any other wisp vanishes when the
 * heroine walks through it and, while invisible, comes back once the hunt has called it. Sounds
 * used by every wisp sit in one static map, which is freed when the last live wisp goes.
 */
#include "src/common/activity/adventure/interactables/Wisp.h"

#include <map>
#include <memory>

#include "engine/animation/TileAnimation.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/RectangleHull.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/TweenTileAnimAlphaSeqItem.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/WispHuntState.h"

namespace game {

HV_DEFINE_RTTI(game::Wisp, "Wisp", game::AdventureInteractable)
HV_DEFINE_RTTI(game::WispState, "WispState", hv::StateBase)
HV_DEFINE_RTTI(game::WispIdleState, "WispIdleState", game::WispState)
HV_DEFINE_RTTI(game::WispVanishingState, "WispVanishingState", game::WispState)
HV_DEFINE_RTTI(game::WispInvisibleState, "WispInvisibleState", game::WispState)
HV_DEFINE_RTTI(game::WispAppearingState, "WispAppearingState", game::WispState)

char const* const WispSfx::AppearingSfx = "SFX_WispsAppear";
char const* const WispSfx::VanishingSfx = "SFX_WispRub";

namespace {

// The collider of non-sensor wisps, and the rectangle a touch must land in for the stylus sound.
constexpr uint32_t kWispHotspot = hv::HashString("Hotspot0");
// An extra collision pool that each wisp's hull joins, beside the character's own pools.
constexpr uint32_t kWispLogicalPool = hv::HashString("InteractableLogical");

// The sounds all wisps share, and how many wisps there are.
struct WispShared {
    // Keyed by sound name, so each name is loaded once however many wisps ask for it.
    std::map<std::string, std::unique_ptr<hv::StreamingSound>> sounds;
    int wisps = 0;
};

WispShared& Shared()
{
    // This is a function-local static, built on the first call, so no wisp depends on static
    // initialisation order.
    static WispShared shared;
    return shared;
}

// The rectangle of the character's current collider in its current sequence; a default Rectangle
// when the character has no animation.
hv::Rectangle WispRect(hv::Character& c)
{
    hv::TileAnimation* anim = c.GetTileAnimation();
    if (anim == nullptr)
        return hv::Rectangle();
    return anim->GetRect(c.GetCollider(), -1, hv::TileAnimation::CurrentSequence);
}

bool WispRectsOverlap(hv::Rectangle const& a, hv::Rectangle const& b)
{
    // The edges are inclusive, so rectangles that only touch count as overlapping; for example
    // a.right == b.left is enough.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void PlayWispCopy(std::string const& name)
{
    // Builds a StreamingSound for the name on each call instead of taking one from the shared map.
    // Does nothing when there is no sound manager.
    if (hv::SoundManager::sm_pInstance == nullptr)
        return;
    hv::StreamingSound sound(name, true);
    hv::SoundManager::sm_pInstance->Play(&sound, Wisp::kSoundCategory, true);
}

} // namespace

hv::StreamingSound& Wisp::SharedSound(char const* name)
{
    // For a name not seen before, operator[] inserts an empty pointer, which the next line fills.
    // Later calls with the same name return the same sound.
    std::unique_ptr<hv::StreamingSound>& sound = Shared().sounds[name];
    if (!sound)
        sound.reset(new hv::StreamingSound(name, true));
    return *sound;
}

// The type defaults to 1 and nothing is armed, so without any action keys the wisp plays the
// "Wisp1" sequences and is a plain walk-through wisp.
Wisp::Wisp(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_uType(1), m_bForQuest(0), m_uSensorAxis(0), m_bHasSensor(0), m_bSensorArmed(0),
      m_bIndexReported(0), m_sVanishSound(WispSfx::VanishingSfx), m_sCollectSound("SFX_WispCollect"),
      m_sStylusSound("SFX_WispThrough"), m_sWalkThroughSound("SFX_WispThrough")
{
    ++Shared().wisps;
    // The four states are created with new and left to the machine, which is flagged to delete
    // them. The machine starts in Idle.
    m_StateMachine.m_bDeleteStates = true;
    m_StateMachine.AddState(new WispIdleState(*this));
    m_StateMachine.AddState(new WispInvisibleState(*this));
    m_StateMachine.AddState(new WispVanishingState(*this));
    m_StateMachine.AddState(new WispAppearingState(*this));
    m_StateMachine.InitStateMachine(kIdle);
}

Wisp::~Wisp()
{
    // Out of the engines while the overrides still run: the hull leaves its pool.
    Enable(false);
    // When the count of live wisps drops to zero, the shared sounds are freed; SharedSound
    // rebuilds them on demand for the next wisp.
    if (--Shared().wisps == 0)
        Shared().sounds.clear();
}

uint32_t Wisp::SequenceHash(char const* suffix) const
{
    // For example, type 2 with "_idle" hashes "Wisp2_idle", so each type needs its own set of
    // sequences.
    return hv::HashString(("Wisp" + std::to_string(m_uType) + suffix).c_str());
}

void Wisp::Init()
{
    // The interactable's hotspot rig is not built: the wisp's own rectangle stands for it.
    AdventureCharacter::Init();
    hv::TileAnimation* body = GetTileAnimation();
    if (body != nullptr)
        body->SetVisible(true);
    SetCollidable(!HasSensor());
    if (body != nullptr) {
        body->SetLoop(true);
        body->Play(SequenceHash("_idle"), 0);
    }
    // Init reads the sensor flag and axis, so it picks an axis collider only if the sensor key was
    // handled before Init runs. Axis 1 selects "AxisY"; any other value, including 0, selects
    // "AxisX".
    if (HasSensor()) {
        SetCollider(hv::HashString(m_uSensorAxis == 1 ? "AxisY" : "AxisX"));
        SetCollidable(false);
    } else {
        SetCollider(kWispHotspot);
    }
    GetParticle().m_bFixed = true;
}

bool Wisp::HandleAction(uint32_t key, uint32_t value)
{
    switch (key) {
    case kKeyType:
        m_uType = value;
        return true;
    case kKeyQuest:
        // Any non-zero value counts as a quest wisp.
        m_bForQuest = value != 0 ? 1 : 0;
        return true;
    case kKeySensor:
        // A sensor key both marks the wisp as a sensor and arms it. Only the collect overlap in
        // Update disarms it, and HasSensor stays true after that.
        m_uSensorAxis = value;
        m_bHasSensor = 1;
        m_bSensorArmed = 1;
        return true;
    default:
        return AdventureInteractable::HandleAction(key, value);
    }
}

void Wisp::AddToPhysicsEngine()
{
    AdventureCharacter::AddToPhysicsEngine();
    AdventureScene* scene = GetAdventureScene();
    hv::CollisionPool* pool = scene != nullptr ? scene->GetCollisionPoolMap().GetPool(kWispLogicalPool) : nullptr;
    // The Contains test keeps a repeated call from adding the hull to the logical pool twice. The
    // base class is added first and removed last, mirroring the order.
    if (pool != nullptr && GetCollisionHull() != nullptr && !pool->Contains(GetCollisionHull()))
        pool->addHull(GetCollisionHull());
}

void Wisp::RemoveFromPhysicsEngine()
{
    AdventureScene* scene = GetAdventureScene();
    hv::CollisionPool* pool = scene != nullptr ? scene->GetCollisionPoolMap().GetPool(kWispLogicalPool) : nullptr;
    if (pool != nullptr && GetCollisionHull() != nullptr && pool->Contains(GetCollisionHull()))
        pool->removeHull(GetCollisionHull());
    AdventureCharacter::RemoveFromPhysicsEngine();
}

bool Wisp::IsWithinLogicalRigExtents(hv::Vector2 const& point)
{
    hv::Rectangle const r = WispRect(*this);
    // Uses the same inclusive edges and rectangle as the heroine overlap test.
    return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
}

uint32_t Wisp::GetState() const
{
    hv::StateBase* state = m_StateMachine.GetCurrentState();
    // Gives 0 when the machine has no current state.
    return state != nullptr ? state->GetId() : 0;
}

void Wisp::SetState(uint32_t id)
{
    m_StateMachine.SwitchToState(id);
}

void Wisp::MakeAppear()
{
    uint32_t const state = GetState();
    // Already idle or fading in: the call does nothing, so the appear sound and fade are not
    // restarted.
    if (state != kIdle && state != kAppearing)
        SetState(kAppearing);
}

void Wisp::MakeVanish()
{
    uint32_t const state = GetState();
    // Already gone or going: the call does nothing, so the vanish sound plays once per vanish.
    if (state != kInvisible && state != kVanishing)
        SetState(kVanishing);
}

bool Wisp::IsHuntWisp()
{
    // The index is cast to signed, so only 0 to kHuntWisps - 1 pass. Index 25, for example,
    // returns false and logs a single time for this wisp.
    int32_t const index = static_cast<int32_t>(GetIndex());
    if (index >= 0 && index < kHuntWisps)
        return true;
    if (m_bIndexReported == 0) {
        m_bIndexReported = 1;
        hv::AutomationPrintf("Wisp: index %d is not one of the hunt's %d wisps; it never comes back on its own\n",
                             static_cast<int>(index), kHuntWisps);
    }
    return false;
}

bool Wisp::OverlapsHeroine()
{
    AdventureWalker* heroine = GetWalker();
    if (heroine == nullptr)
        return false;
    return WispRectsOverlap(WispRect(*this), WispRect(*heroine));
}

void Wisp::Update(uint32_t dt)
{
    // The states step before the character and before this frame's switch decisions, so a switch
    // made below is first seen by the states on the next frame.
    m_StateMachine.Update(dt);
    AdventureCharacter::Update(dt);
    AdventureScene* scene = GetAdventureScene();
    if (scene == nullptr)
        return;
    // An armed sensor wisp never reaches the walk-through or hunt logic below, because every path
    // in this branch returns.
    if (IsSensorArmed()) {
        if (GetState() == kInvisible)
            return;
        if (OverlapsHeroine()) {
            // The collect sound replaces the vanish sound for this one vanish.
            m_sVanishSound = m_sCollectSound;
            MakeVanish();
            // The sensor is disarmed only if the state actually changed, so a refused switch
            // leaves it armed to try again.
            if (GetState() == kVanishing || GetState() == kInvisible)
                m_bSensorArmed = 0;
            return;
        }
        hv::Screen const* screen = hv::ScreenManager::Get();
        // Only the first touch is read, and touches are ignored while the scene has input locked.
        if (screen == nullptr || screen->m_TouchStates.empty() || scene->IsInputLocked())
            return;
        hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
        if (touch.m_bPressed == 0)
            return;
        hv::Vector3 const world = scene->ScreenToWorld(hv::Vector3(touch.m_vCurrent.x, touch.m_vCurrent.y, hv::Fixed()));
        hv::TileAnimation* body = GetTileAnimation();
        if (body == nullptr)
            return;
        hv::Rectangle const r = body->GetRect(kWispHotspot, -1, hv::TileAnimation::CurrentSequence);
        // The touch position is tested against the hotspot rectangle in world space, after
        // converting it from screen space.
        if (r.left <= world.x && world.x <= r.right && r.top <= world.y && world.y <= r.bottom) {
            hv::StreamingSound& stylus = SharedSound(m_sStylusSound.c_str());
            // Started only when not already playing, so a stylus held on the wisp does not restart
            // the sound every frame.
            if (!stylus.IsPlaying() && hv::SoundManager::sm_pInstance != nullptr)
                hv::SoundManager::sm_pInstance->Play(&stylus, kSoundCategory, false);
        }
        return;
    }
    AdventureWalker* heroine = GetWalker();
    // Wisps without sensors do nothing until the heroine has a hull with a particle.
    if (heroine == nullptr || heroine->GetCollisionHull() == nullptr || heroine->GetCollisionHull()->m_pParticle == nullptr)
        return;
    if (GetState() == kInvisible) {
        // The hunt's wisps come back once the witch has called them, until each is collected.
        AdventureQuestManager const& quests = scene->GetQuestManager();
        // Nothing comes back before the witch's call. After it, only an uncollected hunt wisp that
        // is clear of the heroine reappears, because appearing on top of her would trigger a
        // vanish on the next frame.
        if (!AreHuntWispsCalled(quests))
            return;
        if (IsHuntWisp() && !IsHuntWispCollected(quests, static_cast<int32_t>(GetIndex())) && !OverlapsHeroine())
            MakeAppear();
        return;
    }
    // Idle, appearing or vanishing wisps vanish on contact. The walk-through sound is chosen here,
    // and MakeVanish ignores the call when the wisp is already vanishing.
    if (OverlapsHeroine()) {
        m_sVanishSound = m_sWalkThroughSound;
        MakeVanish();
    }
}

// ---- states

WispState::WispState(Wisp& wisp, uint32_t id) : hv::StateBase(wisp, id) {}

WispState::~WispState() = default;

void WispState::OnEnter() {}

void WispState::OnExit() {}

void WispState::OnUpdate(uint32_t) {}

WispIdleState::WispIdleState(Wisp& wisp) : WispState(wisp, Wisp::kIdle)
{
    // Each state registers a single transition, which closes the cycle Idle, Vanishing, Invisible,
    // Appearing, Idle.
    AddTransition(Wisp::kVanishing);
}

void WispIdleState::OnEnter()
{
    Wisp* wisp = GetWisp();
    if (wisp == nullptr)
        return;
    hv::TileAnimation* body = wisp->GetTileAnimation();
    if (body != nullptr)
        body->SetVisible(true);
    // Sensor wisps stay non-collidable even when visible.
    wisp->SetCollidable(!wisp->HasSensor());
    if (body != nullptr) {
        body->SetLoop(true);
        body->Play(wisp->SequenceHash("_idle"), 0);
    }
}

WispVanishingState::WispVanishingState(Wisp& wisp) : WispState(wisp, Wisp::kVanishing)
{
    AddTransition(Wisp::kInvisible);
}

void WispVanishingState::OnEnter()
{
    Wisp* wisp = GetWisp();
    if (wisp == nullptr)
        return;
    // Plays whichever sound Update chose, then restores the default rub sound so the choice lasts
    // only for this vanish.
    PlayWispCopy(wisp->GetVanishSound());
    wisp->SetVanishSound(WispSfx::VanishingSfx);
    if (hv::TileAnimation* body = wisp->GetTileAnimation()) {
        body->SetLoop(false);
        body->Play(wisp->SequenceHash("_vanish"), 0);
    }
}

void WispVanishingState::OnUpdate(uint32_t)
{
    Wisp* wisp = GetWisp();
    if (wisp == nullptr)
        return;
    hv::TileAnimation* body = wisp->GetTileAnimation();
    // With no animation there is nothing to wait for, so the wisp goes invisible on the first
    // update.
    if (body == nullptr || body->IsAnimEnded())
        wisp->SetState(Wisp::kInvisible);
}

WispInvisibleState::WispInvisibleState(Wisp& wisp) : WispState(wisp, Wisp::kInvisible)
{
    AddTransition(Wisp::kAppearing);
}

void WispInvisibleState::OnEnter()
{
    Wisp* wisp = GetWisp();
    if (wisp == nullptr)
        return;
    hv::TileAnimation* body = wisp->GetTileAnimation();
    if (body != nullptr)
        body->SetVisible(false);
    wisp->SetCollidable(false);
    if (body != nullptr) {
        body->SetLoop(false);
        // The idle sequence is kept, without looping, so the current sequence that WispRect and
        // the overlap test read is still defined while the wisp is hidden.
        body->Play(wisp->SequenceHash("_idle"), 0);
    }
}

WispAppearingState::WispAppearingState(Wisp& wisp) : WispState(wisp, Wisp::kAppearing)
{
    AddTransition(Wisp::kIdle);
}

WispAppearingState::~WispAppearingState()
{
    m_Sequencer.Empty();
}

void WispAppearingState::OnEnter()
{
    Wisp* wisp = GetWisp();
    if (wisp == nullptr)
        return;
    hv::StreamingSound& appear = Wisp::SharedSound(WispSfx::AppearingSfx);
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Play(&appear, Wisp::kSoundCategory, false);
    hv::TileAnimation* body = wisp->GetTileAnimation();
    if (body != nullptr) {
        body->SetLoop(true);
        // The alpha is zeroed before the wisp is made visible, so it never shows at full opacity
        // before the fade starts.
        body->SetAlpha(hv::Fixed(0));
        body->SetVisible(true);
    }
    wisp->SetCollidable(!wisp->HasSensor());
    if (body != nullptr)
        body->Play(wisp->SequenceHash("_idle"), 0);
    // Fades the alpha from 0 to 1 over kFadeMs, which is 3000 ms.
    m_Sequencer.AppendItem(new hvfw::TweenTileAnimAlphaSeqItem(body, hv::Fixed(0), hv::Fixed(1),
                                                               hv::Fixed(static_cast<int>(Wisp::kFadeMs))));
}

void WispAppearingState::OnUpdate(uint32_t dt)
{
    m_Sequencer.Update(dt);
    // The fade item leaves the sequencer once it finishes, and that empties the sequencer and
    // hands the wisp back to Idle.
    if (m_Sequencer.IsEmpty()) {
        if (Wisp* wisp = GetWisp())
            wisp->SetState(Wisp::kIdle);
    }
}


} // namespace game
