// The application interface's platform function.
#include "AppInterface.h"

// The real device switches its allocator here; this device has nothing to switch.
void AllocOverideEnable()
{
}
