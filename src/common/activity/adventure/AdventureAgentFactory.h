#ifndef GAME_ADVENTURE_ADVENTUREAGENTFACTORY_H
#define GAME_ADVENTURE_ADVENTUREAGENTFACTORY_H

#include <cstdint>

#include "engine/agents/AgentFactory.h"
#include "engine/core/HashString.h"

namespace hv {
class TileAnimData;
struct ContextPool;
} // namespace hv

namespace game {

class AdventureCharacter;

// The one shape of every factory of the adventure's placed objects: the animation data
// the style names (else the factory's default), a new object on the scene's services
// with that data, placed at the entry, parented to the arena that will hold it, the
// style's attributes and then the entry's own (which win), and Init.
//
// A factory is one line:
//   class BarrelFactory : public AdventureAgentFactory::Of<Barrel> {};
// where the class gives kElementName and kDefaultAnimData and a constructor
// (hv::ContextPool&, hv::TileAnimData*).
class AdventureAgentFactory : public hv::AgentFactory {
public:
    template <class T>
    class Of;

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;

protected:
    virtual char const* GetDefaultAnimData() const = 0;
    virtual AdventureCharacter* NewAgent(hv::ContextPool& pool, hv::TileAnimData* data) = 0;
    // Between construction and placing; nothing here.
    virtual void Prepare(AdventureCharacter& agent);
};

template <class T>
class AdventureAgentFactory::Of : public AdventureAgentFactory {
public:
    // Hashed at each call: the sanitized build does not take a member array's address
    // as a constant.
    uint32_t GetElementTypeId() const override { return hv::HashString(T::kElementName); }

protected:
    char const* GetDefaultAnimData() const override { return T::kDefaultAnimData; }
    AdventureCharacter* NewAgent(hv::ContextPool& pool, hv::TileAnimData* data) override
    {
        return new T(pool, data);
    }
};

} // namespace game

#endif
