#ifndef GAME_A3_A3PIT_H
#define GAME_A3_A3PIT_H

#include "src/common/activity/minigames/a3/A3Types.h"

namespace hv {
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

class A3Node;
class A3Scene;

// One gap in the path. Set up on a node, it cuts the path on both sides of it; the
// plank whose ends point at the nodes before and after joins it again, on the walking
// side only.
class A3Pit {
public:
    A3Pit(A3Scene* scene, hv::ContextPool& pool);
    virtual ~A3Pit();

    // A null node (or one without both neighbours) leaves the pit out of this level.
    void SetupPit(A3Node* node);
    // The plank from the pit's node toward its previous node and toward other; no plank
    // when both lie the same way. Needs the node and its previous node.
    A3PlankType::A3PlankName WhichPlank(A3Node* other) const;
    static bool PlankHasPath(A3_DIRECTIONS direction, A3PlankType::A3PlankName plank);
    // True when the plank fits and now lies in the pit; nothing changes otherwise.
    bool PlankPlaced(A3PlankType::A3PlankName plank);
    // The plank taken out, or no plank (and no change) from an empty pit.
    A3PlankType::A3PlankName RemovePlank();
    // The how-to-play script's forms; the results are dropped.
    void HTPPlankPlaced(A3PlankType::A3PlankName plank) { PlankPlaced(plank); }
    void HTPRemovePlank() { RemovePlank(); }
    void Highlight(bool on);

    // The direction of an offset between two node positions: a tie is horizontal and a
    // zero offset counts as left.
    static A3_DIRECTIONS OffsetDirection(int32_t dxRaw, int32_t dyRaw);

    A3Scene* m_pScene;
    hv::ContextPool* m_pContextPool;
    hv::TileAnimation* m_pPlankAnim;
    A3Node* m_pNode;
    A3Node* m_pPreviousNode;
    A3Node* m_pNextNode;
    A3PlankType::A3PlankName m_eRightPlank;
    A3PlankType::A3PlankName m_ePlacedPlank;
};

} // namespace game

#endif
