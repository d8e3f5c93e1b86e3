#ifndef GAME_SHARED_COMPONENT_H
#define GAME_SHARED_COMPONENT_H

#include <boost/shared_ptr.hpp>

namespace composite {

class Component;
class Leaf;

// Children are held only through this, made from their concrete type.
typedef boost::shared_ptr<Component> pComponent;

// A node of a tree of parts. A plain component has no children and finds nothing.
class Component {
public:
    virtual ~Component() {}
    virtual void add(pComponent) {}
    virtual void remove(pComponent) {}
    virtual pComponent getChild(int) { return pComponent(); }
    virtual Component* find(Leaf const*) { return nullptr; }
};

} // namespace composite

#endif
