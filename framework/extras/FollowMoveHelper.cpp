/*
 * Defines a mover whose constructor, destructor and Process hook all do nothing.
 */
#include "framework/extras/FollowMoveHelper.h"

namespace hvfw {

FollowMoveHelper::FollowMoveHelper() = default;

FollowMoveHelper::~FollowMoveHelper() = default;

void FollowMoveHelper::Process() {}

} // namespace hvfw
