#ifndef TESTS_SUPPORT_MKTITLE_SATCHELART_H
#define TESTS_SUPPORT_MKTITLE_SATCHELART_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

// The satchel: one animation "NewAdventureInventory" holding every part (the art that
// rolls out and up, its buttons, journal button, sparkle, slot highlight and the two
// counters), each part at its own size, with the points and slot rectangles the
// satchel places things on. On "Visible" the art is 320 x 96 with "Origin" 16 pixels
// above its bottom edge; the closed art is its bottom strip.
content::TileAnimDesc SatchelArt();

// Pictures of the items: the item's name at rest, name + "_Pickup" while held.
content::PlaceholderAnimDesc InventoryItemsArt();

// Both animations, the item-name clips, the heroine's lines and the satchel's sounds.
bool WriteSatchelContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
