/*
 * Runs one scripted shot: the walker walks to a stand point, plays a pose as a special animation,
 * and an AnimationListener turns the pose's markers into a release sound and a hit. A separate
 * arrow animation, added to the scene's animation engine, stays hidden unless a fun target is hit.
 * A FinishMarkerSeqItem appended to the walker's sequencer calls FinishSeq through the shared
 * Link. Update keeps the item alive until that marker has fired, all on-hit items have run and any
 * shown arrow has ended, then gives input back.
 */
#include "src/common/activity/adventure/TargetShootingSeqItem.h"

#include <cstdio>
#include <cstring>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/AnimationListener.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Marker type and value hashes that the pose animation raises.
constexpr uint32_t kShotArrows = hv::HashString("Arrows");
constexpr uint32_t kShotSoundFX = hv::HashString("SoundFX");
constexpr uint32_t kShotArrowHit = hv::HashString("ArrowHit");
constexpr uint32_t kShotReleased = hv::HashString("SFX_ArrowReleased");
// Target names whose hit also shows the arrow's own animation.
constexpr uint32_t kShotFunTargets[] = {hv::HashString("Shootable"), hv::HashString("Shootable0"),
                                        hv::HashString("Shootable7"), hv::HashString("Target")};
// Just in front of the target: the pose, then the arrow nearer still.
const hv::Fixed kShotPoseLift = hv::Fixed::FromRaw(0x3333);
const hv::Fixed kShotArrowLift = hv::Fixed::FromRaw(0x1999);

// Prefers the target's body animation depth and falls back to the character's depth.
hv::Fixed ShotTargetDepth(AdventureCharacter& target)
{
    hv::TileAnimation* body = target.GetTileAnimation();
    return body != nullptr ? body->GetDepth() : target.GetDepth();
}

} // namespace

// The target name hash is taken now so IsTargetFunTarget still works after the target is gone.
TargetShootingSeqItem::TargetShootingSeqItem(AdventureCharacter& target, hv::Vector2 const& standPoint,
                                             std::string const& poseFile, std::string const& poseSequence,
                                             AdventureWalker& walker, std::string const& hitSound, uint32_t id)
    : AdventureWalkerSeqItem(&walker, id), m_Target(&target), m_uTargetName(target.GetName()),
      m_rTargetDepth(), m_vStandPoint(standPoint), m_sPoseFile(poseFile),
      m_sPoseSequence(poseSequence), m_sHitSound(hitSound), m_bFinished(false), m_bHit(false), m_pArrowData(),
      m_pArrowAnim(), m_pListener(), m_InnerSequencer(), m_vOnHitItems(), m_pShootAnim(), m_pArrowEngine(nullptr),
      m_pLink(new FinishMarkerSeqItem::Link())
{
}

// Clearing the link first means a finish marker still queued in the walker's sequencer can no
// longer reach this item.
TargetShootingSeqItem::~TargetShootingSeqItem()
{
    m_pLink->call.clear();
    RemoveArrow();
    // Only items never handed to the inner sequencer remain in this vector.
    for (hvfw::SequencerItem* item : m_vOnHitItems)
        delete item;
    m_vOnHitItems.clear();
    m_InnerSequencer.Empty();
}

void TargetShootingSeqItem::AddOnHitSeqItem(hvfw::SequencerItem* item)
{
    // Null items are ignored; the rest wait here until the arrow lands.
    if (item != nullptr)
        m_vOnHitItems.push_back(item);
}

void TargetShootingSeqItem::SequenceAllHitCallbacks()
{
    // Moved in the order they were added; clearing the vector stops the destructor from deleting
    // them and a later hit from queuing them again.
    for (hvfw::SequencerItem* item : m_vOnHitItems)
        m_InnerSequencer.AppendItem(item);
    m_vOnHitItems.clear();
}

bool TargetShootingSeqItem::IsTargetFunTarget() const
{
    for (uint32_t fun : kShotFunTargets)
        if (m_uTargetName == fun)
            return true;
    return false;
}

void TargetShootingSeqItem::Initialize()
{
    AdventureCharacter* target = m_Target.Get();
    // A vanished target leaves everything unset: no walk, no pose, no arrow and no finish marker.
    if (target == nullptr) {
        hv::AutomationPrintf("TargetShootingSeqItem: the target has gone with its area; the shot is skipped\n");
        m_bStarted = 0;
        return;
    }
    AdventureWalker& walker = *m_pWalker;
    walker.SetIgnoreStuck(false);
    // Input stays disabled until Update returns false.
    walker.SetInputDisabled(true);
    walker.SetKeepWalking(true);
    walker.WalkTo(m_vStandPoint, false);
    walker.SeqClearKeepWalking();

    // Read once here to place the pose and arrow; Update refreshes it while the target lives.
    m_rTargetDepth = ShotTargetDepth(*target);
    hv::Fixed const targetDepth = m_rTargetDepth;
    uint32_t const poseHash = hv::HashString(m_sPoseSequence.c_str());
    boost::shared_ptr<hv::TileAnimation> shoot = walker.PlaySpecialAnimation(m_sPoseFile, poseHash);
    // Without a pose animation no listener exists, so no hit can occur and only the finish marker
    // ends the step.
    if (shoot != nullptr) {
        shoot->SetDepth(targetDepth - kShotPoseLift);
        m_pShootAnim = shoot;
        m_pListener.reset(new hvfw::AnimationListener(shoot.get()));
        m_pListener->AddCallbackType(kShotArrows);
        m_pListener->AddCallbackType(kShotSoundFX);
        // Capturing this is bounded by m_pListener, which this item owns.
        m_pListener->AddListener([this](hv::TileAnimation* a, uint32_t type, uint32_t value) {
            OnAnimationCallback(a, type, value);
        });
    }

    AdventureScene* scene = hv::dynamic_downcast<AdventureScene>(walker.GetContextPool().m_pScene);
    hv::AnimationContext* context = scene != nullptr ? scene->GetAnimationContext() : nullptr;
    // If no engine is found the arrow is built but never added, and RemoveArrow has nothing to do.
    m_pArrowEngine = context != nullptr ? context->m_pAnimationEngine : nullptr;
    // The arrow is drawn from the pose file itself, anchored at its origin over the stand point,
    // hidden and non-looping.
    m_pArrowData.reset(new hv::TileAnimData(m_sPoseFile.c_str(), false, false));
    m_pArrowAnim.reset(new hv::TileAnimation(m_pArrowData.get()));
    m_pArrowAnim->SetAnchorHash(anim::kOrigin);
    m_pArrowAnim->SetAnchorEnabled(true);
    m_pArrowAnim->SetPosition(hv::Vector3(m_vStandPoint.x, m_vStandPoint.y, targetDepth - kShotArrowLift));
    m_pArrowAnim->SetVisible(false);
    m_pArrowAnim->SetLoop(false);
    if (m_pArrowEngine != nullptr)
        m_pArrowEngine->AddAnimation(m_pArrowAnim.get());
    // "Shoot<n>" lands as "Hit<n>".
    if (m_sPoseSequence.size() == 6 && m_sPoseSequence.compare(0, 5, "Shoot") == 0 && m_sPoseSequence[5] >= '0' &&
        m_sPoseSequence[5] <= '4') {
        char hit[8];
        std::snprintf(hit, sizeof hit, "Hit%c", m_sPoseSequence[5]);
        // Example: "Shoot3" holds "Hit3" at frame 0; "Shoot5", "ShootA" or "Shoot" leave the arrow
        // with no held sequence.
        m_pArrowAnim->Hold(hv::HashString(hit), 0, m_pArrowAnim->GetHFlip(), m_pArrowAnim->GetVFlip());
    }

    // Appended after whatever the walker's sequencer already holds, so FinishSeq runs once those
    // earlier items are done.
    m_pLink->call = [this] { FinishSeq(); };
    walker.GetSequencer().AppendItem(new FinishMarkerSeqItem(m_pLink, 0));
}

void TargetShootingSeqItem::PlayEffect(std::string const& name)
{
    // An empty hit sound name therefore means a silent hit.
    if (name.empty() || hv::SoundManager::sm_pInstance == nullptr)
        return;
    hv::StreamingSound sound(name, true);
    hv::SoundManager::sm_pInstance->Play(&sound, eEffectCategory, true);
}

void TargetShootingSeqItem::OnAnimationCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    if (type == kShotArrows && value == kShotArrowHit) {
        m_bHit = true;
        PlayEffect(m_sHitSound);
        SequenceAllHitCallbacks();
        // The arrow replays its held "Hit<n>" sequence from frame 0 only for fun targets.
        if (IsTargetFunTarget() && m_pArrowAnim != nullptr) {
            m_pArrowAnim->SetVisible(true);
            m_pArrowAnim->Play(m_pArrowAnim->GetCurrentSequenceHash(), 0);
        }
    } else if (type == kShotSoundFX && value == kShotReleased) {
        PlayEffect("SFX_ArrowReleased");
    }
}

bool TargetShootingSeqItem::Update(uint32_t dt)
{
    // Runs first each frame so on-hit items progress while the pose still plays.
    m_InnerSequencer.Update(dt);
    // Once the pose animation is gone the lock fails, and the depth and marker updates stop.
    if (boost::shared_ptr<hv::TileAnimation> shoot = m_pShootAnim.lock()) {
        // Her one-off animation takes her depth when it starts; the pose belongs in
        // front of the target (where it last stood, once it has gone).
        if (AdventureCharacter* target = m_Target.Get())
            m_rTargetDepth = ShotTargetDepth(*target);
        shoot->SetDepth(m_rTargetDepth - kShotPoseLift);
        if (m_pListener != nullptr)
            m_pListener->Update();
    }
    // Keeps running until the finish marker has fired and every on-hit item has completed.
    if (!m_bFinished || !m_InnerSequencer.IsEmpty())
        return true;
    // Only an arrow that landed has a hit animation to wait for.
    if (m_bHit && IsTargetFunTarget() && m_pArrowAnim != nullptr && !m_pArrowAnim->IsAnimEnded())
        return true;
    // Input is restored only on the path that ends the step.
    m_pWalker->SetInputDisabled(false);
    return false;
}

void TargetShootingSeqItem::Terminate()
{
    // The arrow leaves the engine before the base class finishes.
    RemoveArrow();
    AdventureWalkerSeqItem::Terminate();
}

void TargetShootingSeqItem::RemoveArrow()
{
    if (m_pArrowAnim != nullptr && m_pArrowEngine != nullptr)
        m_pArrowEngine->RemoveAnimation(m_pArrowAnim.get());
    // Clearing the engine makes a later call, such as the destructor's, a no-op.
    m_pArrowEngine = nullptr;
}

} // namespace game
