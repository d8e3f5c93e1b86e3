#ifndef GAME_SHELL_ENDINFLECTIONVOSTRATEGY_H
#define GAME_SHELL_ENDINFLECTIONVOSTRATEGY_H

#include "src/common/activity/shared/KestraneNumberToVO.h"

namespace game {

// Numbers as said at the end of a phrase ("... you found seven").
class EndInflectionVOStrategy final : public KestraneNumberToVO::VOStrategy {
public:
    std::string NumberToString(int n) const override;
};

} // namespace game

#endif
