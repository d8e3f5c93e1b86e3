/*
 * Keeps a component's children in a list in the order they were added; removal and lookup walk
 * that list and match children by the object they point to.
 */
#include "src/common/activity/shared/Composite.h"

#include <cassert>

namespace composite {

void Composite::add(pComponent child)
{
    m_children.push_back(child);
}

void Composite::remove(pComponent child)
{
    for (std::list<pComponent>::iterator it = m_children.begin(); it != m_children.end(); ++it) {
        // Only the first child holding the same object is removed, even when it was added twice.
        if (it->get() == child.get()) {
            m_children.erase(it);
            return;
        }
    }
    assert(false);
}

pComponent Composite::getChild(int i)
{
    if (i < 0)
        return m_children.empty() ? pComponent() : m_children.front();
    int k = 0;
    for (pComponent const& child : m_children) {
        if (k++ == i)
            return child;
    }
    return pComponent();
}

Component* Composite::find(Leaf const* leaf)
{
    for (pComponent const& child : m_children) {
        if (Component* found = child->find(leaf))
            return found;
    }
    return nullptr;
}

} // namespace composite
