/*
 * Builds and runs the result board window. The constructor places the board animation and a text
 * surface on the board's "Score" point. Derived classes then fill the line with ShowText and the
 * spoken script with QueueClip. Update advances that script. HandleInput lets input pass until the
 * script is empty, then closes the window through the window manager, or directly when there is
 * none.
 */
#include "src/common/activity/shared/GameTallyScreen.h"

#include <cstdio>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "engine/text/FontManager.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// The board's anchor, its text point and its held sequence, all hashed at compile time.
constexpr uint32_t kTallyOrigin = hv::HashString("Origin");
constexpr uint32_t kTallyScore = hv::HashString("Score");
constexpr uint32_t kTallyIdle = hv::HashString("Idle");

} // namespace

GameTallyScreen::GameTallyScreen(uint32_t score)
    : m_pBoardData(new hv::TileAnimData("TallyScreen", false, false)), m_uScore(score), m_pFont(nullptr), m_acText()
{
    m_pBoard.reset(new hv::TileAnimation(m_pBoardData.get()));
    m_pBoard->SetAnchor(kTallyOrigin);
    m_pBoard->SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), hv::Fixed(100)));
    // Holds frame 0 of "Idle" and keeps whatever flips the board already has.
    m_pBoard->Hold(kTallyIdle, 0, m_pBoard->GetHFlip(), m_pBoard->GetVFlip());

    m_Text.Initialise(128, 64, 12);
    // The surface clears to fully transparent black, so only the glyphs cover the board.
    m_Text.SetClearAlpha(hv::Fixed(0));
    m_Text.SetClearColor(hv::Vector3());
    // This is read after the Hold above, so the point comes from the held "Idle" sequence.
    hv::Vector3 const at = m_pBoard->GetPoint(kTallyScore, -1, hv::TileAnimation::CurrentSequence);
    m_Text.m_Position = hv::Vector3(at.x, at.y, hv::Fixed(50));
    m_TextProps.m_Color = hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    m_TextProps.m_Alpha = hv::Fixed(1);
    m_TextProps.m_HAlign = hv::TextProperties::eHCentre;
    m_TextProps.m_VAlign = hv::TextProperties::eVCentre;
    m_TextProps.m_bShadow = 0;
    // Without a font manager the font stays null.
    if (hv::FontManager::sm_pInstance != nullptr)
        m_pFont = hv::FontManager::sm_pInstance->GetFont("VUDevev", 12);
}

GameTallyScreen::~GameTallyScreen()
{
    // Steps point at the board.
    m_Sequencer.Empty();
    // Both are taken out of the engine before the board is freed, so the engine keeps no pointer
    // to them.
    m_Engine.RemoveAnimation(&m_Text);
    m_Engine.RemoveAnimation(m_pBoard.get());
    m_pBoard.reset();
    m_pBoardData.reset();
    // A font is handed back only while its manager still exists.
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
}

void GameTallyScreen::QueueClip(char const* name)
{
    m_Sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(name, eEffectCategory, 0, false, 100));
}

void GameTallyScreen::ShowText(char const* text)
{
    // Longer text is cut to 19 characters plus the terminator. The surface is cleared first so the
    // previous line does not show through.
    std::snprintf(m_acText, sizeof m_acText, "%s", text);
    m_Text.Clear();
    m_Text.DrawText(m_acText, m_pFont, hv::Fixed(0), hv::Fixed(0), m_TextProps);
}

void GameTallyScreen::Update(uint32_t dt)
{
    m_Sequencer.Update(dt);
}

void GameTallyScreen::Draw()
{
    m_Engine.Draw();
}

void GameTallyScreen::Close()
{
    // Any steps not yet run are dropped after the window closes, so no later clip starts.
    hv::Window::Close();
    m_Sequencer.Empty();
}

bool GameTallyScreen::HandleInput()
{
    if (!m_Sequencer.IsEmpty())
        return false;
    // A closed window is not closed again. Either way the input is claimed.
    if (GetWindowState() != eClosed) {
        if (hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(this);
        else
            Close();
    }
    return true;
}

} // namespace game
