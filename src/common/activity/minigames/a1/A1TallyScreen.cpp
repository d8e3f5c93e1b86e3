#include "src/common/activity/minigames/a1/A1TallyScreen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "engine/text/FontManager.h"
#include "framework/app/Title.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/shared/KestraneTimeToVO.h"
#include "src/common/activity/shared/ScoreReadOut.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::A1TallyScreen, "A1TallyScreen", hv::Window)

namespace game {

namespace {

constexpr uint32_t kTallyOrigin = hv::HashString("Origin");
constexpr uint32_t kTallyScore = hv::HashString("Score");
constexpr uint32_t kTallyIdle = hv::HashString("Idle");
constexpr uint32_t kTallyIdle3 = hv::HashString("Idle3");

} // namespace

A1TallyScreen::A1TallyScreen(uint32_t score, uint32_t timeMs, bool newBestTime)
    : m_pAnimData(new hv::TileAnimData("TallyScreen", false, false)), m_uScore(score), m_pFont(nullptr),
      m_uTime(timeMs), m_uMinutes(0), m_uSeconds(0), m_bNewBestTime(newBestTime ? 1 : 0), m_acText()
{
    m_pAnim.reset(new hv::TileAnimation(m_pAnimData.get()));
    m_pAnim->SetAnchor(kTallyOrigin);
    m_pAnim->SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), hv::Fixed(100)));
    m_pAnim->Hold(kTallyIdle, 0, m_pAnim->GetHFlip(), m_pAnim->GetVFlip());

    m_Text.Initialise(128, 64, 12);
    m_Text.SetClearAlpha(hv::Fixed(0));
    m_Text.SetClearColor(hv::Vector3());
    hv::Vector3 const at = m_pAnim->GetPoint(kTallyScore, -1, hv::TileAnimation::CurrentSequence);
    m_Text.m_Position = hv::Vector3(at.x, at.y, hv::Fixed(50));
    m_TextProps.m_Color = hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    m_TextProps.m_Alpha = hv::Fixed(1);
    m_TextProps.m_HAlign = hv::TextProperties::eHCentre;
    m_TextProps.m_VAlign = hv::TextProperties::eVCentre;
    m_TextProps.m_bShadow = 0;
    if (hv::FontManager::sm_pInstance != nullptr)
        m_pFont = hv::FontManager::sm_pInstance->GetFont("VUDevev", 12);
    SetScore(score);
    m_Engine.AddAnimation(m_pAnim.get());
    m_Engine.AddAnimation(&m_Text);
}

A1TallyScreen::~A1TallyScreen()
{
    if (GetWindowState() != eClosed && hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(this);
    // Steps point at the board.
    m_Sequencer.Empty();
    m_Engine.RemoveAnimation(&m_Text);
    m_Engine.RemoveAnimation(m_pAnim.get());
    m_pAnim.reset();
    m_pAnimData.reset();
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
}

void A1TallyScreen::QueueClip(char const* name)
{
    m_Sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(name, eEffectCategory, 0, false, 100));
}

void A1TallyScreen::QueueWait()
{
    m_Sequencer.AppendItem(new hvfw::WaitSeqItem(kWaitMs));
}

void A1TallyScreen::Open()
{
    hv::Window::Open();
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
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<uint32_t>(
        &hvfw::ClassFuncWithParam<A1TallyScreen, uint32_t, &A1TallyScreen::SetTime>, this, m_uTime));
    m_Sequencer.AppendItem(new hvfw::HoldAnimSequenceSeqItem(m_pAnim.get(), kTallyIdle3, 0));
    QueueClip("KVNAVS0100");
    KestraneTimeToVO().SequenceTimeString(static_cast<int>(m_uTime / 60000), static_cast<int>((m_uTime / 1000) % 60),
                                          m_Sequencer);
    QueueClip(m_bNewBestTime != 0 ? "KVNAVS0101" : "KVNAVS0102");
    QueueWait();
}

void A1TallyScreen::Close()
{
    hv::Window::Close();
    m_Sequencer.Empty();
}

void A1TallyScreen::Update(uint32_t dt)
{
    m_Sequencer.Update(dt);
}

void A1TallyScreen::Draw()
{
    m_Engine.Draw();
}

bool A1TallyScreen::HandleInput()
{
    if (!m_Sequencer.IsEmpty())
        return false;
    if (GetWindowState() != eClosed) {
        if (hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(this);
        else
            Close();
    }
    return true;
}

void A1TallyScreen::ShowText(char const* text)
{
    std::snprintf(m_acText, sizeof m_acText, "%s", text);
    m_Text.Clear();
    m_Text.DrawText(m_acText, m_pFont, hv::Fixed(0), hv::Fixed(0), m_TextProps);
}

void A1TallyScreen::SetScore(uint32_t n)
{
    char text[20];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    ShowText(text);
}

void A1TallyScreen::SetTime(uint32_t ms)
{
    m_uMinutes = ms / 60000;
    m_uSeconds = (ms / 1000) % 60;
    char text[20];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m_uMinutes), static_cast<int>(m_uSeconds));
    ShowText(text);
}

} // namespace game
