#ifndef GAME_SHARED_COMPOSITE_H
#define GAME_SHARED_COMPOSITE_H

#include <list>

#include "src/common/activity/shared/Component.h"

namespace composite {

// A component with children, in the order they were added.
class Composite : public Component {
public:
    void add(pComponent child) override;
    // The child must be one of this composite's: removing a stranger is a programming
    // fault and stops the program.
    void remove(pComponent child) override;
    // The child at i from 0; empty past the end; a negative i gives the first child.
    pComponent getChild(int i) override;
    // The first child's find that finds the leaf.
    Component* find(Leaf const* leaf) override;

    std::list<pComponent> const& GetChildren() const { return m_children; }

private:
    std::list<pComponent> m_children;
};

} // namespace composite

#endif
