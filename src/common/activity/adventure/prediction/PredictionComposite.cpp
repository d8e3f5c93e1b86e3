/*
 * Answers two questions about a zone node's children: whether every one of them counts as played,
 * and where a given leaf sits among the leaves.
 */
#include "src/common/activity/adventure/prediction/PredictionComposite.h"

#include "src/common/activity/adventure/prediction/PredictionLeaf.h"

namespace game {

bool PredictionComposite::HasPlayedOnce()
{
    for (composite::pComponent const& child : GetChildren()) {
        // Any child that is not a PredictionComponent makes the zone count as unplayed.
        PredictionComponent* node = dynamic_cast<PredictionComponent*>(child.get());
        if (node == nullptr || !node->HasPlayedOnce())
            return false;
    }
    return true;
}

int PredictionComposite::GetLeafIndex(PredictionLeaf* key)
{
    if (key == nullptr)
        return -1;
    int index = 0;
    for (composite::pComponent const& child : GetChildren()) {
        PredictionLeaf* leaf = dynamic_cast<PredictionLeaf*>(child.get());
        // Children that are not leaves are skipped without taking an index. For children leaf A,
        // other, leaf B, the leaf B gets index 1.
        if (leaf == nullptr)
            continue;
        if (*leaf == *key)
            return index;
        ++index;
    }
    return -1;
}

} // namespace game
