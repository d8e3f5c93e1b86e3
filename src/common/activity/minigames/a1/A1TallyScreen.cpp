/*
 * Builds the riding result board and its spoken read-out as a queue of sequencer items. Open
 * queues, in order, the score clips (or a fixed pair for a score of 0), a switch of the text from
 * score to time, the board held on Idle3, the spoken time and a clip chosen by the best-time flag,
 * with kWaitMs waits between parts. SetScore and SetTime both write through ShowText, so the later
 * call decides what the board shows.
 */
#include "src/common/activity/minigames/a1/A1TallyScreen.h"

#include <cstdio>
#include <string>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "framework/app/Title.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/shared/KestraneTimeToVO.h"
#include "src/common/activity/shared/ScoreReadOut.h"

HV_DEFINE_RTTI(game::A1TallyScreen, "A1TallyScreen", hv::Window)

namespace game {

namespace {

constexpr uint32_t kTallyIdle3 = hv::HashString("Idle3");

} // namespace

A1TallyScreen::A1TallyScreen(uint32_t score, uint32_t timeMs, bool newBestTime)
    : GameTallyScreen(score), m_uTime(timeMs), m_uMinutes(0), m_uSeconds(0), m_bNewBestTime(newBestTime ? 1 : 0)
{
    SetScore(score);
    m_Engine.AddAnimation(m_pBoard.get());
    m_Engine.AddAnimation(&m_Text);
}

A1TallyScreen::~A1TallyScreen()
{
    // Only a screen that is not closed is closed, and only while a window manager exists.
    if (GetWindowState() != eClosed && hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(this);
}

void A1TallyScreen::QueueWait()
{
    m_Sequencer.AppendItem(new hvfw::WaitSeqItem(kWaitMs));
}

void A1TallyScreen::Open()
{
    hv::Window::Open();
    // Items left from an earlier Open are dropped, so opening twice does not queue the read-out
    // twice.
    m_Sequencer.Empty();
    QueueClip("KVNAVS0099");
    if (m_uScore == 0) {
        QueueClip("KVNA0669");
        QueueWait();
        QueueClip("KVNA0505");
    } else {
        for (std::string const& clip : ScoreReadOut(m_uScore, hvfw::Title::GetLocale()))
            QueueClip(clip.c_str());
        QueueClip("SFX_Fanfare");
        QueueWait();
        QueueClip("KVNAVS0095");
    }
    // SetTime runs as a sequencer item, so the text changes from score to time only when the
    // read-out reaches this point.
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<uint32_t>(
        &hvfw::ClassFuncWithParam<A1TallyScreen, uint32_t, &A1TallyScreen::SetTime>, this, m_uTime));
    m_Sequencer.AppendItem(new hvfw::HoldAnimSequenceSeqItem(m_pBoard.get(), kTallyIdle3, 0));
    QueueClip("KVNAVS0100");
    KestraneTimeToVO().SequenceTimeString(static_cast<int>(m_uTime / 60000), static_cast<int>((m_uTime / 1000) % 60),
                                          m_Sequencer);
    QueueClip(m_bNewBestTime != 0 ? "KVNAVS0101" : "KVNAVS0102");
    QueueWait();
}

void A1TallyScreen::SetScore(uint32_t n)
{
    char text[20];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    ShowText(text);
}

void A1TallyScreen::SetTime(uint32_t ms)
{
    // Worked example: 125000 ms gives 125000 / 60000 = 2 minutes and (125000 / 1000) % 60 = 5
    // seconds, shown as 02:05; minutes are not wrapped at 60.
    m_uMinutes = ms / 60000;
    m_uSeconds = (ms / 1000) % 60;
    char text[20];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m_uMinutes), static_cast<int>(m_uSeconds));
    ShowText(text);
}

} // namespace game
