#ifndef GAME_SHELL_MIDDLEINFLECTIONVOSTRATEGY_H
#define GAME_SHELL_MIDDLEINFLECTIONVOSTRATEGY_H

#include "src/common/activity/shared/KestraneNumberToVO.h"

namespace game {

// Numbers as said inside a phrase ("seven stars and ...").
class MiddleInflectionVOStrategy final : public KestraneNumberToVO::VOStrategy {
public:
    std::string NumberToString(int n) const override;
};

} // namespace game

#endif
