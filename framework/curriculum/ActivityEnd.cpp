/*
 * Defines the activity-end hook, which stays null until the scene manager side sets it.
 */
#include "framework/curriculum/ActivityEnd.h"

namespace hvfw {

ActivityEnd* ActivityEnd::sm_pInstance = nullptr;

} // namespace hvfw
