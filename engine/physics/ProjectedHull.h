#ifndef HV_PHYSICS_PROJECTEDHULL_H
#define HV_PHYSICS_PROJECTEDHULL_H

#include "engine/physics/Interval.h"

namespace hv {

class AbstractHull;

// A pool's list node: one per hull, taken from the engine's node store.
struct ProjectedHull
{
    Interval m_x;                     // x projection as last taken
    AbstractHull* m_pHull;            // null only in a pool's head
    ProjectedHull* m_pNext;
    ProjectedHull* m_pPrev;           // the head for the first node
    ProjectedHull* m_pSavedNext;      // links as of the last projection; sweeps restore from them
    ProjectedHull* m_pSavedPrev;
    Interval m_y;
    ProjectedHull* m_pYSavedNext;     // links saved by the stacking pass
    ProjectedHull* m_pYSavedPrev;
    bool m_bFixed;                    // the particle's fixed flag when the hull was added
    bool m_bRemoved;                  // freed at the next garbage collection

    ProjectedHull() { Clear(); }

    void Clear()
    {
        m_x = Interval();
        m_pHull = nullptr;
        m_pNext = nullptr;
        m_pPrev = nullptr;
        m_pSavedNext = nullptr;
        m_pSavedPrev = nullptr;
        m_y = Interval();
        m_pYSavedNext = nullptr;
        m_pYSavedPrev = nullptr;
        m_bFixed = false;
        m_bRemoved = false;
    }
};

// Stable insertion sorts of the nodes after head (recognised by identity):
// by x.min ascending, and by y.max descending.
void insertion_sort(ProjectedHull* head);
void y_insertion_sort(ProjectedHull* head);
// Debug dump of the nodes from node on.
void printList(ProjectedHull* node);

} // namespace hv

#endif
