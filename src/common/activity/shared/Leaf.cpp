/*
 * A leaf matches a search only when the pointer given is the leaf itself; null matches nothing.
 */
#include "src/common/activity/shared/Leaf.h"

namespace composite {

Component* Leaf::find(Leaf const* other)
{
    if (other == nullptr)
        return nullptr;
    return *other == *this ? this : nullptr;
}

bool Leaf::operator==(Leaf const& other) const
{
    return &other == this;
}

} // namespace composite
