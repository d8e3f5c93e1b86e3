// A module that shows the satchel alone, before any adventure scene exists: the
// services the satchel uses, a HUD animation engine drawn in one window, the satchel
// with three items, and every event and state change it makes written to the debug
// output as a "Satchel:" line. A person drives it with an input script; the end-to-end
// test drives it on both models.
#include <string>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryEventListener.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace {

using game::AbstractAdventureInventory;

// Maps a state id back to a name for the log by hashing each of the five known names and
// comparing; any id that none of them hashes to prints as "?".
char const* StateName(uint32_t id)
{
    for (char const* name : {"Hidden", "Visible", "HiddenToVisible", "VisibleToHidden", "HoldingItem"})
        if (hv::HashString(name) == id)
            return name;
    return "?";
}

// Stands where the adventure scene and the quest manager will: hears the satchel.
class EventLog : public game::AdventureInventoryEventListener {
public:
    // The drop point is logged in whole units through ToInt; the trailing uint32_t of this and the
    // other handlers is not used.
    void OnItemDropped(game::AdventureInventoryItem& item, hv::Vector2 at, uint32_t) override
    {
        hv::AutomationPrintf("Satchel: drop %s at %d,%d\n", item.GetName().c_str(), at.x.ToInt(), at.y.ToInt());
    }
    void OnItemPickedUp(game::AdventureInventoryItem& item, uint32_t) override
    {
        hv::AutomationPrintf("Satchel: pickup %s\n", item.GetName().c_str());
    }
    void OnItemSlotClicked(unsigned short slot, hv::Vector2, uint32_t) override
    {
        hv::AutomationPrintf("Satchel: slot %u\n", static_cast<unsigned>(slot));
    }
    void OnItemAddedToInventory(game::AdventureInventoryItem& item, unsigned short slot, uint32_t) override
    {
        hv::AutomationPrintf("Satchel: added %s %u\n", item.GetName().c_str(), static_cast<unsigned>(slot));
    }
    void OnJournalClicked() override { hv::AutomationPrintf("Satchel: journal\n"); }
};

// Lets the window manager draw the HUD animation engine: Draw passes straight to the engine, held
// by reference, so the engine must outlive the window; SatchelApp declares m_Engine before
// m_pWindow, and Exit closes the window first.
class HudWindow : public hv::Window {
public:
    explicit HudWindow(hv::AnimationEngine& engine) : m_rEngine(engine) {}
    void Draw() override { m_rEngine.Draw(); }

private:
    hv::AnimationEngine& m_rEngine;
};

class SatchelApp : public CAppInterface {
public:
    void Enter() override
    {
        hv::GameHost::Create();
        hv::PathRegistry::Create();
        hv::ScreenManager::Create();
        hv::Settings::Create();
        hv::WindowManager::Create();
        hv::Input::Create(1);
        hv::SoundPlayer::Create(16, false);
        hv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        hv::Input::s_pInput->Update(0);
        game::GameSoundManager::Create();
        game::GameSaveGame::Create();
        game::GameSaveGame::s_pSaveGame->ReadAllData();
        hv::TileAnimation::SetDefaultFramesPerSecond(hv::Fixed(12));

        m_pArt.reset(new hv::TileAnimData("NewAdventureInventory", false, false));
        m_pItems.reset(new hv::TileAnimData("InventoryItems", false, false));
        m_pWindow.reset(new HudWindow(m_Engine));
        hv::WindowManager::sm_pInstance->OpenWindow(m_pWindow.get(), false);
        m_pSatchel.reset(new game::SatchelInventory(m_Pool, m_pArt.get(), m_Engine));
        m_pSatchel->AddEventListener(&m_Log);
        m_pSatchel->SetAdventureLogVisibility(true);
        m_pSatchel->SetRuneCount(3);
        for (char const* item : {"Ring", "Seed", "Crown"})
            m_pSatchel->AddItem(item, m_pItems.get(), 0);
        // The baseline for ReportState, taken after the items go in, so the first state line in
        // the log is a change made during Update.
        m_uState = m_pSatchel->GetState();
    }

    void Update() override
    {
        hv::GameHost::s_pGameHost->Update();
        hv::Input::s_pInput->Update(0);
        // A frame time over a second counts as zero, so a long stall does not push sound,
        // animation and satchel forward all at once: 1500 ms becomes 0, while 1000 ms is kept.
        uint32_t dt = hv::GameHost::s_pGameHost->frameTime;
        if (dt > 1000)
            dt = 0;
        // Input is handled before the timed updates, and the state is checked after each, so a
        // change caused by a press and a change made by a timed step in the same frame each get
        // their own log line.
        m_pSatchel->HandleInput();
        ReportState();
        hv::SoundPlayer::m_pSoundPlayer->Update(dt);
        m_Engine.Update(dt);
        m_pSatchel->Update(dt);
        ReportState();
        if (hv::SoundManager::sm_pInstance != nullptr)
            hv::SoundManager::sm_pInstance->Update(dt);

        hv::WindowManager* windows = hv::WindowManager::sm_pInstance;
        windows->m_fClearColour[0] = hv::Fixed::FromRaw(0x3000);
        windows->m_fClearColour[1] = hv::Fixed::FromRaw(0x5000);
        windows->m_fClearColour[2] = hv::Fixed::FromRaw(0x7000);
        windows->m_fClearColour[3] = hv::Fixed(1);
        windows->Clear();
        windows->Draw();
        hv::ScreenManager::GetPtr()->SwapBuffers(0);
    }

    // The satchel goes first because it was built on the pool, art and engine and holds the
    // listener; the window is closed before it is freed so the manager keeps no pointer to it; the
    // sound player is shut down before the sound singletons are destroyed.
    void Exit() override
    {
        m_pSatchel.reset();
        hv::WindowManager::sm_pInstance->CloseWindow(m_pWindow.get());
        m_pWindow.reset();
        m_pItems.reset();
        m_pArt.reset();
        game::GameSaveGame::Destroy();
        hv::SoundPlayer::m_pSoundPlayer->Shutdown();
        hv::SoundManager::Destroy();
        hv::SoundPlayer::Destroy();
        hv::GameHost::Destroy();
        hv::WindowManager::Destroy();
        hv::Settings::Destroy();
        hv::ScreenManager::Destroy();
        hv::Input::Destroy();
        hv::PathRegistry::Destroy();
    }

    void Suspend() override { hv::Input::s_pInput->Suspend(); }
    void Resume() override { hv::Input::s_pInput->Resume(); }

private:
    // Logs only when the state differs from the last one logged, naming every one of kSlots slots
    // by its item, with "-" for each empty slot; for example, Ring and Seed in the first two of
    // three slots print "Ring Seed -".
    void ReportState()
    {
        uint32_t const state = m_pSatchel->GetState();
        if (state == m_uState)
            return;
        m_uState = state;
        std::string slots;
        for (unsigned int k = 0; k < game::SatchelInventory::kSlots; ++k)
            slots += std::string(k ? " " : "") + (m_pSatchel->at(k) ? m_pSatchel->at(k)->GetName() : "-");
        hv::AutomationPrintf("Satchel: state %s slots %s\n", StateName(state), slots.c_str());
    }

    hv::ContextPool m_Pool{};
    hv::AnimationEngine m_Engine;
    std::unique_ptr<hv::TileAnimData> m_pArt;
    std::unique_ptr<hv::TileAnimData> m_pItems;
    std::unique_ptr<HudWindow> m_pWindow;
    // Built in Enter on m_Pool, m_Engine and m_pArt; Exit resets it before any of them.
    std::unique_ptr<game::SatchelInventory> m_pSatchel;
    // Registered with the satchel in Enter; writes each event it hears as a "Satchel:" line.
    EventLog m_Log;
    uint32_t m_uState = 0;
};

} // namespace

// C linkage and default visibility keep the name CreateApp findable in the built module; the
// argument is ignored, and each call returns a new app owned by the shared pointer.
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new SatchelApp);
}
