/*
 * While a voice clip plays, hides the walker's body animation and shows a separate lip-flap tile
 * animation at the walker's position, playing a new mouth shape each time the previous one ends.
 * Shapes come first from the clip's list in specialVOs, if it has one, and then at random; the row
 * played combines the shape with the walker's facing. Initialize sets everything up, and Update
 * ends the item once nothing plays on the voice category. Terminate restores the body, the idles
 * and the facing, then calls Release, which frees the lip-flap animation; the destructor calls
 * Release as well.
 */
#include "src/common/activity/adventure/SayLipFlappedVOSeqItem.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

// Each row pairs the hash of "LipflapN" with that name, so index n of LipflapHashes plays the
// sequence "LipflapN".
#define GAME_LIPFLAP_ROW(n) {hv::HashString("Lipflap" #n), "Lipflap" #n}
LipflapHash const LipflapHashes[26] = {
    GAME_LIPFLAP_ROW(0),  GAME_LIPFLAP_ROW(1),  GAME_LIPFLAP_ROW(2),  GAME_LIPFLAP_ROW(3),  GAME_LIPFLAP_ROW(4),
    GAME_LIPFLAP_ROW(5),  GAME_LIPFLAP_ROW(6),  GAME_LIPFLAP_ROW(7),  GAME_LIPFLAP_ROW(8),  GAME_LIPFLAP_ROW(9),
    GAME_LIPFLAP_ROW(10), GAME_LIPFLAP_ROW(11), GAME_LIPFLAP_ROW(12), GAME_LIPFLAP_ROW(13), GAME_LIPFLAP_ROW(14),
    GAME_LIPFLAP_ROW(15), GAME_LIPFLAP_ROW(16), GAME_LIPFLAP_ROW(17), GAME_LIPFLAP_ROW(18), GAME_LIPFLAP_ROW(19),
    GAME_LIPFLAP_ROW(20), GAME_LIPFLAP_ROW(21), GAME_LIPFLAP_ROW(22), GAME_LIPFLAP_ROW(23), GAME_LIPFLAP_ROW(24),
    GAME_LIPFLAP_ROW(25),
};
#undef GAME_LIPFLAP_ROW

namespace {

// The list ends with kListEnd, where NextShape stops reading it.
uint8_t const kLipPlaceholderShapes[] = {3, 7, 3, 15, 22, 21, 19, 20, 3, SayLipFlappedVOSeqItem::kListEnd};
constexpr uint32_t kLipBody0 = hv::HashString("Body0");
constexpr uint32_t kLipBody1 = hv::HashString("Body1");
constexpr uint32_t kLipIdle2 = hv::HashString("Idle2");
const uint32_t kLipFacingUp = 0;
const uint32_t kLipFacingDown = 2;

} // namespace

SpecialVO const specialVOs[1] = {{"placeholder", kLipPlaceholderShapes}};

SayLipFlappedVOSeqItem::SayLipFlappedVOSeqItem(AdventureWalker* walker, std::string const& clip, uint32_t id)
    : AdventureWalkerSeqItem(walker, id), m_sClip(clip), m_pData(), m_pAnim(), m_pEngine(nullptr), m_bTurned(false),
      m_bShowing(false), m_uLastShape(kNoShape), m_pShapes(nullptr)
{
}

SayLipFlappedVOSeqItem::~SayLipFlappedVOSeqItem()
{
    Release();
}

uint32_t SayLipFlappedVOSeqItem::RowFor(uint32_t shape, uint32_t direction)
{
    // Shapes up to 19 are ORed with the facing, and higher shapes are used as they are; anything
    // past 25 is clamped to 25. For example, shape 8 facing 2 gives row 10, and shape 21 gives row
    // 21.
    uint32_t const row = shape <= 19 ? (shape | direction) : shape;
    return row < 26 ? row : 25;
}

void SayLipFlappedVOSeqItem::Initialize()
{
    // With no walker nothing is set up and m_pAnim stays null, so Update only waits on the voice
    // and never reaches PlayShape.
    if (m_pWalker == nullptr)
        return;
    m_pWalker->SetIdlesSuspended(true);
    // Speech cuts a one-off animation short, running or still waiting.
    hvfw::Sequencer& own = m_pWalker->GetSequencer();
    // The walker's own sequencer is searched by id, and TerminateItemID is called at most once.
    for (hvfw::SequencerItem* item : own) {
        if (item->GetID() == AdventureWalker::kSpecialAnimationId) {
            own.TerminateItemID(AdventureWalker::kSpecialAnimationId, false);
            break;
        }
    }

    AdventureScene* scene = hv::dynamic_downcast<AdventureScene>(m_pWalker->GetContextPool().m_pScene);
    hv::AnimationContext* context = scene != nullptr ? scene->GetAnimationContext() : nullptr;
    // The engine is null when the scene or its context is missing. The animation is still built
    // but not registered, and Release then skips the removal.
    m_pEngine = context != nullptr ? context->m_pAnimationEngine : nullptr;
    m_pData.reset(new hv::TileAnimData("TamsraLipFlap", false, false));
    m_pAnim.reset(new hv::TileAnimation(m_pData.get()));
    if (m_pEngine != nullptr)
        m_pEngine->AddAnimation(m_pAnim.get());
    // m_bShowing marks the body as hidden, so that Terminate knows it has to show it again.
    m_bShowing = true;
    if (hv::TileAnimation* body = m_pWalker->GetTileAnimation())
        body->SetVisible(false);
    hv::Vector3 const at = m_pWalker->GetPosition();
    m_pAnim->SetAnchorHash(anim::kOrigin);
    m_pAnim->SetAnchorEnabled(true);
    m_pAnim->SetPosition(at);
    if (scene != nullptr)
        m_pAnim->SetScale(scene->GetScale(at.y));
    // The Body1 layer is shown when the heroine has her bow, and Body0 otherwise.
    bool const secondLook = scene != nullptr && scene->HeroineHasBow();
    m_pAnim->SetLayerEnabled(kLipBody0, !secondLook);
    m_pAnim->SetLayerEnabled(kLipBody1, secondLook);
    // Without looping each shape ends, which is what lets Update move on to the next.
    m_pAnim->SetLoop(false);

    if (hv::SoundManager::sm_pInstance != nullptr && !m_sClip.empty()) {
        hv::StreamingSound clip(m_sClip, true);
        hv::SoundManager::sm_pInstance->Play(&clip, eVoiceCategory, true);
    }
    // A clip that matches a specialVOs entry takes that entry's shape list, and a later match
    // would replace an earlier one.
    for (SpecialVO const& special : specialVOs) {
        if (m_sClip == special.clip)
            m_pShapes = special.shapes;
    }
    uint32_t first;
    if (m_pShapes != nullptr && *m_pShapes != kListEnd)
        first = *m_pShapes++;
    else
        first = 4 * hv::GameHost::GetRandomU32(5);
    // A heroine facing up is turned to face down for the speech. m_bTurned then makes Terminate
    // play Idle2 on the body afterwards.
    if (m_pWalker->GetLastIdleDir() == kLipFacingUp) {
        m_pWalker->SetLastIdleDir(kLipFacingDown);
        m_bTurned = true;
    }
    PlayShape(first);
}

void SayLipFlappedVOSeqItem::PlayShape(uint32_t shape)
{
    // The shape is recorded before it plays so that NextShape can avoid repeating it.
    m_uLastShape = shape;
    if (m_pAnim != nullptr)
        m_pAnim->Play(LipflapHashes[RowFor(shape, m_pWalker->GetLastIdleDir())].hash, 0);
}

uint32_t SayLipFlappedVOSeqItem::NextShape()
{
    // The end mark stays, so the shapes after a list are random.
    if (m_pShapes != nullptr && *m_pShapes != kListEnd)
        return *m_pShapes++;
    uint32_t shape;
    // Random draws repeat until the result differs from the last shape, so no two shapes in a row
    // are the same.
    do {
        shape = 4 * hv::GameHost::GetRandomU32(5);
    } while (shape == m_uLastShape);
    return shape;
}

bool SayLipFlappedVOSeqItem::Update(uint32_t)
{
    // The item ends when nothing at all plays on the voice category, not only when this clip
    // stops.
    if (hv::SoundManager::sm_pInstance == nullptr || !hv::SoundManager::sm_pInstance->IsPlaying(eVoiceCategory))
        return false;
    if (m_pAnim == nullptr)
        return true;
    // A shape still running at a nonzero speed is left alone. A stopped speed counts as ended, so
    // the next shape plays.
    if (!m_pAnim->IsAnimEnded() && m_pAnim->GetPlaybackSpeed() != hv::Fixed())
        return true;
    PlayShape(NextShape());
    return true;
}

void SayLipFlappedVOSeqItem::Terminate()
{
    if (m_pWalker != nullptr && m_bShowing) {
        hv::TileAnimation* body = m_pWalker->GetTileAnimation();
        // Idle2 is played on the body only when the speech turned the walker around.
        if (m_bTurned && body != nullptr)
            body->Play(kLipIdle2, 0);
        if (body != nullptr)
            body->SetVisible(true);
        m_pWalker->SetIdlesSuspended(false);
    }
    // Release runs before the base Terminate. The destructor's later Release finds m_pAnim null
    // and has nothing left to remove.
    Release();
    AdventureWalkerSeqItem::Terminate();
}

void SayLipFlappedVOSeqItem::Release()
{
    m_bShowing = false;
    // The engine lets go of the animation before the reset frees it.
    if (m_pAnim != nullptr && m_pEngine != nullptr)
        m_pEngine->RemoveAnimation(m_pAnim.get());
    m_pAnim.reset();
    m_pData.reset();
    m_pEngine = nullptr;
}

} // namespace game
