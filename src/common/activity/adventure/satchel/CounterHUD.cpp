/*
 * Shows a number as an animation frame. The counter loads its own animation data, holds one frame
 * of the named sequence and registers the animation with the engine. SetCount later picks the
 * frame equal to the count, clamped to the frames there are. The data must outlive the animation
 * built on it.
 */
#include "src/common/activity/adventure/satchel/CounterHUD.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/shell/AnimNames.h"

namespace game {

// Members are built in declaration order, so m_pData exists before the animation is made from it.
CounterHUD::CounterHUD(std::string const& animFile, std::string const& sequence, hv::Vector2 const& position,
                       hv::AnimationEngine& engine)
    : m_iCount(0), m_pEngine(&engine), m_pData(new hv::TileAnimData(animFile.c_str(), false, false)),
      m_pAnimation(new hv::TileAnimation(m_pData.get()))
{
    // Missing data is only logged; the counter is still built and registered.
    if (!m_pData->IsLoaded())
        hv::AutomationPrintf("CounterHUD: animation \"%s\" not loaded; the counter shows nothing\n", animFile.c_str());
    m_pAnimation->Hold(hv::HashString(sequence.c_str()), 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
    m_pAnimation->SetAnchor(anim::kOrigin);
    m_pAnimation->SetAnchorEnabled(true);
    m_pAnimation->SetPosition(position);
    m_pAnimation->SetDepth(hv::Fixed(5));
    m_pEngine->AddAnimation(m_pAnimation.get());
}

CounterHUD::~CounterHUD()
{
    // Taken off the engine before it is freed, and freed before the data it draws from.
    if (m_pAnimation) {
        m_pEngine->RemoveAnimation(m_pAnimation.get());
        m_pAnimation.reset();
    }
    m_pData.reset();
}

void CounterHUD::SetCount(int n)
{
    m_iCount = n;
    // A negative frame would play backwards from the end and a frame past the end would
    // wrap round: either shows a number that is not the count.
    int frame = n < 0 ? 0 : n;
    // Example: with 10 frames, a count of 12 shows frame 9 and a count of -3 shows frame 0, and
    // both are logged. With no frames, only the lower bound applies.
    int const frames = m_pAnimation->GetTotalFrames();
    if (frames > 0 && frame >= frames)
        frame = frames - 1;
    if (frame != n)
        hv::AutomationPrintf("CounterHUD: no frame for the count %d; showing frame %d\n", n, frame);
    // Holds the frame on the sequence already playing, with both flips cleared.
    m_pAnimation->Hold(m_pAnimation->GetCurrentSequenceHash(), frame, false, false);
}

void CounterHUD::Show()
{
    m_pAnimation->SetVisible(true);
}

void CounterHUD::Hide()
{
    m_pAnimation->SetVisible(false);
}

bool CounterHUD::IsVisible() const
{
    return m_pAnimation->m_bVisible;
}

hv::Rectangle CounterHUD::GetBounds() const
{
    return m_pAnimation->GetRect(hv::TileAnimation::DefaultBoundsRect, -1, hv::TileAnimation::CurrentSequence);
}

} // namespace game
