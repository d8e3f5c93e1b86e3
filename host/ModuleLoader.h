#ifndef HOST_MODULELOADER_H
#define HOST_MODULELOADER_H

#include <string>

#include "AppInterface.h"

namespace host {

// Checks the module file, loads it and finds its CreateApp; null, with the reason
// printed, when any step fails. The module stays loaded for the life of the process,
// as on the device.
tCreateAppFunc LoadModule(const std::string& path);

} // namespace host

#endif
