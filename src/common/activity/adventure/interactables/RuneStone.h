#ifndef GAME_ADVENTURE_INTERACTABLES_RUNESTONE_H
#define GAME_ADVENTURE_INTERACTABLES_RUNESTONE_H

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/AdventureItem.h"

namespace game {

class GameSaveData;

// A collectable of a zone (twenty a zone, "index" 0 to 19): tapped, the heroine takes
// it, it plays its pick-up and vanishes, and its bit in the zone's word of the save
// keeps it found. It never goes into the satchel.
class RuneStone : public AdventureItem {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "RuneStone";
    static constexpr char kDefaultAnimData[] = "RuneStones";
    static constexpr uint32_t kStonesPerZone = 20;

    RuneStone(hv::ContextPool& pool, hv::TileAnimData* data);
    // A free-floating stone (registers with the world item manager).
    RuneStone(hv::ContextPool& pool, hv::TileAnimData* data, std::string const& name, hv::Vector2 const& position);
    ~RuneStone() override;

    void Init() override;
    // "name" must name "Idle"; any other value gets "Idle" with a diagnostic.
    bool HandleAction(uint32_t key, uint32_t value) override;
    void OnHeld(hv::Vector2 point) override;

    // Whether the stone's index is one of its zone's twenty.
    bool HasValidIndex() const { return GetIndex() < kStonesPerZone; }
    // Found: its bit is set in the zone's word, or its index lies outside the zone's stones.
    bool IsFound() const;

    static std::string GetNameFromHash(uint32_t hash);
    // Set bits of the zone's word (0 to 4), or of all five with zone -1.
    static int CountFound(GameSaveData const& save, int zone);

protected:
    void CreateStates() override;
};

} // namespace game

#endif
