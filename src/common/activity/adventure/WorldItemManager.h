#ifndef GAME_ADVENTURE_WORLDITEMMANAGER_H
#define GAME_ADVENTURE_WORLDITEMMANAGER_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "framework/sequencer/Sequencer.h"

namespace hv {
class TileAnimData;
struct ContextPool;
} // namespace hv

namespace hvfw {
class Arena;
} // namespace hvfw

namespace game {

class AdventureItem;

// The items the quests make at run time (free-floating items): it makes them in the
// current area, finds them by name and deletes them a second after their pickup, one at
// a time, so the take animation and sounds can finish. It does not own them: each
// belongs to the arena it joined until the manager takes it out and deletes it.
class WorldItemManager {
public:
    // Script step ids of the deferred deletions.
    static constexpr uint32_t kWaitStepId = 1;
    static constexpr uint32_t kDeleteStepId = 0;
    static constexpr uint32_t kDeleteDelayMs = 1000;

    explicit WorldItemManager(hv::ContextPool& pool);
    virtual ~WorldItemManager();

    WorldItemManager(WorldItemManager const&) = delete;
    WorldItemManager& operator=(WorldItemManager const&) = delete;

    // Registers an item (a free-floating item's constructor does).
    void Add(AdventureItem& item);
    // Unregisters a registered item without deleting it; an item not registered is a
    // program error.
    void Remove(AdventureItem& item);
    // As Remove, quietly for an item not registered (an item deleted by its arena).
    void Forget(AdventureItem& item);
    // A new item in the scene's current area, idle, visible and collidable.
    void CreateFreeFloatingItem(hv::TileAnimData* data, std::string const& name, hv::Vector2 const& position,
                                uint32_t flags);
    // The first registered item of that name, or null.
    AdventureItem* GetFreeFloatingItem(std::string const& name) const;
    // Out of its arena, out of the world, deleted. Nothing for an item not registered.
    void RemoveFreeFloatingItem(AdventureItem& item);
    void Update(uint32_t dt);
    // On leaving an area and at the end: the scheduled deletions at once; the items not
    // yet scheduled are forgotten (their arena deletes them).
    void Cleanup();

    size_t GetCount() const { return m_items.size(); }
    size_t GetScheduledCount() const { return m_deletions.size(); }
    bool IsRegistered(AdventureItem const& item) const;
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }

    // The deletion step: the item's DequeueDeletion, if it is still scheduled.
    void DequeueScheduled(AdventureItem* item);

private:
    struct Registered {
        AdventureItem* item;
        // The arena it joined (null until it joins one).
        hvfw::Arena* arena;
    };
    std::vector<Registered>::iterator Find(AdventureItem const& item);

    std::vector<Registered> m_items;
    hv::ContextPool& m_rPool;
    hvfw::Sequencer m_Sequencer;
    std::vector<AdventureItem*> m_deletions;
};

} // namespace game

#endif
