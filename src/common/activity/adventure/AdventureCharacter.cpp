/*
 * A touchable adventure object built on hv::Character. Touches arrive as OnTouch, OnHeld and
 * OnRelease and feed two accumulators: one counts taps, the other counts rub progress in a mode
 * and against a threshold read from settings at construction; results go to the AdventureScene.
 * Init creates the sparkle indicator once and registers it with the animation engine, Update moves
 * it each frame, and the destructor unregisters it. SetPosition derives depth from height, and
 * GoWalkTo and PickUp steer the scene's walker toward the object.
 */
#include "src/common/activity/adventure/AdventureCharacter.h"

#include <cstdio>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/Rig.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::AdventureCharacter, "AdventureCharacter", hv::Character)

namespace game {

// Out-of-class definitions of the static constexpr arrays, needed before C++17 wherever they are
// odr-used, as when bound to m_sTouchSound or passed by pointer.
constexpr char AdventureCharacter::kDefaultTouchSound[];
constexpr char AdventureCharacter::kTakePoseFile[];

namespace {

constexpr uint32_t kCharIdle = hv::HashString("Idle");
constexpr uint32_t kCharIndicatorPt = hv::HashString("ItemIndicatorPt");
constexpr uint32_t kCharRubPt = hv::HashString("RubPt");
constexpr uint32_t kCharTakeFallback = hv::HashString("TakeMid0");
// Window lengths in milliseconds for the rub and tap accumulators built in the constructor.
const uint32_t kCharRubWindowMs = 2000;
const uint32_t kCharTapWindowMs = 1000;
// The sparkle is drawn just in front of its character.
const hv::Fixed kCharIndicatorLift = hv::Fixed::FromRaw(6553);
// Elasticity given to each box hull made by AddRectsToRig.
const hv::Fixed kCharRigElasticity = hv::Fixed::FromRaw(19660);

// A named point of the sequence now playing; callers treat (0, 0) as the point being absent.
hv::Vector3 AdvCharPoint(hv::TileAnimation const& anim, uint32_t name)
{
    return anim.GetPoint(name, -1, hv::TileAnimation::CurrentSequence);
}

} // namespace

// All-ones rub mode and threshold mark them as unset; OnHeld counts nothing unless the mode is 0
// or 1.
AdventureCharacter::AdventureCharacter(hv::ContextPool& pool, hv::TileAnimData* data)
    : hv::Character(pool, data), m_vCurrentTouch(), m_vPreviousTouch(), m_bTouching(0), m_uTimeHeld(0),
      m_RubAccumulator(kCharRubWindowMs), m_bRubCompleted(0), m_uRubEnabled(0), m_bQueuedDeletion(0),
      m_TapAccumulator(kCharTapWindowMs), m_uRequiredTaps(0), m_bMultiTapSoundDisabled(0), m_uBitIdx(0), m_pIndicator(),
      m_bHighlightingDisabled(0), m_bInteractionEnabled(1), m_sTouchSound(kDefaultTouchSound), m_bRubSound(0),
      m_uRubMode(0xFFFFFFFFu), m_uRubThreshold(0xFFFFFFFFu), m_UtilitySequencer()
{
    if (hv::TileAnimation* body = GetTileAnimation()) {
        // The sequence already playing takes the anchor too, not only the next one.
        body->SetAnchorHash(anim::kOrigin);
        body->SetAnchor(anim::kOrigin);
        body->SetAnchorEnabled(true);
        body->SetLoop(true);
    }
    // Read once: a change reaches the characters made afterwards. Both settings off
    // leave the mode unset, and no rub ever completes.
    hv::Settings const* settings = hv::Settings::s_pSettings;
    if (settings != nullptr) {
        // Axis mode wins when both settings are on. Its threshold is a count of counting steps; in
        // distance mode the threshold is whole units moved.
        if (settings->GetBoolValue("Use Axis To Determine Rub")) {
            m_uRubMode = 0;
            m_uRubThreshold = settings->GetU32Value("Axis Crosses For Rub Event");
        } else if (settings->GetBoolValue("Use Distance To Determine Rub")) {
            m_uRubMode = 1;
            m_uRubThreshold = settings->GetU32Value("Pixels for rub event");
        }
    }
}

// The engine was given the raw pointer in Init, so the indicator leaves the engine before the
// unique_ptr frees it.
AdventureCharacter::~AdventureCharacter()
{
    if (m_pIndicator != nullptr) {
        if (hv::AnimationEngine* engine = GetIndicatorEngine())
            engine->RemoveAnimation(m_pIndicator.get());
        m_pIndicator.reset();
    }
    m_UtilitySequencer.Empty();
}

hv::AnimationEngine* AdventureCharacter::GetIndicatorEngine() const
{
    hv::AnimationContext const* context = GetContextPool().m_pAnimationContext;
    return context != nullptr ? context->m_pAnimationEngine : nullptr;
}

AdventureScene* AdventureCharacter::GetAdventureScene() const
{
    // Null when the pool's scene is not an AdventureScene; each caller checks for that.
    return hv::dynamic_downcast<AdventureScene>(GetContextPool().m_pScene);
}

AdventureWalker* AdventureCharacter::GetWalker() const
{
    AdventureScene* scene = GetAdventureScene();
    return scene != nullptr ? &scene->GetWalker() : nullptr;
}

// The base Init runs first. The indicator is made only once, and only when the scene supplies
// indicator data; it starts hidden and loops its idle sequence. A disable requested before Init
// through DelayedDisableHighlighting takes effect on the new indicator here.
void AdventureCharacter::Init()
{
    hv::Character::Init();
    if (m_pIndicator == nullptr) {
        AdventureScene* scene = GetAdventureScene();
        hv::TileAnimData* data = scene != nullptr ? scene->GetItemIndicatorData() : nullptr;
        if (data != nullptr) {
            m_pIndicator.reset(new hv::TileAnimation(data));
            m_pIndicator->SetVisible(false);
            m_pIndicator->SetAnchorHash(anim::kOrigin);
            m_pIndicator->SetAnchorEnabled(true);
            m_pIndicator->Play(kCharIdle, 0);
            m_pIndicator->SetLoop(true);
            if (hv::AnimationEngine* engine = GetIndicatorEngine())
                engine->AddAnimation(m_pIndicator.get());
        }
    }
    if (m_bHighlightingDisabled != 0)
        DisableHighlighting();
}

// Tap failure is judged before the tap accumulator's own Update advances it. With taps 3 and two
// taps so far in a closing window, the scene gets OnMultiTapFail with 2; with no tap at all,
// nothing is reported.
void AdventureCharacter::Update(uint32_t dt)
{
    m_UtilitySequencer.Update(dt);
    // A multi-tap short of its count fails in the frame its window would close.
    if (m_uRequiredTaps != 0 && m_TapAccumulator.WillOverflow(dt) &&
        !m_TapAccumulator.HasAtLeastnTouches(m_uRequiredTaps) && m_TapAccumulator.HasAtLeastnTouches(1)) {
        if (AdventureScene* scene = GetAdventureScene())
            scene->OnMultiTapFail(*this, static_cast<int>(m_TapAccumulator.GetTouches()));
    }
    m_TapAccumulator.Update(dt);
    m_RubAccumulator.Update(dt);
    if (m_bTouching != 0)
        m_uTimeHeld += dt;
    hv::TileAnimation* body = GetTileAnimation();
    // The indicator sits at IndicatorPoint with a depth just below the character's. It is hidden
    // when the body is, but Update itself never shows it again.
    if (m_pIndicator != nullptr && body != nullptr) {
        hv::Vector2 const p = IndicatorPoint(*body);
        m_pIndicator->SetPosition(hv::Vector3(p.x, p.y, GetDepth() - kCharIndicatorLift));
        if (!body->m_bVisible)
            m_pIndicator->SetVisible(false);
    }
}

hv::Vector2 AdventureCharacter::IndicatorPoint(hv::TileAnimation const& body)
{
    hv::Vector3 const p = AdvCharPoint(body, kCharIndicatorPt);
    // An authored point exactly at (0, 0) is taken as missing and falls back to the rectangle's
    // centre.
    if (p.x != hv::Fixed() || p.y != hv::Fixed())
        return hv::Vector2(p.x, p.y);
    hv::Rectangle const r = body.GetRect(kBoundsSeries, -1, hv::TileAnimation::CurrentSequence);
    return r.GetCenter();
}

// Keys handled here return true without reaching the base, except sparkle, which also goes on;
// style is accepted and ignored. defaultSfx 0 clears the touch sound, so PlayTouchPositive stays
// silent; any other value keeps the current name.
bool AdventureCharacter::HandleAction(uint32_t key, uint32_t value)
{
    hv::TileAnimation* body = GetTileAnimation();
    switch (key) {
    case kKeyName:
        if (body != nullptr)
            body->Play(value, 0);
        return true;
    case kKeyFlip:
        if (body != nullptr)
            body->SetHFlip(value != 0);
        return true;
    case kKeyStyle:
        return true;
    case kKeyTaps:
        m_uRequiredTaps = value;
        return true;
    case kKeyRub:
        m_uRubEnabled = value;
        return true;
    case kKeyLoop:
        if (body != nullptr)
            body->SetLoop(value != 0);
        return true;
    case kKeyBit:
        m_uBitIdx = value;
        return true;
    case kKeyDefaultSfx:
        if (value == 0)
            m_sTouchSound.clear();
        return true;
    case kKeySparkle:
        if (value == 0)
            DelayedDisableHighlighting();
        return hv::Character::HandleAction(key, value);
    default:
        return hv::Character::HandleAction(key, value);
    }
}

hv::Fixed AdventureCharacter::DepthFromHeight(hv::Fixed y, int32_t height)
{
    if (height == 0)
        return hv::Fixed(500);
    // With height 100 and y 50, the ratio is 0.5 and the depth is 10 + 245 = 255.
    hv::Fixed const ratio = y / hv::Fixed(height);
    return hv::Fixed(10) + hv::Fixed(490) * (hv::Fixed(1) - ratio);
}

// The z of the argument is ignored: depth comes from y, or stays as it was when there is no
// adventure scene.
void AdventureCharacter::SetPosition(hv::Vector3 const& position)
{
    hv::Fixed depth = GetDepth();
    AdventureScene* scene = GetAdventureScene();
    if (scene != nullptr)
        depth = DepthFromHeight(position.y, scene->GetGlobalHeight());
    hv::Character::SetPosition(hv::Vector3(position.x, position.y, depth));
}

void AdventureCharacter::AddToPhysicsEngine()
{
    hv::Character::AddToPhysicsEngine();
}

void AdventureCharacter::RemoveFromPhysicsEngine()
{
    hv::Character::RemoveFromPhysicsEngine();
}

void AdventureCharacter::OnBodyHit(int, hv::CollisionInfo const&) {}

void AdventureCharacter::OnCollide(hv::RTTIBase*) {}

// Each touch makes this the scene's walk target, unless it already is, and restarts hold time and
// rub progress. With taps 0, the touch sound plays at once. Otherwise the tap is counted: reaching
// the required taps plays the touch sound and calls OnMultiTap, while a shorter count plays the
// multi-tap voice, or the touch sound when that voice is disabled.
void AdventureCharacter::OnTouch(hv::Vector2 point)
{
    if (AdventureScene* scene = GetAdventureScene()) {
        if (scene->GetWalkTarget() != this)
            scene->SetWalkTarget(this, AdventureScene::kNoId);
    }
    m_uTimeHeld = 0;
    m_vCurrentTouch = point;
    m_vPreviousTouch = point;
    m_bTouching = 1;
    m_bRubCompleted = 0;
    if (m_uRequiredTaps == 0) {
        PlayTouchPositive();
        return;
    }
    // The window opens with the first tap after it last closed.
    if (!m_TapAccumulator.HasAtLeastnTouches(1))
        m_TapAccumulator.Reset();
    m_TapAccumulator.Touch(1);
    if (m_TapAccumulator.HasAtLeastnTouches(m_uRequiredTaps)) {
        PlayTouchPositive();
        OnMultiTap();
        return;
    }
    if (m_bMultiTapSoundDisabled != 0) {
        PlayTouchPositive();
    } else if (hv::StreamingSound* tap = TamsraVOs::GetMultiTap()) {
        tap->Play();
    }
}

bool AdventureCharacter::RubStepCounts(hv::TileAnimation const& body, hv::Vector2 const& previous,
                                       hv::Vector2 const& current)
{
    hv::Rectangle const r = body.GetRect(kBoundsSeries, -1, hv::TileAnimation::CurrentSequence);
    hv::Vector3 const c3 = AdvCharPoint(body, kCharRubPt);
    hv::Vector2 c(c3.x, c3.y);
    if (c.x == hv::Fixed() && c.y == hv::Fixed())
        c = r.GetCenter();
    auto strictlyBetween = [](hv::Fixed v, hv::Fixed a, hv::Fixed b) {
        return (a < v && v < b) || (b < v && v < a);
    };
    auto inside = [&r](hv::Vector2 const& p) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    };
    // Both tests are strict, so a step that starts or ends exactly on the line does not count.
    // With the centre at x 100, a step from 90 to 110 counts and one from 100 to 110 does not.
    // Leaving the rectangle counts; entering it does not.
    bool const crosses = strictlyBetween(c.x, previous.x, current.x) || strictlyBetween(c.y, previous.y, current.y);
    bool const leaves = inside(previous) && !inside(current);
    return crosses || leaves;
}

// Each call measures one step from the previous hold point, which is updated at the end even when
// rub is off. Reaching the threshold fires OnRub, resets the count and marks the rub done, so
// OnRelease reports no failure.
void AdventureCharacter::OnHeld(hv::Vector2 point)
{
    m_vCurrentTouch = point;
    m_bTouching = 1;
    if (m_uRubEnabled != 0) {
        if (m_uRubMode == 1) {
            hv::Vector2 const d = m_vCurrentTouch - m_vPreviousTouch;
            // Only whole units count, and the fraction of each step is dropped: a step of (3, 4)
            // adds 5, and one of length 0.9 adds nothing.
            int32_t const whole = d.magnitude().GetRaw() >> 16;
            m_RubAccumulator.Touch(whole);
        } else if (m_uRubMode == 0) {
            hv::TileAnimation* body = GetTileAnimation();
            if (body != nullptr && RubStepCounts(*body, m_vPreviousTouch, m_vCurrentTouch))
                m_RubAccumulator.Touch(1);
        }
        // With no rub mode set (both settings off) nothing counts and no rub completes.
        if (m_uRubMode <= 1 && m_RubAccumulator.HasAtLeastnTouches(m_uRubThreshold)) {
            OnRub();
            m_RubAccumulator.Reset();
            m_bRubCompleted = 1;
        }
    }
    m_vPreviousTouch = m_vCurrentTouch;
}

void AdventureCharacter::OnReached() {}

void AdventureCharacter::PlayTouchPositive()
{
    if (m_sTouchSound.empty() || hv::SoundManager::sm_pInstance == nullptr)
        return;
    hv::StreamingSound sound(m_sTouchSound, true);
    hv::SoundManager::sm_pInstance->Play(&sound, eEffectCategory, true);
}

// The rub count is cleared, so a rub must finish within one hold. A failure is reported only when
// rub is on and no rub completed since the last OnTouch.
void AdventureCharacter::OnRelease(hv::Vector2)
{
    m_bTouching = 0;
    m_RubAccumulator.Reset();
    if (m_uRubEnabled != 0 && m_bRubCompleted == 0) {
        if (AdventureScene* scene = GetAdventureScene())
            scene->OnInteractableRubFail(*this);
    }
}

void AdventureCharacter::OnMultiTap()
{
    if (AdventureScene* scene = GetAdventureScene())
        scene->OnMultiTap(*this);
}

void AdventureCharacter::OnShoot() {}

// Empty hook; AdventureInteractable overrides it to tell the scene.
void AdventureCharacter::OnRub() {}

void AdventureCharacter::OnDragDrop(std::string const&) {}

// Reads prefix0, prefix1, ... in order and stops at the first all-zero rectangle, so with Hit0 and
// Hit2 only Hit0 gets a hull. Each particle is fixed, with unit mass, at the rectangle's centre
// and z 0. The rig takes the particle first, and the hull, sized to the rectangle, is built on the
// pointer the rig hands back.
void AdventureCharacter::AddRectsToRig(hv::Rig& rig, hv::TileAnimation const& anim, std::string const& prefix,
                                       hv::CollisionPool* pool, hv::RTTIBase* owner)
{
    for (int i = 0;; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s%d", prefix.c_str(), i);
        hv::Rectangle const r = anim.GetRect(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
        if (r.left == hv::Fixed() && r.top == hv::Fixed() && r.right == hv::Fixed() && r.bottom == hv::Fixed())
            return;
        hv::Vector2 const c = r.GetCenter();
        std::unique_ptr<hv::Particle> particle(new hv::Particle());
        hv::Vector3 const centre(c.x, c.y, hv::Fixed());
        particle->m_vPosition = centre;
        particle->m_vOldPosition = centre;
        particle->m_vSpare = centre;
        particle->m_vForce = hv::Vector3();
        particle->m_rMass = hv::Fixed(1);
        particle->m_rInvMass = hv::Fixed(1);
        particle->m_bFixed = true;
        particle->m_bMoved = true;
        hv::Particle* p = rig.TrackParticle(std::move(particle));
        std::unique_ptr<hv::AbstractHull> hull(new hv::RectangleHull(p, r.right - r.left, r.bottom - r.top,
                                                                     kCharRigElasticity, hv::Fixed(), nullptr, owner,
                                                                     hv::Fixed(1000)));
        rig.TrackHull(std::move(hull), pool);
    }
}

bool AdventureCharacter::IsQueuedDeletion()
{
    return m_bQueuedDeletion != 0;
}

void AdventureCharacter::QueueDeletion()
{
    m_bQueuedDeletion = 1;
}

void AdventureCharacter::DequeueDeletion() {}

// A null body, or no such point in the current sequence, gives (0, 0).
hv::Vector2 AdventureCharacter::GetWalkToPoint(int i)
{
    hv::TileAnimation* body = GetTileAnimation();
    if (body == nullptr)
        return hv::Vector2();
    char name[24];
    std::snprintf(name, sizeof name, "WalkTo%d", i);
    hv::Vector3 const p = AdvCharPoint(*body, hv::HashString(name));
    return hv::Vector2(p.x, p.y);
}

// The heroine goes to whichever walk-to point is nearer her current position, w0 on a tie, unless
// a fitting take pose gives its own standing point. The target and id are registered with the
// scene before the walk starts; she then faces the character, and SeqClearKeepWalking pairs with
// the SetKeepWalking(true) set first.
void AdventureCharacter::GoWalkTo(uint32_t id)
{
    AdventureScene* scene = GetAdventureScene();
    AdventureWalker* walker = GetWalker();
    if (scene == nullptr || walker == nullptr)
        return;
    hv::Vector2 const w0 = GetWalkToPoint(0);
    hv::Vector2 const w1 = GetWalkToPoint(1);
    hv::Vector3 const h3 = walker->GetPosition();
    hv::Vector2 const h(h3.x, h3.y);
    hv::Vector2 target = (h - w1).magnitude() < (h - w0).magnitude() ? w1 : w0;
    hv::Vector3 const f3 = GetPosition();
    // A take pose that fits puts her where her hand meets the item.
    hv::Vector2 stand;
    std::string pose;
    if (walker->CheckSelectTakeAnim(*this, kTakePoseFile, stand, pose))
        target = stand;
    walker->SetKeepWalking(true);
    scene->SetWalkTarget(this, id);
    walker->WalkTo(target, false);
    walker->FaceTo(hv::Vector2(f3.x, f3.y));
    walker->SeqClearKeepWalking();
}

// A fitting take pose is played. Failing that, a forced pick-up loads the take file to check for
// TakeMid0 and logs when it is absent. With no pose at all, the heroine only turns to face the
// character.
void AdventureCharacter::PickUp(bool force)
{
    AdventureWalker* walker = GetWalker();
    if (walker == nullptr)
        return;
    hv::Vector2 stand;
    std::string pose;
    bool const chosen = walker->CheckSelectTakeAnim(*this, kTakePoseFile, stand, pose);
    if (!chosen && force) {
        // A forced take with no fitting pose reaches for the middle; never an empty name.
        hv::TileAnimData data(kTakePoseFile, false, false);
        if (data.HasSequence(kCharTakeFallback)) {
            pose = "TakeMid0";
        } else {
            hv::AutomationPrintf("PickUp: no take pose fits and %s has no TakeMid0\n", kTakePoseFile);
        }
    }
    if (!pose.empty()) {
        walker->PlaySpecialAnimation(kTakePoseFile, hv::HashString(pose.c_str()));
    } else {
        hv::Vector3 const f3 = GetPosition();
        walker->FaceTo(hv::Vector2(f3.x, f3.y));
    }
    walker->SeqClearKeepWalking();
}

uint32_t AdventureCharacter::GetBitIdx()
{
    return m_uBitIdx;
}

// The sparkle shows only when asked, when highlighting is not disabled, and when the body exists
// and is visible.
void AdventureCharacter::Highlight(bool on)
{
    if (m_pIndicator == nullptr)
        return;
    hv::TileAnimation* body = GetTileAnimation();
    bool const visible = on && m_bHighlightingDisabled == 0 && body != nullptr && body->m_bVisible;
    m_pIndicator->SetVisible(visible);
}

void AdventureCharacter::DisableHighlighting()
{
    m_bHighlightingDisabled = 1;
    if (m_pIndicator != nullptr)
        m_pIndicator->SetVisible(false);
}

void AdventureCharacter::EnableHighlighting()
{
    m_bHighlightingDisabled = 0;
    if (m_pIndicator != nullptr)
        m_pIndicator->SetVisible(true);
}

// Leaves a sparkle already on screen as it is until the next Highlight or EnableHighlighting call.
void AdventureCharacter::DelayedDisableHighlighting()
{
    m_bHighlightingDisabled = 1;
}

void AdventureCharacter::DelayedEnableHighlighting()
{
    m_bHighlightingDisabled = 0;
}

bool AdventureCharacter::IsInteractionEnabled() const
{
    return m_bInteractionEnabled != 0;
}

} // namespace game
