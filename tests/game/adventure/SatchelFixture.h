#ifndef TESTS_GAME_ADVENTURE_SATCHELFIXTURE_H
#define TESTS_GAME_ADVENTURE_SATCHELFIXTURE_H

// The satchel on a HUD animation engine of its own, over the scene harness's services
// and the placeholder title's art, driven by the device's touch records. A frame is the
// adventure's order: input (the satchel offered the touch), then the update.
#include <memory>
#include <string>
#include <vector>

#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryEventListener.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"
#include "tests/support/SceneHarness.h"

namespace satchel_test {

// Writes every event it hears, with its name, into a shared log.
class Recorder : public game::AdventureInventoryEventListener {
public:
    Recorder(std::string name, std::vector<std::string>& log) : m_sName(std::move(name)), m_rLog(log) {}
    void OnItemDropped(game::AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override
    {
        Log("drop " + item.GetName() + " at " + std::to_string(at.x.ToInt()) + "," + std::to_string(at.y.ToInt()) +
            (item.GetState() == game::AdventureInventoryItem::kIdle ? " idle" : " not idle") + Word(word));
        if (onDrop)
            onDrop(item);
    }
    void OnItemPickedUp(game::AdventureInventoryItem& item, uint32_t word) override
    {
        Log("pickup " + item.GetName() + Word(word));
    }
    void OnItemSlotClicked(unsigned short slot, hv::Vector2, uint32_t word) override
    {
        Log("slot " + std::to_string(slot) + Word(word));
    }
    void OnItemAddedToInventory(game::AdventureInventoryItem& item, unsigned short slot, uint32_t word) override
    {
        Log("added " + item.GetName() + " " + std::to_string(slot) + Word(word));
    }
    void OnJournalClicked() override { Log("journal"); }

    std::function<void(game::AdventureInventoryItem&)> onDrop;

private:
    static std::string Word(uint32_t word) { return word == 0 ? "" : " word " + std::to_string(word); }
    void Log(std::string const& what) { m_rLog.push_back(m_sName + ": " + what); }

    std::string m_sName;
    std::vector<std::string>& m_rLog;
};

// Draws the HUD engine, as the adventure's view would.
class HudWindow : public hv::Window {
public:
    explicit HudWindow(hv::AnimationEngine& engine) : m_rEngine(engine) {}
    void Draw() override { m_rEngine.Draw(); }

private:
    hv::AnimationEngine& m_rEngine;
};

class SatchelTest : public SceneHarness {
protected:
    // The art's top-left corner in the layout (the handheld shows its middle).
    struct Layout {
        int x0, y0;
    };

    void Build(device::Model model = device::Model::Tablet)
    {
        Dismantle();
        Enter(model);
        m_bTablet = model == device::Model::Tablet;
        m_Layout = m_bTablet ? Layout{120, 176} : Layout{80, 160};
        m_pArt.reset(new hv::TileAnimData("NewAdventureInventory", false, false));
        m_pItems.reset(new hv::TileAnimData("InventoryItems", false, false));
        ASSERT_TRUE(m_pArt->IsLoaded());
        ASSERT_TRUE(m_pItems->IsLoaded());
        m_pSatchel.reset(new game::SatchelInventory(m_Pool, m_pArt.get(), m_Engine));
        m_pSatchel->AddEventListener(&m_Scene);
        m_pSatchel->AddEventListener(&m_Quests);
        m_pWindow.reset(new HudWindow(m_Engine));
        hv::WindowManager::sm_pInstance->OpenWindow(m_pWindow.get(), false);
    }
    void TearDown() override
    {
        Dismantle();
        SceneHarness::TearDown();
    }
    // The satchel and its window go before the services.
    void Dismantle()
    {
        if (m_pWindow && hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(m_pWindow.get());
        m_pWindow.reset();
        m_pSatchel.reset();
        m_pItems.reset();
        m_pArt.reset();
        m_Log.clear();
    }

    game::AdventureInventoryItem* Add(char const* name)
    {
        unsigned short const slot = m_pSatchel->AddItem(name, m_pItems.get(), 0);
        return slot < 5 ? static_cast<game::AdventureInventoryItem*>(m_pSatchel->at(slot)) : nullptr;
    }

public:
    // A point of the art (pixels from its top-left corner on "Visible") in the layout.
    hv::Vector2 Art(int x, int y) const { return hv::Vector2(hv::Fixed(m_Layout.x0 + x), hv::Fixed(m_Layout.y0 + y)); }
    hv::Vector2 SlotCentre(int k) const { return Art(40 + 60 * k, 36); }
    hv::Vector2 ButtonCentre() const { return Art(160, 80); }
    hv::Vector2 JournalCentre() const { return Art(28, 80); }
    hv::Vector2 World() const { return Art(160, -50); }

protected:
    // One frame as the title runs it: the frame before is drawn, the touch (if any)
    // reaches the device, input runs, the satchel is offered the touch, then
    // everything updates.
    bool Step()
    {
        // What a touch can hit is what the last frame drew.
        Draw();
        Frame();
        bool const taken = m_pSatchel->HandleInput();
        // The art moves on first, so what follows it follows the frame shown.
        m_Engine.Update(kFrameMs);
        m_pSatchel->Update(kFrameMs);
        return taken;
    }
    bool Touch(hv::Vector2 const& at, bool down)
    {
        int const x = at.x.ToInt() - (480 - device::ScreenWidth()) / 2;
        int const y = at.y.ToInt() - (272 - device::ScreenHeight()) / 2;
        device::PushTouch(x, y, down);
        return Step();
    }
    // A press and its release; what the press answered.
    bool Tap(hv::Vector2 const& at)
    {
        bool const taken = Touch(at, true);
        Touch(at, false);
        return taken;
    }
    // Frames until the satchel is in the state (at most n).
    bool RunUntil(uint32_t state, int n = 90)
    {
        for (int i = 0; i < n && m_pSatchel->GetState() != state; ++i)
            Step();
        return m_pSatchel->GetState() == state;
    }
    void Open()
    {
        Tap(ButtonCentre());
        ASSERT_TRUE(RunUntil(game::AbstractAdventureInventory::kVisible));
    }

    static hv::Vector2 XY(hv::Vector3 const& p) { return hv::Vector2(p.x, p.y); }

    hv::ContextPool m_Pool{};
    hv::AnimationEngine m_Engine;
    std::unique_ptr<hv::TileAnimData> m_pArt;
    std::unique_ptr<hv::TileAnimData> m_pItems;
    std::unique_ptr<game::SatchelInventory> m_pSatchel;
    std::unique_ptr<HudWindow> m_pWindow;
    std::vector<std::string> m_Log;
    Recorder m_Scene{"scene", m_Log};
    Recorder m_Quests{"quests", m_Log};
    Layout m_Layout{120, 176};
    bool m_bTablet = true;
};

} // namespace satchel_test

#endif
