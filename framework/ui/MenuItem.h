#ifndef HVFW_APP_MENUITEM_H
#define HVFW_APP_MENUITEM_H

namespace hvfw {

class Button;

// The directions a menu's selection moves in; plain numbers index the neighbours.
enum eMenuDirection
{
    eMenuUp = 0,
    eMenuDown = 1,
    eMenuLeft = 2,
    eMenuRight = 3,
    eMenuLeftShoulder = 4,
    eMenuRightShoulder = 5,
    eMenuDirectionCount = 6,
};

// A registered button and its neighbour in each direction; a button that is its own
// neighbour does not move the selection that way.
class MenuItem {
public:
    MenuItem(Button* pButton, Button* const (&neighbours)[eMenuDirectionCount]);

    Button* m_pButton;
    Button* m_pNeighbour[eMenuDirectionCount];
};

} // namespace hvfw

#endif
