/*
 * Shows a tile animation held on the first frame of its "Idle" sequence at depth 1 while two
 * streaming sounds are queued on an inner sequencer, then keeps the item running for kLingerMs of
 * update time. Initialize creates the animation data and the animation, which the item owns, and
 * hands the animation to the engine. The destructor takes the animation back from the engine,
 * deletes both and empties the sequencer. Update returns true for as long as the item should stay.
 */
#include "src/common/activity/adventure/PopUpSeqItem.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

constexpr uint32_t kPopUpIdle = hv::HashString("Idle");
const uint32_t kPopUpPriority = 100;

} // namespace

PopUpSeqItem::PopUpSeqItem(hv::AnimationEngine& engine, uint32_t id)
    : hvfw::SequencerItem(id), m_pAnimData(nullptr), m_pAnimation(nullptr), m_Sequencer(), m_Engine(engine),
      m_StopWatch()
{
}

PopUpSeqItem::~PopUpSeqItem()
{
    if (m_pAnimation != nullptr) {
        // The engine lets go of the animation before it is deleted, so it never draws a freed
        // object.
        m_Engine.RemoveAnimation(m_pAnimation);
        delete m_pAnimation;
        m_pAnimation = nullptr;
    }
    // The data goes after the animation that was built on it.
    delete m_pAnimData;
    m_pAnimData = nullptr;
    // Stops the sound still playing; one not yet started never plays.
    m_Sequencer.Empty();
}

void PopUpSeqItem::Initialize()
{
    m_pAnimData = new hv::TileAnimData("QuestComplete", false, false);
    m_pAnimation = new hv::TileAnimation(m_pAnimData);
    m_pAnimation->SetDepth(hv::Fixed(1));
    m_pAnimation->Hold(kPopUpIdle, 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
    m_Engine.AddAnimation(m_pAnimation);
    m_Sequencer.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem("h_QUIL_Level_Up_6", eEffectCategory, 0, false, kPopUpPriority));
    m_Sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem("KVNAVS0012", eVoiceCategory, 0, false, kPopUpPriority));
}

bool PopUpSeqItem::Update(uint32_t dt)
{
    // The inner sequencer runs first, so the dt of the frame that finishes the last sound already
    // counts toward the linger.
    m_Sequencer.Update(dt);
    if (!m_Sequencer.IsEmpty())
        return true;
    // Reached only once the sequencer is empty. From here the item ends as soon as the stopwatch's
    // elapsed time reaches kLingerMs.
    m_StopWatch.Start();
    m_StopWatch.Update(dt);
    return m_StopWatch.GetElapsedMs() < kLingerMs;
}

} // namespace game
