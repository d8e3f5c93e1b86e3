/*
 * Keeps the current notices pointer; destroying the current notices clears it.
 */
#include "src/common/activity/shell/RewardNotices.h"

namespace game {

RewardNotices* RewardNotices::s_pCurrent = nullptr;

RewardNotices::~RewardNotices()
{
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

} // namespace game
