#include "tests/support/mktitle/TitleModels.h"

#include "tests/support/content/TextureFileWriter.h"
#include "tests/support/mktitle/TitleMeshGallery.h"

namespace mktitle {

namespace {

// The tablet screen in virtual pixels; the transition places the model at its centre.
const int32_t kHalfWidth = 240;
const int32_t kHalfHeight = 136;

// The quad at a fraction of the screen's size (raw 16.16), centred on the origin.
content::ModelFrameMeshDesc QuadFrame(int32_t fraction)
{
    content::ModelFrameMeshDesc f;
    int64_t halfW = static_cast<int64_t>(kHalfWidth) * fraction;  // raw
    int64_t halfH = static_cast<int64_t>(kHalfHeight) * fraction;
    f.offset[0] = static_cast<int32_t>(-halfW);
    f.offset[1] = static_cast<int32_t>(-halfH);
    f.scale[0] = static_cast<int32_t>(2 * halfW / 255);
    f.scale[1] = static_cast<int32_t>(2 * halfH / 255);
    f.scale[2] = 0x10000;
    for (int i = 0; i < 3; ++i) {
        f.boundsMin[i] = f.offset[i];
        f.boundsMax[i] = f.offset[i] + (i < 2 ? 255 * f.scale[i] : 0);
    }
    // Corners clockwise from the top left; normal 5 faces the viewer (+z).
    f.vertices = {{{0, 0, 0, 5}}, {{255, 0, 0, 5}}, {{255, 255, 0, 5}}, {{0, 255, 0, 5}}};
    f.texCoords = {{{0, 0}}, {{0x10000, 0}}, {{0x10000, 0x10000}}, {{0, 0x10000}}};
    return f;
}

} // namespace

content::ModelDesc ScreenTransitionModel()
{
    content::ModelDesc desc;
    content::ModelMaterialDesc capture;
    capture.id = 1;
    capture.name = "ScreenCapture";
    capture.texture = "ScreenCapture";
    capture.alphaBlend = 1;
    desc.materials.push_back(capture);

    content::ModelMeshDesc quad;
    quad.subMeshes.push_back(content::ModelSubMeshDesc{
        0, {content::ModelTriangleDesc{{0, 1, 2}, {0, 1, 2}}, content::ModelTriangleDesc{{0, 2, 3}, {0, 2, 3}}}});
    desc.meshes.push_back(quad);

    for (int32_t fraction : {0x10000, 0x8000, 0x1000})
        desc.keyFrames.push_back(content::ModelKeyFrameDesc{{QuadFrame(fraction)}});
    desc.sequences.push_back(content::ModelSequenceDesc{"Close", 15 << 16, 4, {0, 1, 2}, false});
    desc.sequences.push_back(content::ModelSequenceDesc{"Open", 15 << 16, 4, {2, 1, 0}, false});
    return desc;
}

bool WriteTitleModels(const std::string& dir, std::string& error)
{
    std::string model = dir + "/Models/ScreenTransition.mmd";
    if (!content::WriteModel(model, ScreenTransitionModel())) {
        error = "cannot write " + model;
        return false;
    }
    // The transition replaces this texture with a copy of the screen.
    std::string texture = dir + "/Textures/ScreenCapture.tex";
    if (!content::WriteTextureFile(texture, content::CheckerTexture(2, 2, 0x202020ffu, 0x404040ffu))) {
        error = "cannot write " + texture;
        return false;
    }
    return WriteMeshGallery(dir, error);
}

} // namespace mktitle
