#ifndef GAME_SHARED_LEAF_H
#define GAME_SHARED_LEAF_H

#include "src/common/activity/shared/Component.h"

namespace composite {

// A component without children; it finds itself, and only itself.
class Leaf : public Component {
public:
    Component* find(Leaf const* other) override;
    // Identity.
    virtual bool operator==(Leaf const& other) const;
};

} // namespace composite

#endif
