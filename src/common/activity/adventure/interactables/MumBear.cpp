/*
 * Drives the mother bear's body through two sequencers and keeps a crown drawn on her. The
 * constructor builds the crown from its own animation data, hidden and held on "Crown_Mum", and
 * adds it to the scene's animation engine; the destructor removes it before freeing it. Update
 * first places the crown on the body's "Crown" point when enabled. It then advances the lip-flap
 * queue or, only while no lip flap runs, the anxious queue. The anxious queue refills itself,
 * because its last item calls ContinueAnxious to append the next cycle.
 */
#include "src/common/activity/adventure/interactables/MumBear.h"

#include <boost/bind/bind.hpp>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/shell/AnimNames.h"

HV_DEFINE_RTTI(game::MumBear, "MumBear", game::AdventureInteractable)

namespace game {

constexpr char MumBear::kElementName[];
constexpr char MumBear::kDefaultAnimData[];
constexpr char MumBear::kCrownData[];

namespace {

constexpr uint32_t kMumIdle = hv::HashString("Mum_Idle");
constexpr uint32_t kMumAnxious = hv::HashString("Mum_Anxious");
constexpr uint32_t kMumCrownPoint = hv::HashString("Crown");
constexpr uint32_t kMumCrownSequence = hv::HashString("Crown_Mum");
// Just in front of her body.
const hv::Fixed kMumCrownLift = hv::Fixed::FromRaw(6553);

// Null when the pool has no animation context; the crown is then neither added to nor removed from
// any engine.
hv::AnimationEngine* MumEngine(hv::ContextPool& pool)
{
    return pool.m_pAnimationContext != nullptr ? pool.m_pAnimationContext->m_pAnimationEngine : nullptr;
}

} // namespace

MumBear::MumBear(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_LipflapSequencer(), m_AnxiousSequencer(), m_bAnxious(0), m_bCrownEnabled(0),
      m_bLipflapping(0), m_pCrownData(new hv::TileAnimData(kCrownData, false, false)),
      m_pCrown(new hv::TileAnimation(m_pCrownData.get()))
{
    m_pCrown->Hold(kMumCrownSequence, 0, false, false);
    m_pCrown->SetAnchor(anim::kOrigin);
    m_pCrown->SetAnchorEnabled(true);
    m_pCrown->SetVisible(false);
    if (hv::AnimationEngine* engine = MumEngine(pool))
        engine->AddAnimation(m_pCrown.get());
}

MumBear::~MumBear()
{
    // Removed from the engine before the crown is freed below, so the engine keeps no pointer to a
    // deleted animation.
    if (hv::AnimationEngine* engine = MumEngine(GetContextPool()))
        engine->RemoveAnimation(m_pCrown.get());
    m_pCrown.reset();
    m_pCrownData.reset();
    m_AnxiousSequencer.Empty();
    m_LipflapSequencer.Empty();
}

bool MumBear::HandleAction(uint32_t key, uint32_t value)
{
    return AdventureCharacter::HandleAction(key, value);
}

void MumBear::SetBodyLoop(bool loop)
{
    if (hv::TileAnimation* body = GetTileAnimation())
        body->SetLoop(loop);
}

void MumBear::PlayBody(char const* sequence)
{
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Play(hv::HashString(sequence), 0);
}

void MumBear::StartAnxious()
{
    m_bAnxious = 1;
    SetBodyLoop(false);
    ContinueAnxious();
}

void MumBear::ContinueAnxious()
{
    hv::TileAnimation* body = GetTileAnimation();
    m_AnxiousSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, kMumIdle, 0, false, 0));
    // Example: a draw of 2 makes the cycle Mum_Idle, Mum_Anxious, Mum_Anxious, then the call that
    // appends the next cycle.
    uint32_t const fidgets = hv::GameHost::GetRandomU32(3);
    for (uint32_t i = 0; i < fidgets; ++i)
        m_AnxiousSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, kMumAnxious, 0, false, 0));
    // Only one cycle is queued at a time; the loop goes on until StopAnxious empties the queue.
    m_AnxiousSequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&MumBear::ContinueAnxious, this), 0));
}

void MumBear::StopAnxious()
{
    m_bAnxious = 0;
    m_AnxiousSequencer.Empty();
    // A running lip flap keeps the body: it ends on its own and restores the idle.
    if (m_bLipflapping)
        return;
    SetBodyLoop(true);
    PlayBody("Mum_Idle");
}

void MumBear::PlayLipflap(std::string const& sequence)
{
    hv::TileAnimation* body = GetTileAnimation();
    // Loop off, the mouth sequence, loop on, in that order; several calls queue their flaps one
    // after another.
    m_LipflapSequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&MumBear::SetBodyLoop, this, false), 0));
    m_LipflapSequencer.AppendItem(
        new hvfw::PlayAnimSequenceSeqItem(body, hv::HashString(sequence.c_str()), 0, false, 0));
    m_LipflapSequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&MumBear::SetBodyLoop, this, true), 0));
    m_bLipflapping = 1;
}

void MumBear::Update(uint32_t dt)
{
    hv::TileAnimation* body = GetTileAnimation();
    if (m_bCrownEnabled && body != nullptr) {
        hv::Vector3 const p = body->GetPoint(kMumCrownPoint, -1, hv::TileAnimation::CurrentSequence);
        // An all-zero point is taken as no crown point on this frame, so the crown hides instead
        // of sitting at the origin.
        if (p.x == hv::Fixed() && p.y == hv::Fixed() && p.z == hv::Fixed()) {
            m_pCrown->SetVisible(false);
        } else {
            m_pCrown->SetVisible(true);
            // X and y follow the point, but the depth comes from the body, not from the point's z.
            m_pCrown->SetPosition(hv::Vector3(p.x, p.y, body->GetDepth() - kMumCrownLift));
        }
    }
    if (m_bLipflapping) {
        m_LipflapSequencer.Update(dt);
        // Once the queue runs dry the body returns to Mum_Idle; if the anxious loop is still on,
        // looping goes off again, since the flap's last item turned it on.
        if (m_LipflapSequencer.IsEmpty()) {
            m_bLipflapping = 0;
            PlayBody("Mum_Idle");
            if (m_bAnxious)
                SetBodyLoop(false);
        }
    } else if (m_bAnxious) {
        m_AnxiousSequencer.Update(dt);
    }
    AdventureInteractable::Update(dt);
}

} // namespace game
