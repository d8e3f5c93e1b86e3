#ifndef TESTS_SUPPORT_MKTITLE_TITLEMODELS_H
#define TESTS_SUPPORT_MKTITLE_TITLEMODELS_H

#include <string>

#include "tests/support/content/ModelWriter.h"

namespace mktitle {

// The model the screen transition loads: one screen-sized quad with the material
// "ScreenCapture", and the sequences "Close" (shrinks away) and "Open" (grows back).
content::ModelDesc ScreenTransitionModel();

// Writes every model the title names into dir/Models and the textures their
// materials name into dir/Textures.
bool WriteTitleModels(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
