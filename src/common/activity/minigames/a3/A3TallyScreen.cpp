/*
 * Builds the round's result panel and its whole script in the constructor. The panel is held on
 * one idle sequence with a text surface over its score point. The sequencer then queues the intro
 * voice and fanfare, a score readout that depends on the score, a switch to a second idle, a step
 * that replaces the score text with the time, the spoken time, a closing line and a final wait.
 * Update only advances that script, and IsDone turns true once it is empty. The destructor clears
 * the script before the panel goes.
 */
#include "src/common/activity/minigames/a3/A3TallyScreen.h"

#include <cstdio>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/text/FontManager.h"
#include "framework/app/SceneManager.h"
#include "framework/app/Title.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/shared/KestraneTimeToVO.h"
#include "src/common/activity/shared/ScoreReadOut.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Hashed names of the anchor, the point and the sequences inside the panel animation.
constexpr uint32_t kA3TallyOrigin = hv::HashString("Origin");
constexpr uint32_t kA3TallyScorePoint = hv::HashString("Score");
constexpr uint32_t kA3TallyIdle2 = hv::HashString("Idle2");
constexpr uint32_t kA3TallyIdle3 = hv::HashString("Idle3");

} // namespace

A3TallyScreen::A3TallyScreen(hv::ContextPool& pool, uint32_t score, uint32_t timeMs, bool newBestTime)
    : m_score(score), m_seconds(timeMs / 1000u), m_pPanel(nullptr), m_contextPool(pool), m_pFont(nullptr)
{
    m_pPanel = NewA3WorldAnimation(pool, "TallyScreen");
    m_pPanel->SetDepth(hv::Fixed(100));
    m_pPanel->SetAnchor(kA3TallyOrigin);
    m_pPanel->SetPosition(hv::Vector2(hv::Fixed(240), hv::Fixed(136)));
    // The panel is held on the first idle until the script switches it to Idle3 after the score
    // readout.
    m_pPanel->Hold(kA3TallyIdle2, 0, m_pPanel->GetHFlip(), m_pPanel->GetVFlip());

    // The font is fetched only when a font manager exists; Show skips drawing and the destructor
    // skips releasing while it stays null.
    if (hv::FontManager::sm_pInstance != nullptr)
        m_pFont = hv::FontManager::sm_pInstance->GetFont("VUDevev", 10);
    m_textProperties.m_Color = hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    m_textProperties.m_Alpha = hv::Fixed(1);
    m_textProperties.m_ShadowColor = hv::Vector3();
    m_textProperties.m_ShadowAlpha = hv::Fixed::FromRaw(0xC000);
    m_textProperties.m_ShadowOffsetX = 1;
    m_textProperties.m_ShadowOffsetY = 1;
    m_textProperties.m_bShadow = 0;
    m_textProperties.m_HAlign = hv::TextProperties::eHCentre;
    m_textProperties.m_VAlign = hv::TextProperties::eVCentre;

    m_text.Initialise(128, 64, 12);
    // The text sits at the panel's score point, read from the current sequence, so this must come
    // after the Hold above.
    hv::Vector3 const at = m_pPanel->GetPoint(kA3TallyScorePoint, -1, hv::TileAnimation::CurrentSequence);
    m_text.m_Position = hv::Vector3(at.x, at.y, hv::Fixed(50));
    m_text.SetClearAlpha(hv::Fixed(0));
    m_text.SetClearColor(hv::Vector3());
    // The surface is registered only when an animation engine is present, and the destructor
    // removes it under the same check.
    if (pool.m_pAnimationContext != nullptr && pool.m_pAnimationContext->m_pAnimationEngine != nullptr)
        pool.m_pAnimationContext->m_pAnimationEngine->AddAnimation(&m_text);

    // The score is on screen from the first frame and is also reported to the scene manager.
    SetScore(score);
    if (auto* scenes = Current::Scenes())
        scenes->SetActivityScore(score);

    SeqClip(m_dialogue.m_tallyIntro, eVoiceCategory);
    SeqClip(m_sfx.m_fanfare, eEffectCategory);
    // Score 0 gets the no-charms line. Scores 1 to 9 get the locale's number clips followed by the
    // charms line, so 3 plays intro, fanfare, the clips for 3, then m_tallyCharms. Exactly 10 gets
    // its own line, and anything above 10 gets no score line at all.
    if (score == 0) {
        SeqClip(m_dialogue.m_tallyNoCharms, eVoiceCategory);
    } else if (score < 10) {
        for (std::string const& clip : ScoreReadOut(score, hvfw::Title::GetLocale()))
            SeqClip(clip, eVoiceCategory);
        SeqClip(m_dialogue.m_tallyCharms, eVoiceCategory);
    } else if (score == 10) {
        SeqClip(m_dialogue.m_tallyTenCharms, eVoiceCategory);
    }
    m_sequencer.AppendItem(new hvfw::HoldAnimSequenceSeqItem(m_pPanel, kA3TallyIdle3, 0));
    // The time replaces the score text only when the script reaches this step, not at
    // construction.
    m_sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<uint32_t>(
        &hvfw::ClassFuncWithParam<A3TallyScreen, uint32_t, &A3TallyScreen::SetTime>, this, m_seconds));
    SeqClip(m_dialogue.m_tallyTime, eVoiceCategory);
    // Minutes and seconds are split here too, so 125 s is spoken as 2 and 5.
    KestraneTimeToVO().SequenceTimeString(static_cast<int>(m_seconds / 60u), static_cast<int>(m_seconds % 60u),
                                          m_sequencer);
    SeqClip(newBestTime ? m_dialogue.m_tallyNewBestTime : m_dialogue.m_htpPlankDone, eVoiceCategory);
    // The final wait keeps IsDone false for kClosingWaitMs after the last clip.
    m_sequencer.AppendItem(new hvfw::WaitSeqItem(kClosingWaitMs));
}

A3TallyScreen::~A3TallyScreen()
{
    // Steps point at the panel.
    m_sequencer.Empty();
    // Deleting the panel is safe only after the sequencer is emptied, because queued steps still
    // point at it.
    DeleteA3WorldAnimation(m_contextPool, m_pPanel);
    if (m_contextPool.m_pAnimationContext != nullptr && m_contextPool.m_pAnimationContext->m_pAnimationEngine != nullptr)
        m_contextPool.m_pAnimationContext->m_pAnimationEngine->RemoveAnimation(&m_text);
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
    m_pFont = nullptr;
}

void A3TallyScreen::SeqClip(std::string const& clip, uint32_t category)
{
    m_sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), category, 0, false, 100));
}

// Each call advances the queued steps by dt; the scene learns the end through IsDone.
void A3TallyScreen::Update(uint32_t dt)
{
    m_sequencer.Update(dt);
}

void A3TallyScreen::Show(std::string const& text)
{
    // The text is stored even without a font, so GetShownText still reports it.
    m_sShown = text;
    // Clearing first keeps the time from drawing over the score; the text is placed at 0,0 and
    // centred by the alignment set in the constructor.
    m_text.Clear();
    if (m_pFont != nullptr)
        m_text.DrawText(m_sShown, m_pFont, hv::Fixed(0), hv::Fixed(0), m_textProperties);
}

void A3TallyScreen::SetScore(uint32_t score)
{
    char text[20];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(score));
    Show(text);
}

// For example, 65 s gives " 01:05 ". Minutes beyond 99 take more digits, which the 24-byte buffer
// still holds.
void A3TallyScreen::SetTime(uint32_t seconds)
{
    char text[24];
    std::snprintf(text, sizeof text, " %02u:%02u ", static_cast<unsigned>(seconds / 60u),
                  static_cast<unsigned>(seconds % 60u));
    Show(text);
}

} // namespace game
