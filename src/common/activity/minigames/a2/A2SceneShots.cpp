// What an archery shot hits: the target, the wisps on their arc and the flying charm;
// where the target and the wisps stand for the next shot.
#include "src/common/activity/minigames/a2/A2Scene.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a2/A2Crossing.h"
#include "src/common/activity/minigames/a2/A2Util.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Point series of the target and arrow animations; Hit and Idle name arrow sequences, and Idle
// also serves as the target's height sequence in the demonstrations.
constexpr uint32_t kShotTop = hv::HashString("Top");
constexpr uint32_t kShotBottom = hv::HashString("Bottom");
constexpr uint32_t kShotCenter = hv::HashString("Center");
constexpr uint32_t kShotOrigin = hv::HashString("Origin");
constexpr uint32_t kShotHit = hv::HashString("Hit");
constexpr uint32_t kShotIdle = hv::HashString("Idle");

hv::Vector2 ShotXY(hv::Vector3 const& v)
{
    return hv::Vector2(v.x, v.y);
}

} // namespace

// Tests the arrow's line, from its Origin point to its current position, against the segment p–q;
// divideFirst and slope go to ArrowCrossesSegment unchanged.
bool A2Scene::Crosses(hv::Vector2 p, hv::Vector2 q, bool divideFirst, float* slope)
{
    return ArrowCrossesSegment(ShotXY(m_arrow.GetPoint(kShotOrigin)), ShotXY(m_arrow.GetPosition()), p, q, divideFirst,
                               slope);
}

void A2Scene::CheckTarget()
{
    typedef hvfw::QuestionManager QM;
    hv::Vector2 const arrowAt = ShotXY(m_arrow.GetPosition());
    hv::Vector2 const targetAt = ShotXY(m_target.GetPosition());
    // Nothing to test until the arrow has reached or passed the target's x.
    if (targetAt.x > arrowAt.x)
        return;
    float slope = 0.0f;
    hv::Vector2 const top = ShotXY(m_target.GetPoint(kShotTop));
    hv::Vector2 const bottom = ShotXY(m_target.GetPoint(kShotBottom));
    if (!Crosses(top, bottom, true, &slope))
        return;
    m_arrow.m_bHitTarget = true;
    // Hit sounds play here only in the instruction state or the how-to-play; a ring value of 4
    // picks the bullseye sound.
    if (RoundState() == QM::eInstruction || m_questionManager.m_bHTPInProgress) {
        StopSFX();
        int const ring = m_target.GetHitRing(m_arrow.GetTip());
        A2PlayCopy(ring == 4 ? m_sfx.Bullseye : m_sfx.ArrowHit, eEffectCategory);
    }
    // Back along its own line to the target's x. An upright line has no slope: the
    // arrow stays at its height there.
    hv::Vector2 const o = ShotXY(m_arrow.GetPoint(kShotOrigin));
    hv::Fixed y = arrowAt.y;
    if (arrowAt.x != o.x) {
        // The slope comes back as a float, and times 65536 it gives the 16.16 raw value, so 0.5
        // becomes 32768; with the arrow at x 110, y 50, the target at x 100 and slope 0.5, y
        // becomes 50 + 0.5 × 10 = 55.
        hv::Fixed const k = hv::Fixed::FromRaw(static_cast<int32_t>(slope * 65536.0f));
        y = arrowAt.y + k * (arrowAt.x - targetAt.x);
    }
    m_arrow.SetPosition(hv::Vector2(targetAt.x, y));
    if (hv::TileAnimation* anim = m_arrow.Anim()) {
        // Hit then Idle are queued on the arm sequencer, so the arrow settles into its idle
        // sequence after the hit.
        m_armSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, kShotHit, 0, false));
        m_armSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, kShotIdle, 0, false));
    }
}

void A2Scene::CheckForWisps()
{
    typedef hvfw::QuestionManager QM;
    A2QuestionManager& round = m_questionManager;
    for (int i = 0; i < kWisps; ++i) {
        A2Charm* wisp = m_pWisps[i];
        // A wisp already vanishing was counted, so one the arrow still crosses on later frames
        // scores once.
        if (wisp == nullptr || wisp->m_eState == A2Charm::Vanishing)
            continue;
        hv::Vector2 const w = ShotXY(wisp->GetPosition());
        // A vertical segment 26 units tall, centred on the wisp, stands for it.
        if (!Crosses(hv::Vector2(w.x, w.y - hv::Fixed(13)), hv::Vector2(w.x, w.y + hv::Fixed(13)), false))
            continue;
        uint32_t const state = RoundState();
        // Points count only in real play: 5 to the round's score and to the shot's own wisp tally,
        // then the score redraws.
        if (state != QM::eInstruction && state != QM::ePlayHint && !round.m_bHTPInProgress) {
            round.AddPoints(5);
            round.HitCharm();
            m_nShotWispPoints += 5;
            DrawScore(round.GetPoints());
        }
        // Once the flag is set, further wisp hits stay silent until something clears it.
        if (!m_bWispSoundPlayed) {
            m_bWispSoundPlayed = true;
            if (hv::SoundManager::sm_pInstance != nullptr)
                hv::SoundManager::sm_pInstance->Play(&m_charmCollectSfx, eEffectCategory, false);
        }
        m_wispPoints[i].m_Position = hv::Vector3(w, m_wispPoints[i].m_Position.z);
        m_wispPoints[i].SetVisible(A2ActivityMode());
        wisp->SetState(A2Charm::Vanishing);
        // After a 300 ms wait the effect sequencer moves that wisp's points display to (-99, -99);
        // the index travels as the step's uint8_t argument.
        m_effectSequencer.AppendItem(new hvfw::WaitSeqItem(300));
        m_effectSequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<uint8_t>(
            &hvfw::ClassFuncWithParam<A2Scene, uint8_t, &A2Scene::RemoveWispPoints>, this, static_cast<uint8_t>(i)));
    }
}

void A2Scene::CheckForCharm()
{
    typedef hvfw::QuestionManager QM;
    if (m_pCharm == nullptr)
        return;
    hv::Vector2 const c = ShotXY(m_pCharm->GetPosition());
    // The charm's segment reaches 20 units one way from its centre and 10 the other.
    if (!Crosses(hv::Vector2(c.x, c.y - hv::Fixed(20)), hv::Vector2(c.x, c.y + hv::Fixed(10)), false))
        return;
    uint32_t const state = RoundState();
    // Outside the demonstrations a charm hit doubles the round's points; its sound plays in every
    // state.
    if (state != QM::eInstruction && state != QM::ePlayHint && !m_questionManager.m_bHTPInProgress) {
        m_questionManager.HitCharm();
        m_questionManager.DoublePoints();
    }
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Play(&m_flyingCharmSfx, eEffectCategory, false);
    m_charmPoints.m_Position = hv::Vector3(c, m_charmPoints.m_Position.z);
    m_charmPoints.SetVisible(A2ActivityMode());
    m_effectSequencer.AppendItem(new hvfw::WaitSeqItem(300));
    m_effectSequencer.AppendItem(
        new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2Scene, &A2Scene::RemoveCharmPoints>, this));
    // Queued is the state SendCharm needs to launch the charm again.
    m_pCharm->SetState(A2Charm::Queued);
    m_pCharm->SetPosition(hv::Vector2(hv::Fixed(-100), hv::Fixed(-100)));
}

int A2Scene::GetHitRing()
{
    return static_cast<int>(m_target.GetHitRing(m_arrow.GetTip()));
}

void A2Scene::RelocateTarget()
{
    typedef hvfw::QuestionManager QM;
    uint32_t const state = RoundState();
    // In the instruction, hint and how-to-play states the target stands at the Target2 point at
    // its Idle height with every wisp queued, so demonstration shots always meet the same layout.
    if (state == QM::eInstruction || state == QM::ePlayHint || m_questionManager.m_bHTPInProgress) {
        m_target.SetPosition(BackgroundPoint("Target2"));
        m_target.SetHeight(kShotIdle);
        for (A2Charm* wisp : m_pWisps)
            if (wisp != nullptr)
                wisp->SetState(A2Charm::Queued);
    } else {
        // Real play takes the next place name and height from their sequences, then lays wisps
        // against the new target.
        std::string const place = m_targetPositions.GetNext();
        m_target.SetPosition(BackgroundPoint(place.c_str()));
        m_target.SetHeight(m_targetHeights.GetNext());
        SetupWisps();
    }
    hv::Vector3 const at = m_target.GetPosition();
    // Shifting the 16.16 raw value right by 16 logs the whole part, so raw 0x00640000 prints as
    // 100.
    hv::AutomationPrintf("Target at (%d, %d)", static_cast<int>(at.x.GetRaw() >> 16),
                         static_cast<int>(at.y.GetRaw() >> 16));
}

void A2Scene::SetupWisps()
{
    // Zone 0 in story mode gets no wisps; SendCharm keeps the same rule.
    if (A2Zone() == 0 && m_bStoryMode)
        return;
    // r lifts the aim point above the target centre and scales the bend of the arc, so each call
    // lays a different curve.
    hv::Fixed const r(static_cast<int32_t>(hv::GameHost::GetRandomU32(200)));
    hv::Vector2 const c = ShotXY(m_target.GetPoint(kShotCenter));
    hv::Vector2 const a = ShotXY(m_arrow.GetPosition());
    hv::Vector2 d = c - a;
    d.y -= r;
    // p1 lies one seventh of the way from the arrow to the raised aim point.
    hv::Vector2 const p1 = a + d / hv::Fixed(7);
    hv::Vector2 const g(m_arrow.m_vGravity.x, m_arrow.m_vGravity.y);
    // 0x8000 is one half in 16.16, so a0 is a quarter of gravity times r and step an eighth.
    hv::Fixed const half = hv::Fixed::FromRaw(0x8000);
    hv::Vector2 const a0 = (g * half) * r * half;
    hv::Vector2 prev = p1;
    // The points keep a constant second difference, so they lie on a parabola: with the arrow at
    // (0, 0), d / 7 = (10, -5) and a0 = (0, 4), the wisps go to (20, -6), (30, -5), (40, -2).
    hv::Vector2 cur = p1 * hv::Fixed(2) - a + a0;
    hv::Vector2 const step = a0 * half;
    for (A2Charm* wisp : m_pWisps) {
        char name[32];
        std::snprintf(name, sizeof name, "Charm%d", static_cast<int>(hv::GameHost::GetRandomU32(5)));
        if (wisp != nullptr && wisp->m_pAnimation != nullptr) {
            wisp->m_pAnimation->SetPosition(cur);
            wisp->m_pAnimation->Play(hv::HashString(name), 0);
            wisp->m_pAnimation->SetLoop(true);
            wisp->SetState(A2Charm::Placed);
        }
        // The curve advances even past a missing wisp, so each slot keeps its own place on it.
        hv::Vector2 const next = cur * hv::Fixed(2) - prev + step;
        prev = cur;
        cur = next;
    }
}

void A2Scene::SendCharm()
{
    if (A2Zone() == 0 && m_bStoryMode)
        return;
    if (m_pCharm == nullptr || m_pCharm->m_eState != A2Charm::Queued)
        return;
    hv::AutomationPrintf("A2Scene::SendCharm() Charm sent");
    m_pCharm->SetState(A2Charm::Floating);
}

void A2Scene::RemoveTargetPoints()
{
    // This display is hidden as well as moved; the wisp and charm versions below only move theirs.
    m_targetPoints.SetVisible(false);
    m_targetPoints.m_Position = hv::Vector3(hv::Fixed(-99), hv::Fixed(-99), m_targetPoints.m_Position.z);
}

void A2Scene::RemoveWispPoints(uint8_t wisp)
{
    if (wisp < kWisps)
        m_wispPoints[wisp].m_Position = hv::Vector3(hv::Fixed(-99), hv::Fixed(-99), m_wispPoints[wisp].m_Position.z);
}

void A2Scene::RemoveCharmPoints()
{
    m_charmPoints.m_Position = hv::Vector3(hv::Fixed(-99), hv::Fixed(-99), m_charmPoints.m_Position.z);
}

} // namespace game
