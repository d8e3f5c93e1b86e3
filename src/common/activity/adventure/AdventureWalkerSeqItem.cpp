/*
 * Script steps that drive the heroine's walker: each item starts its action in Initialize and, in
 * Update, returns true while it still runs and false once it is done. The movement items hand
 * their per-update work to the walker's step calls and end when those return false. The switch
 * items only change a walker setting when they start. The special-animation item loads its art
 * once, swaps it in for the heroine's own animation while it plays once, and swaps back in
 * Terminate or in the destructor.
 */
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/AnimNames.h"

namespace game {

namespace {

const hv::Fixed kItemFleeFactor = hv::Fixed::FromRaw(183500); // 2.8

} // namespace

void WalkToSeqItem::Initialize()
{
    m_pWalker->WalkToInit(m_vTarget);
}

bool WalkToSeqItem::Update(uint32_t dt)
{
    return m_pWalker->WalkStep(dt);
}

// The first step gets zero time and its result is dropped, so only the second step, which gets the
// full dt, decides when the item ends.
bool TwiceWalkToSeqItem::Update(uint32_t dt)
{
    m_pWalker->WalkStep(0);
    return m_pWalker->WalkStep(dt);
}

void TurnToSeqItem::Initialize()
{
    m_pWalker->TurnTo(m_vTarget);
}

bool TurnToSeqItem::Update(uint32_t dt)
{
    return m_pWalker->TurnStep(dt);
}

// When TestFaceTo refuses the target, no facing is set up, and Update still relies on FaceStep to
// report the end.
void FaceToSeqItem::Initialize()
{
    if (m_pWalker->TestFaceTo(m_vTarget))
        m_pWalker->FaceToInit(m_vTarget);
}

bool FaceToSeqItem::Update(uint32_t dt)
{
    return m_pWalker->FaceStep(dt);
}

// The position is read now, not when the item was made; an empty source or a false answer leaves
// the facing unchanged.
void DelayedFaceToSeqItem::Initialize()
{
    hv::Vector3 p;
    if (m_Source.empty() || !m_Source(p))
        return;
    // Only x and y are used; the source's z is dropped.
    hv::Vector2 const at(p.x, p.y);
    if (m_pWalker->TestFaceTo(at))
        m_pWalker->FaceToInit(at);
}

bool DelayedFaceToSeqItem::Update(uint32_t dt)
{
    return m_pWalker->FaceStep(dt);
}

void EnableInputSeqItem::Initialize()
{
    m_pWalker->SetInputDisabled(false);
}

// Disabling input also clears the ignore-stuck flag; enabling input does not set it back.
void DisableInputSeqItem::Initialize()
{
    m_pWalker->SetInputDisabled(true);
    m_pWalker->SetIgnoreStuck(false);
}

void SetKeepWalkingSeqItem::Initialize()
{
    m_pWalker->SetKeepWalking(true);
}

void ClearKeepWalkingSeqItem::Initialize()
{
    m_pWalker->SetKeepWalking(false);
}

// Nothing here checks whether a speed-up is in force, so each run divides the step length again
// and doubles the frame time again.
void RestoreWalkSpeedSeqItem::Initialize()
{
    m_pWalker->SetStepLength(m_pWalker->GetStepLength() / kItemFleeFactor);
    m_pWalker->SetFrameTimeMs(m_pWalker->GetFrameTimeMs() * 2);
}

PlaySpecialAnimationSeqItem::PlaySpecialAnimationSeqItem(AdventureWalker* walker, std::string const& file,
                                                         uint32_t seq, uint32_t id)
    : AdventureWalkerSeqItem(walker, id), m_sFile(file), m_uSeq(seq), m_pData(), m_pAnim(), m_bShown(false),
      m_bLoadTried(false)
{
}

// A step destroyed while still shown is undone here too: the heroine's own animation is shown
// again and the special one leaves the engine.
PlaySpecialAnimationSeqItem::~PlaySpecialAnimationSeqItem()
{
    if (m_bShown)
        Terminate();
}

// Loading is tried only once: after a failed load m_bLoadTried stays set, so later calls return
// the empty pointer without reading the file again. m_pData is declared before m_pAnim, so the
// data is destroyed after the animation that was built on its raw pointer.
boost::shared_ptr<hv::TileAnimation> PlaySpecialAnimationSeqItem::GetAnimPtr()
{
    if (m_pAnim == nullptr && !m_bLoadTried) {
        m_bLoadTried = true;
        boost::shared_ptr<hv::TileAnimData> data(new hv::TileAnimData(m_sFile.c_str(), false, false));
        if (!data->IsLoaded()) {
            hv::AutomationPrintf("Special animation \"%s\" does not load\n", m_sFile.c_str());
            return m_pAnim;
        }
        m_pData = data;
        m_pAnim.reset(new hv::TileAnimation(m_pData.get()));
    }
    return m_pAnim;
}

void PlaySpecialAnimationSeqItem::Initialize()
{
    GetAnimPtr();
    // On a missing file or sequence, m_bShown stays false, so Update returns false at once and
    // Terminate does nothing.
    if (m_pAnim == nullptr || !m_pAnim->HasSequence(m_uSeq)) {
        if (m_pAnim != nullptr)
            hv::AutomationPrintf("Special animation \"%s\" has no sequence 0x%08x; it is skipped\n", m_sFile.c_str(),
                                 static_cast<unsigned>(m_uSeq));
        return;
    }
    // If the scene is not an AdventureScene, the animation never joins an engine and keeps its
    // default scale, but the heroine is still hidden.
    AdventureScene* scene = hv::dynamic_downcast<AdventureScene>(m_pWalker->GetContextPool().m_pScene);
    hv::AnimationEngine* engine = scene != nullptr ? scene->GetWorldAnimationEngine() : nullptr;
    if (engine != nullptr)
        engine->AddAnimation(m_pAnim.get());
    if (hv::TileAnimation* own = m_pWalker->GetTileAnimation())
        own->SetVisible(false);
    m_bShown = true;
    hv::Vector3 const p = m_pWalker->GetPosition();
    // The animation is anchored at its origin and placed at the walker's position, scaled by the
    // scene's scale for that y.
    m_pAnim->SetAnchorHash(anim::kOrigin);
    m_pAnim->SetAnchorEnabled(true);
    m_pAnim->SetPosition(p);
    if (scene != nullptr)
        m_pAnim->SetScale(scene->GetScale(p.y));
    // This file has two body layers, and exactly one is enabled depending on whether the heroine
    // has her bow.
    if (m_sFile == "TamsraTake") {
        bool const bow = scene != nullptr && scene->HeroineHasBow();
        m_pAnim->SetLayerEnabled(hv::HashString("Body0"), !bow);
        m_pAnim->SetLayerEnabled(hv::HashString("Body1"), bow);
    }
    // Playing without looping lets IsAnimEnded turn true, which ends the item through Update.
    m_pAnim->SetLoop(false);
    m_pAnim->Play(m_uSeq, 0);
}

bool PlaySpecialAnimationSeqItem::Update(uint32_t)
{
    return m_bShown && m_pAnim != nullptr && !m_pAnim->IsAnimEnded();
}

void PlaySpecialAnimationSeqItem::Terminate()
{
    // The m_bShown guard makes a second call, such as the one from the destructor, do nothing.
    if (!m_bShown)
        return;
    m_bShown = false;
    if (hv::TileAnimation* own = m_pWalker->GetTileAnimation())
        own->SetVisible(true);
    AdventureScene* scene = hv::dynamic_downcast<AdventureScene>(m_pWalker->GetContextPool().m_pScene);
    hv::AnimationEngine* engine = scene != nullptr ? scene->GetWorldAnimationEngine() : nullptr;
    if (engine != nullptr && m_pAnim != nullptr)
        engine->RemoveAnimation(m_pAnim.get());
}

} // namespace game
