/*
 * Stores a button and copies its six neighbour pointers, indexed by eMenuDirection, without owning
 * any of them.
 */
#include "framework/ui/MenuItem.h"

namespace hvfw {

MenuItem::MenuItem(Button* pButton, Button* const (&neighbours)[eMenuDirectionCount]) : m_pButton(pButton)
{
    for (int i = 0; i < eMenuDirectionCount; ++i)
        m_pNeighbour[i] = neighbours[i];
}

} // namespace hvfw
