/*
 * Sorts a pool's doubly linked node list in place by insertion, keeping the head node first, and
 * prints the list for debugging.
 */
#include "engine/physics/ProjectedHull.h"

#include <cstdint>
#include <cstdio>

namespace hv {

namespace {

// Moves node (not the first after head) back to just after the nearest
// preceding node that must stay before it, or after head.
template <class Before>
void SortAfter(ProjectedHull* head, Before before)
{
    // An empty list has nothing to sort and a single node is already sorted, so the pass starts at
    // the second node.
    if (head->m_pNext == nullptr)
        return;
    ProjectedHull* node = head->m_pNext->m_pNext;
    while (node != nullptr) {
        ProjectedHull* const next = node->m_pNext;
        ProjectedHull* p = node->m_pPrev;
        if (before(node, p)) {
            p->m_pNext = next;
            if (next != nullptr)
                next->m_pPrev = p;
            // The walk back stops at the head, which is never compared, and strict comparisons
            // keep equal keys in order; x.min keys 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
            while (p != head && before(node, p))
                p = p->m_pPrev;
            node->m_pPrev = p;
            node->m_pNext = p->m_pNext;
            if (p->m_pNext != nullptr)
                p->m_pNext->m_pPrev = node;
            p->m_pNext = node;
        }
        node = next;
    }
}

} // namespace

void insertion_sort(ProjectedHull* head)
{
    SortAfter(head, [](ProjectedHull const* n, ProjectedHull const* p) { return p->m_x.min > n->m_x.min; });
}

void y_insertion_sort(ProjectedHull* head)
{
    SortAfter(head, [](ProjectedHull const* n, ProjectedHull const* p) { return p->m_y.max < n->m_y.max; });
}

void printList(ProjectedHull* node)
{
    std::puts("BEGIN PRINT LIST");
    int count = 0;
    for (; node != nullptr; node = node->m_pNext) {
        std::printf("node: 0x%x\nnode max position: %f\n\n",
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(node)),
                    static_cast<double>(node->m_y.max.ToFloat()));
        ++count;
    }
    std::printf("total nodes: %d\n", count);
    std::puts("END PRINT LIST");
}

} // namespace hv
