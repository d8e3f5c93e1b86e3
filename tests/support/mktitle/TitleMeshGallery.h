#ifndef TESTS_SUPPORT_MKTITLE_TITLEMESHGALLERY_H
#define TESTS_SUPPORT_MKTITLE_TITLEMESHGALLERY_H

#include <string>

#include "tests/support/content/ModelWriter.h"
#include "tests/support/content/WorldWriter.h"

namespace mktitle {

// The mesh gallery: a model of 32 bevelled cells in 8 columns and 4 rows, cell m drawn
// with a material whose flags give feature mask m, with key frames to rest on, sway
// between and pulse the colours of; and a world of one tile holding a strip of the
// eight tile vertex layouts. The render-function tests and the gallery module use them.
content::ModelDesc MeshGalleryModel();
content::WorldDesc MeshGalleryWorld();

// "Models/MeshGallery.mmd", its two textures and "Worlds/MeshGallery.world".
bool WriteMeshGallery(std::string const& dir, std::string& error);

} // namespace mktitle

#endif
