/*
 * Keeps a list of run-time items, each paired with the arena it joined, and deletes them through
 * its own sequencer. CreateFreeFloatingItem builds an item, places it in the scene's current arena
 * and starts it. Each frame, Update looks for the first item that has queued its own deletion and
 * schedules a DequeueScheduled call for it after a one-second wait step. RemoveFreeFloatingItem
 * and Cleanup take items out of both the registry and the scheduled list, so a deletion step that
 * fires late finds nothing to do.
 */
#include "src/common/activity/adventure/WorldItemManager.h"

#include <algorithm>
#include <cassert>

#include "engine/agents/ContextPool.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureItem.h"

namespace game {

WorldItemManager::WorldItemManager(hv::ContextPool& pool) : m_items(), m_rPool(pool), m_Sequencer(), m_deletions() {}

WorldItemManager::~WorldItemManager()
{
    // Cleanup runs the pending deletion steps while the items and lists still exist; Empty then
    // drops any step left behind once the loop's bound was reached.
    Cleanup();
    m_Sequencer.Empty();
}

std::vector<WorldItemManager::Registered>::iterator WorldItemManager::Find(AdventureItem const& item)
{
    return std::find_if(m_items.begin(), m_items.end(), [&item](Registered const& r) { return r.item == &item; });
}

bool WorldItemManager::IsRegistered(AdventureItem const& item) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&item](Registered const& r) { return r.item == &item; });
}

// There is no duplicate check: adding the same item twice gives two entries, and Find only ever
// sees the first.
void WorldItemManager::Add(AdventureItem& item)
{
    m_items.push_back(Registered{&item, nullptr});
}

void WorldItemManager::Remove(AdventureItem& item)
{
    std::vector<Registered>::iterator it = Find(item);
    // Debug builds stop here for an unknown item; release builds ignore it.
    assert(it != m_items.end());
    if (it != m_items.end())
        m_items.erase(it);
}

void WorldItemManager::Forget(AdventureItem& item)
{
    std::vector<Registered>::iterator it = Find(item);
    if (it != m_items.end())
        m_items.erase(it);
    // The item is also dropped from the scheduled list, so its pending deletion step does nothing.
    m_deletions.erase(std::remove(m_deletions.begin(), m_deletions.end(), &item), m_deletions.end());
}

void WorldItemManager::CreateFreeFloatingItem(hv::TileAnimData* data, std::string const& name,
                                              hv::Vector2 const& position, uint32_t flags)
{
    AdventureItem* item = new AdventureItem(m_rPool, data, name, position, flags);
    AdventureScene* scene = hv::dynamic_downcast<AdventureScene>(m_rPool.m_pScene);
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    std::vector<Registered>::iterator it = Find(*item);
    if (it == m_items.end()) {
        // Made without the scene's manager to register with: this one keeps it.
        m_items.push_back(Registered{item, nullptr});
        it = m_items.end() - 1;
    }
    // Without an adventure scene or current arena, the item stays registered with a null arena, so
    // RemoveFreeFloatingItem later deletes it without touching any arena.
    if (arena != nullptr) {
        arena->AddExternalAgent(item);
        it->arena = arena;
    }
    item->Init();
    item->Enable(true);
}

AdventureItem* WorldItemManager::GetFreeFloatingItem(std::string const& name) const
{
    for (Registered const& r : m_items) {
        if (r.item->GetItemName() == name)
            return r.item;
    }
    return nullptr;
}

void WorldItemManager::Update(uint32_t dt)
{
    m_Sequencer.Update(dt);
    // Only the first queued item is looked at. While it is still scheduled the method returns, so
    // a second queued item waits until the first has left the list.
    std::vector<Registered>::iterator it = std::find_if(
        m_items.begin(), m_items.end(), [](Registered const& r) { return r.item->IsQueuedDeletion(); });
    if (it == m_items.end())
        return;
    AdventureItem* item = it->item;
    if (std::find(m_deletions.begin(), m_deletions.end(), item) != m_deletions.end())
        return;
    m_deletions.push_back(item);
    // The sequencer waits kDeleteDelayMs (1000) and then calls DequeueScheduled, so an item queued
    // at its pickup is dequeued about a second later.
    m_Sequencer.AppendItem(new hvfw::WaitSeqItem(kDeleteDelayMs, kWaitStepId));
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<AdventureItem*>(
        &hvfw::ClassFuncWithParam<WorldItemManager, AdventureItem*, &WorldItemManager::DequeueScheduled>, this, item,
        kDeleteStepId));
}

void WorldItemManager::DequeueScheduled(AdventureItem* item)
{
    // An item deleted by its arena meanwhile is no longer registered: only its address
    // is compared.
    if (std::find(m_deletions.begin(), m_deletions.end(), item) != m_deletions.end())
        item->DequeueDeletion();
}

void WorldItemManager::RemoveFreeFloatingItem(AdventureItem& item)
{
    // Taking the address out here cancels any scheduled step in effect, because DequeueScheduled
    // will no longer find it.
    m_deletions.erase(std::remove(m_deletions.begin(), m_deletions.end(), &item), m_deletions.end());
    std::vector<Registered>::iterator it = Find(item);
    if (it == m_items.end())
        return;
    hvfw::Arena* arena = it->arena;
    // Out of the list first: the item's destructor looks for itself there.
    m_items.erase(it);
    AdventureScene* scene = hv::dynamic_downcast<AdventureScene>(m_rPool.m_pScene);
    if (scene != nullptr && scene->GetCurrentTouchHeldCharacter() == &item)
        scene->SetCurrentTouchHeldCharacter(nullptr);
    if (scene != nullptr && scene->GetWalkTarget() == &item)
        scene->SetWalkTarget(nullptr, AdventureScene::kNoId);
    // The arena it joined, which need not be the current one.
    if (arena != nullptr)
        arena->RemoveExternalAgent(&item);
    item.Enable(false);
    item.Deinit();
    delete &item;
}

void WorldItemManager::Cleanup()
{
    // The wait steps end at once, and updates with zero time then run the remaining deletion
    // steps. The loop stops after 10000 passes in case a step keeps the sequencer busy.
    m_Sequencer.TerminateItemID(kWaitStepId, true);
    for (int guard = 0; !m_Sequencer.IsEmpty() && guard < 10000; ++guard)
        m_Sequencer.Update(0);
    m_items.clear();
    m_deletions.clear();
}

} // namespace game
