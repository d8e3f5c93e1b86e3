/*
 * Owns the on-screen Home and Hint buttons for the scene shell. SetUp creates them and opens them
 * as a window. ShowFor picks which ones are visible from the scene's catalogue row, and Destroy
 * closes and deletes them. Every other method forwards to the buttons. With none made (before
 * SetUp, on the handheld screen, or after Destroy), each does nothing and each query answers
 * false.
 */
#include "src/common/activity/shell/SceneSoftButtons.h"

#include "engine/display/Screen.h"
#include "engine/display/WindowManager.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "src/common/activity/shell/CloseBeforeDelete.h"
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

// Only a screen of exactly 320 by 240 counts as the handheld; any other size, such as 320 by 480,
// gets soft buttons.
const int kHandheldWidth = 320;
const int kHandheldHeight = 240;

} // namespace

SceneSoftButtons::SceneSoftButtons() = default;

SceneSoftButtons::~SceneSoftButtons() = default;

void SceneSoftButtons::SetUp(hv::Screen* screen)
{
    // The handheld has Home and Hint keys of its own; every other screen gets them drawn,
    // in the corners of its virtual-pixel rectangle.
    if (screen == nullptr || (screen->GetWidth() == kHandheldWidth && screen->GetHeight() == kHandheldHeight))
        return;
    m_pButtons.reset(new hvfw::MoxaSoftButtons("HomeButton", "HintButton"));
    m_pButtons->SetScreen(screen);
    if (hv::WindowManager* windows = hv::WindowManager::sm_pInstance)
        windows->OpenWindow(m_pButtons.get(), true);
}

void SceneSoftButtons::Destroy()
{
    if (!m_pButtons)
        return;
    // The buttons are closed in the window manager first, so it keeps no pointer to them once
    // reset deletes them.
    CloseBeforeDelete(m_pButtons.get());
    m_pButtons.reset();
}

void SceneSoftButtons::ShowFor(uint32_t id)
{
    if (!m_pButtons)
        return;
    SceneRow const* row = SceneCatalog::Find(id);
    // A scene missing from the catalogue shows both buttons; eShowHintOnly, for example, hides
    // Home and shows Hint.
    SoftButtonRule const rule = row != nullptr ? row->m_eSoftButtons : eShowHomeAndHint;
    m_pButtons->SetHomeButtonVisible(rule == eShowHomeAndHint || rule == eShowHomeOnly);
    m_pButtons->SetHintButtonVisible(rule == eShowHomeAndHint || rule == eShowHintOnly);
}

void SceneSoftButtons::Untrigger()
{
    if (m_pButtons)
        m_pButtons->Untrigger();
}

bool SceneSoftButtons::GetHomeButtonTouched() const
{
    // The touch fields are read straight from the buttons, and any nonzero value means touched.
    return m_pButtons && m_pButtons->m_bHomeTouched != 0;
}

bool SceneSoftButtons::GetHintButtonTouched() const
{
    return m_pButtons && m_pButtons->m_bHintTouched != 0;
}

void SceneSoftButtons::TriggerHomeButton()
{
    if (m_pButtons)
        m_pButtons->TriggerHomeButton();
}

void SceneSoftButtons::TriggerHintButton()
{
    if (m_pButtons)
        m_pButtons->TriggerHintButton();
}

void SceneSoftButtons::SetSoftUIVisibility(bool visible)
{
    if (m_pButtons)
        m_pButtons->SetButtonsVisible(visible);
}

void SceneSoftButtons::LockSoftUI()
{
    if (m_pButtons)
        m_pButtons->SetLocked(true);
}

void SceneSoftButtons::UnlockSoftUI()
{
    if (m_pButtons)
        m_pButtons->SetLocked(false);
}

bool SceneSoftButtons::IsSoftUILocked() const
{
    return m_pButtons && m_pButtons->GetLocked();
}

void SceneSoftButtons::HighlightHintButton()
{
    if (m_pButtons)
        m_pButtons->HighlightHintButton();
}

void SceneSoftButtons::UnHighlightHintButton()
{
    if (m_pButtons)
        m_pButtons->UnHighlightHintButton();
}

} // namespace game
