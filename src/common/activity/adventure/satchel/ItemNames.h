#ifndef GAME_ADVENTURE_SATCHEL_ITEMNAMES_H
#define GAME_ADVENTURE_SATCHEL_ITEMNAMES_H

#include <cstddef>

namespace game {

// Every item of the game, with the voice clip that says its name. The names are the
// identities quests and inventories compare.
struct ItemNameRow {
    char const* name;
    char const* clip;
};

struct ItemNames {
    static constexpr size_t kCount = 56;
    static const ItemNameRow kRows[kCount];
};

} // namespace game

#endif
