// The archery bow: the stylus drawing, aiming and releasing it, and the heroine put back
// into her loaded pose after a shot.
#include "src/common/activity/minigames/a2/A2Scene.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a2/A2Steps.h"
#include "src/common/activity/minigames/a2/A2Util.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Sequence names for the body, cloak and force meter and point names on the arrow, hashed at
// compile time into the ids that Hold, Play, GetPoint and SetAnchor take.
constexpr uint32_t kBowIdle = hv::HashString("Idle");
constexpr uint32_t kBowAim = hv::HashString("Aim");
constexpr uint32_t kBowShoot = hv::HashString("Shoot");
constexpr uint32_t kBowReload = hv::HashString("Reload");
constexpr uint32_t kBowForceMeter = hv::HashString("ForceMeter");
constexpr uint32_t kBowOrigin = hv::HashString("Origin");
constexpr uint32_t kBowTip = hv::HashString("Tip");
constexpr uint32_t kBowPivot = hv::HashString("Pivot");
// Aim multiplies the hv::atan2 result by this and adds 90, and tilts the bow and arms only while
// the sum stays within plus or minus kBowLimit.
hv::Fixed const kBowDegrees = hv::Fixed::FromRaw(3754939);
hv::Fixed const kBowLimit(70);
// Least pull strength at which StylusUp fires; a release with a weaker pull leaves the arrow on
// the bow.
hv::Fixed const kBowReleaseStrength = hv::Fixed::FromRaw(0x28000);

// Sequencer steps that call one member with a bool or Fixed argument when the sequencer reaches
// them, not when queued.
typedef hvfw::ClassFuncSeqItemWithParam<bool> BowFlagStep;
typedef hvfw::ClassFuncSeqItemWithParam<hv::Fixed> BowFixedStep;

// A missing settings object reads as every option off.
bool BowSetting(char const* name)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(name);
}

// Keeps the animation's current flips; a null animation is skipped here and in BowPlay, and
// BowPoint returns a default Vector2 for it.
void BowHold(hv::TileAnimation* anim, uint32_t sequence, uint32_t frame = 0)
{
    if (anim != nullptr)
        anim->Hold(sequence, static_cast<int32_t>(frame), anim->GetHFlip(), anim->GetVFlip());
}

void BowPlay(hv::TileAnimation* anim, uint32_t sequence)
{
    if (anim != nullptr)
        anim->Play(sequence, 0);
}

hv::Vector2 BowXY(hv::Vector3 const& v)
{
    return hv::Vector2(v.x, v.y);
}

hv::Vector2 BowPoint(hv::TileAnimation* anim, char const* name)
{
    if (anim == nullptr)
        return hv::Vector2();
    return BowXY(anim->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence));
}

// The loop flag changes only when the sequencer reaches this step, so a play step queued before it
// runs first.
hvfw::SequencerItem* BowLoopStep(hv::TileAnimation* anim, bool loop)
{
    return new BowFlagStep(&hvfw::ClassFuncWithParam<hv::TileAnimation, bool, &hv::TileAnimation::SetLoop>, anim, loop);
}

} // namespace

// Reads all three string points off the bow, so the middle sits at the bow's own arrow point
// rather than at the drawn arrow as Aim sets it.
void A2Scene::StringFromBow()
{
    m_vStringTop = BowPoint(m_pBow, "Top");
    m_vStringMiddle = BowPoint(m_pBow, "Arrow");
    m_vStringBottom = BowPoint(m_pBow, "Bottom");
}

void A2Scene::StylusDown(hv::Vector2 p)
{
    GameActivityScene::StylusDown(p);
    if (m_bFired)
        return;
    // Touch area is the bow cell grown by 20 to the left, top and bottom and by 40 to the right: a
    // cell spanning x 100 to 140 accepts x 80 to 180.
    hv::Rectangle r = m_pBow != nullptr ? m_pBow->GetCellBoundingRect() : hv::Rectangle();
    r.left -= hv::Fixed(20);
    r.top -= hv::Fixed(20);
    r.right += hv::Fixed(40);
    r.bottom += hv::Fixed(20);
    // Readies only when not already drawn and when the last arrow did not hit the target; any
    // other press, inside the area or not, plays the default click.
    if (r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom && !m_bReady && !m_arrow.m_bHitTarget) {
        p.x -= m_rStylusOffset;
        Ready(p);
        return;
    }
    A2PlayCopy("h_QUIL_DefaultClickSfx_6", eEffectCategory);
}

void A2Scene::Ready(hv::Vector2 p)
{
    m_arrow.Ready(p);
    m_vReadyPosition = p;
    m_bReady = true;
}

void A2Scene::StylusHeld(hv::Vector2 p)
{
    if (!m_bReady)
        return;
    p.x -= m_rStylusOffset;
    // Aims only while the corrected stylus lies left of the bow's x; a point at or right of it
    // leaves the pose unchanged.
    if (m_pBow != nullptr && m_pBow->GetPosition().x > p.x)
        Aim(p, false);
}

void A2Scene::StylusUp(hv::Vector2 p)
{
    GameActivityScene::StylusUp(p);
    // A weak pull is not fired, yet the ready flag still drops below, so the next draw needs a
    // fresh press inside the bow area.
    if (m_bReady) {
        p.x -= m_rStylusOffset;
        if (m_arrow.m_rPullStrength >= kBowReleaseStrength)
            Fire(p);
    }
    m_bReady = false;
}

void A2Scene::Aim(hv::Vector2 p, bool forced)
{
    typedef hvfw::QuestionManager QM;
    // Blocking holds the arrow, bow and string still during the stylus tutorial, though the body
    // animations and tutorial gates below still react.
    bool const blocked = !forced && m_questionManager.m_bStylusTutorialPlaying;
    if (m_bLockStylusTilt)
        p.y = m_vReadyPosition.y;
    // At or right of the ready x the meter drops to its first frame and, unless blocked, the
    // string is re-read with its middle on the arrow's pivot.
    if (m_vReadyPosition.x <= p.x) {
        if (blocked)
            return;
        BowHold(m_pForceMeter, kBowForceMeter, 0);
    } else {
        if (!blocked)
            m_arrow.Aim(p);
        // Body and cloak are not switched to the aim sequence during instruction.
        if (RoundState() != QM::eInstruction) {
            BowPlay(m_pBody, kBowAim);
            BowPlay(m_pCloak, kBowAim);
        }
        hv::Vector2 const d = p - (m_pBow != nullptr ? BowXY(m_pBow->GetPosition()) : hv::Vector2());
        hv::Fixed angle = hv::atan2(d.x, d.y) * kBowDegrees + hv::Fixed(90);
        if (BowSetting("Invert Aim"))
            angle = angle * hv::Fixed(-1);
        if (!blocked) {
            // Past the limit the bow and arms keep their last rotation, while the lower arm still
            // follows the arrow and the meter still updates.
            if (angle >= -kBowLimit && angle <= kBowLimit) {
                for (hv::TileAnimation* a : {m_pBow, m_pLeftArm, m_pUpperArm, m_pLowerArm})
                    if (a != nullptr)
                        a->SetZRotation(angle);
            }
            if (m_pLowerArm != nullptr)
                m_pLowerArm->SetPosition(BowXY(m_arrow.GetPosition()));
            // Meter frame is the integer part of the pull strength, its raw value shifted down 16
            // bits.
            BowHold(m_pForceMeter, kBowForceMeter, static_cast<uint32_t>(m_arrow.m_rPullStrength.GetRaw() >> 16));
        }
        uint32_t const state = RoundState();
        // Gates count only in instruction or hint with a free stylus; the pull gate needs the tilt
        // lock and the arrow more than 10 left of its origin, and the aim gate needs both flags,
        // e.g. ready y 100 with later points at 84 and 116.
        if (!StylusLocked() && (state == QM::eInstruction || state == QM::ePlayHint)) {
            if (m_arrow.m_vOrigin.x - m_arrow.GetPosition().x > hv::Fixed(10) && m_bLockStylusTilt)
                m_bUserInputPull = true;
            if (m_vReadyPosition.y - p.y > hv::Fixed(15)) {
                m_bAimedDown = true;
                hv::AutomationPrintf("Aimed down");
            }
            if (p.y - m_vReadyPosition.y > hv::Fixed(15)) {
                m_bAimedUp = true;
                hv::AutomationPrintf("Aimed up");
            }
            if (m_bAimedDown && m_bAimedUp)
                m_bUserInputAim = true;
        }
        if (blocked)
            return;
    }
    m_vStringTop = BowPoint(m_pBow, "Top");
    // The string middle follows the arrow's pivot so the string bends to the drawn arrow.
    m_vStringMiddle = BowXY(m_arrow.GetPoint(kBowPivot));
    m_vStringBottom = BowPoint(m_pBow, "Bottom");
}

void A2Scene::Fire(hv::Vector2 p)
{
    typedef hvfw::QuestionManager QM;
    A2QuestionManager& round = m_questionManager;
    uint32_t const state = RoundState();
    // The child's release comes through a free stylus; the release below locks it.
    bool const stylusFree = !StylusLocked();
    bool released = false;
    // Locks the stylus, moves the arrow's anchor to its tip, empties the meter and puts the string
    // back onto the bow; the released flag keeps it to one run per call.
    auto release = [&]() {
        m_arrow.Fire(p);
        LockStylus(true);
        m_arrow.SetAnchor(kBowTip);
        m_bFired = true;
        BowHold(m_pForceMeter, kBowForceMeter, 0);
        StringFromBow();
        released = true;
    };
    bool counted = false;
    // A shot counts as an answer while waiting for one with m_bHTPInProgress clear, which also
    // locks hints until Reload frees them, or in the hint state while m_bHTPHintPlaying is clear.
    if (state == QM::eWaitForAnswer && !round.m_bHTPInProgress) {
        round.m_bHintsLocked = true;
        counted = true;
    } else if (state == QM::ePlayHint && !round.m_bHTPHintPlaying) {
        counted = true;
    }
    if (counted) {
        BowPlay(m_pBody, kBowShoot);
        BowPlay(m_pCloak, kBowShoot);
        release();
    }
    // One release a call: a second one, the pull already spent, would stop the arrow
    // dead on the bow.
    if (m_bReadyToFire && (state == QM::eInstruction || state == QM::ePlayHint || round.m_bHTPInProgress)) {
        // The fire gate opens only if the stylus was free on entry, as the release just above may
        // have locked it.
        if (stylusFree)
            m_bUserInputFire = true;
        if (!released)
            release();
    }
    // The bow sequencer waits 500 before any rotation back that Rest queues; in the hint state
    // Rest is skipped, so the bow keeps its angle.
    m_bowSequencer.AppendItem(new hvfw::WaitSeqItem(500));
    if (state != QM::ePlayHint)
        Rest();
}

void A2Scene::Rest()
{
    // Nothing is queued unless the "Rotate arm after shot" setting is on, and never during
    // instruction.
    if (!BowSetting("Rotate arm after shot") || RoundState() == hvfw::QuestionManager::eInstruction)
        return;
    hv::Fixed a = m_pBow != nullptr ? m_pBow->GetZRotation() : hv::Fixed(0);
    // Steps the bow and right arm back toward level by 2 a step on both sequencers, then to 0: an
    // angle of 7 queues 7, 5, 3, 0, and -6 queues -6, -4, -2, 0.
    if (a > hv::Fixed(0)) {
        while (a > hv::Fixed(1)) {
            m_bowSequencer.AppendItem(
                new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateBow>, this, a));
            m_armSequencer.AppendItem(
                new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateRightArm>, this, a));
            a -= hv::Fixed(2);
        }
    } else if (a < hv::Fixed(0)) {
        while (a < hv::Fixed(-1)) {
            m_bowSequencer.AppendItem(
                new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateBow>, this, a));
            m_armSequencer.AppendItem(
                new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateRightArm>, this, a));
            a += hv::Fixed(2);
        }
    }
    m_bowSequencer.AppendItem(
        new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateBow>, this, hv::Fixed(0)));
    m_armSequencer.AppendItem(
        new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateRightArm>, this, hv::Fixed(0)));
}

// Drops the draw at once: arrow back on the body's arrow point at zero rotation with no pull, bow
// and arms level, meter empty, string on the bow.
void A2Scene::UnReady()
{
    m_arrow.SetAnchor(kBowOrigin);
    m_arrow.SetPosition(BodyPoint("Arrow"));
    m_arrow.SetRotation(hv::Fixed(0));
    m_arrow.m_rPullStrength = hv::Fixed(0);
    RotateBow(hv::Fixed(0));
    RotateRightArm(hv::Fixed(0));
    BowHold(m_pForceMeter, kBowForceMeter, 0);
    StringFromBow();
    // Idle poses are queued only when both body and cloak exist; looping is set after the play
    // steps on the arm sequencer.
    if (m_pBody == nullptr || m_pCloak == nullptr)
        return;
    m_armSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pBody, kBowIdle, 0, false));
    m_armSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pCloak, kBowIdle, 0, false));
    m_armSequencer.AppendItem(BowLoopStep(m_pBody, true));
    m_armSequencer.AppendItem(BowLoopStep(m_pCloak, true));
}

// Puts the arrow back as UnReady does but hides it, and leaves pull, bow and arms alone.
void A2Scene::ResetArrow()
{
    m_arrow.SetAnchor(kBowOrigin);
    m_arrow.SetPosition(BodyPoint("Arrow"));
    m_arrow.SetRotation(hv::Fixed(0));
    if (hv::TileAnimation* anim = m_arrow.Anim())
        anim->SetVisible(false);
}

void A2Scene::Reload(bool scripted)
{
    typedef hvfw::QuestionManager QM;
    BowHold(m_pForceMeter, kBowForceMeter, 0);
    m_questionManager.m_bHintsLocked = false;
    // The reload plays at the default rate scaled by a fixed factor; the closing steps set both
    // animations back to the plain default rate.
    hv::Fixed const rate = hv::TileAnimation::GetDefaultFramesPerSecond();
    hv::Fixed const fast = rate * hv::Fixed::FromRaw(0x14000);
    hv::Vector2 const p = BodyPoint("Arrow");
    bool const poses = scripted && m_pBody != nullptr && m_pCloak != nullptr;
    // Steps alternate between the bow and arm sequencers so body and cloak move in step: input is
    // locked, the reload pose is switched in, the arrow is reset while the reload plays, and the
    // separate bow pieces return once the body's animation ends.
    if (poses) {
        m_bowSequencer.AppendItem(BowLoopStep(m_pBody, false));
        m_armSequencer.AppendItem(A2LockInputStep(this));
        m_bowSequencer.AppendItem(
            new BowFlagStep(&hvfw::ClassFuncWithParam<A2Scene, bool, &A2Scene::SwitchBows>, this, true));
        m_armSequencer.AppendItem(BowLoopStep(m_pCloak, false));
        m_bowSequencer.AppendItem(A2FrameRateStep(m_pBody, fast));
        m_armSequencer.AppendItem(A2FrameRateStep(m_pCloak, fast));
        m_bowSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pBody, kBowReload, 0, false));
        m_armSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pCloak, kBowReload, 0, false));
        m_bowSequencer.AppendItem(A2ArrowPositionStep(&m_arrow, hv::Vector2(p.x, p.y - hv::Fixed(1))));
        m_armSequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(m_pCloak));
        m_bowSequencer.AppendItem(A2ArrowRotationStep(&m_arrow, hv::Fixed(0)));
        m_bowSequencer.AppendItem(A2ArrowAnchorStep(&m_arrow, kBowOrigin));
        m_bowSequencer.AppendItem(new BowFixedStep(
            &hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateRightArm>, this, hv::Fixed(0)));
        m_bowSequencer.AppendItem(
            new BowFixedStep(&hvfw::ClassFuncWithParam<A2Scene, hv::Fixed, &A2Scene::RotateBow>, this, hv::Fixed(0)));
        m_bowSequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(m_pBody));
        m_bowSequencer.AppendItem(
            new BowFlagStep(&hvfw::ClassFuncWithParam<A2Scene, bool, &A2Scene::SwitchBows>, this, false));
    } else {
        m_arrow.SetAnchor(kBowOrigin);
        m_arrow.SetPosition(p);
        m_arrow.SetRotation(hv::Fixed(0));
    }

    // Flight and score state is cleared at once, even while the scripted poses are still queued.
    m_bMissHandled = false;
    m_arrow.SetVelocity(hv::Vector2());
    m_arrow.m_bHitTarget = false;
    m_arrow.m_bHitGround = false;
    m_bFired = false;
    m_bWispSoundPlayed = false;
    m_nShotWispPoints = 0;
    if (m_pSparkle != nullptr)
        m_pSparkle->SetPosition(hv::Vector2(hv::Fixed(-99), hv::Fixed(-99)));
    RotateRightArm(hv::Fixed(0));
    // m_bSequencedReload clears only when the bow sequencer reaches this step, so SeqReload cannot
    // queue a second reload before the first has run this far.
    m_bowSequencer.AppendItem(
        new BowFlagStep(&hvfw::ClassFuncWithParam<A2Scene, bool, &A2Scene::SetSequencedReload>, this, false));

    if (poses) {
        // A check step on GetSequencedReload against false comes ahead of the idle poses, the
        // bow's return to view and the input unlock.
        m_bowSequencer.AppendItem(new hvfw::ClassCheckBoolFuncSeqItem(
            &hvfw::ClassReturnFunc<A2Scene, &A2Scene::GetSequencedReload>, this, false));
        m_armSequencer.AppendItem(A2FrameRateStep(m_pCloak, rate));
        m_bowSequencer.AppendItem(A2FrameRateStep(m_pBody, rate));
        m_armSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pCloak, kBowIdle, 0, false));
        m_bowSequencer.AppendItem(new hvfw::HoldAnimSequenceSeqItem(m_pBody, kBowIdle, 0));
        m_armSequencer.AppendItem(BowLoopStep(m_pCloak, true));
        m_bowSequencer.AppendItem(new hvfw::WaitSeqItem(10));
        if (m_pBow != nullptr)
            m_bowSequencer.AppendItem(new BowFlagStep(
                &hvfw::ClassFuncWithParam<hv::Animation, bool, &hv::Animation::SetVisible>, m_pBow, true));
        m_bowSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pBody, kBowIdle, 0, true));
        m_bowSequencer.AppendItem(A2UnlockInputStep(this));
        m_bowSequencer.AppendItem(BowLoopStep(m_pBody, true));
    }
    // A reload in the hint state moves the round back to waiting for an answer; while
    // m_bHTPHintPlaying is set the state stays.
    if (RoundState() == QM::ePlayHint && !m_questionManager.m_bHTPHintPlaying)
        m_questionManager.SetState(QM::eWaitForAnswer);
}

void A2Scene::SeqReload()
{
    if (m_bSequencedReload)
        return;
    m_bSequencedReload = true;
    m_bowSequencer.AppendItem(
        new BowFlagStep(&hvfw::ClassFuncWithParam<A2Scene, bool, &A2Scene::Reload>, this, true));
}

// In the reload pose the body is drawn alone, so the separate arms, arrow and bow are hidden and
// the string is not drawn; false restores them with the idle pose.
void A2Scene::SwitchBows(bool reloading)
{
    uint32_t const pose = reloading ? kBowReload : kBowIdle;
    BowHold(m_pBody, pose, 0);
    BowHold(m_pCloak, pose, 0);
    bool const show = !reloading;
    for (hv::TileAnimation* a : {m_pUpperArm, m_pLeftArm, m_pLowerArm, m_arrow.Anim(), m_pBow})
        if (a != nullptr)
            a->SetVisible(show);
    m_bDrawString = show;
}

// The left arm turns with the bow, and the string is re-read so it stays on the rotated bow.
void A2Scene::RotateBow(hv::Fixed degrees)
{
    for (hv::TileAnimation* a : {m_pBow, m_pLeftArm})
        if (a != nullptr)
            a->SetZRotation(degrees);
    StringFromBow();
}

// Re-seats the upper arm at the shoulder and the lower arm at the body's arrow point before
// turning both, so the arm joins the body whatever the previous pose.
void A2Scene::RotateRightArm(hv::Fixed degrees)
{
    if (m_pUpperArm != nullptr)
        m_pUpperArm->SetPosition(BodyPoint("Shoulder"));
    if (m_pLowerArm != nullptr)
        m_pLowerArm->SetPosition(BodyPoint("Arrow"));
    for (hv::TileAnimation* a : {m_pUpperArm, m_pLowerArm})
        if (a != nullptr)
            a->SetZRotation(degrees);
}

void A2Scene::StopSFX()
{
    m_arrow.StopSFX();
    if (m_charmCollectSfx.IsPlaying())
        m_charmCollectSfx.Stop();
    if (m_flyingCharmSfx.IsPlaying())
        m_flyingCharmSfx.Stop();
}

void A2Scene::ResetPullGate()
{
    m_bAimedDown = false;
    m_bAimedUp = false;
    m_bUserInputPull = false;
}

void A2Scene::ResetHTPGates()
{
    m_bUserInputFire = false;
    m_bUserInputPull = false;
    m_bAimedDown = false;
    m_bAimedUp = false;
    m_bUserInputAim = false;
}

} // namespace game
