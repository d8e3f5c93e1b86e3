#ifndef HOST_DEVICESETUP_H
#define HOST_DEVICESETUP_H

#include <string>

#include "host/Options.h"

namespace host {

// Sets the device up for the run as the options say, on the device root given: the
// folders, model, clock, player, add-ons, word list and the audio output. False, with
// the reason printed, when the run cannot start.
bool PrepareDevice(const Options& opt, const std::string& root);

// A title folder that holds a meta.inf must hold a readable one: without its package
// id the title finds no save and can write none. (A folder without one, such as a
// test module's, runs as it is.)
bool CheckTitlePackage();

} // namespace host

#endif
