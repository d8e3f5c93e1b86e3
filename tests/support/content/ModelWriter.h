#ifndef TESTS_SUPPORT_CONTENT_MODELWRITER_H
#define TESTS_SUPPORT_CONTENT_MODELWRITER_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"

// Writes model files (".mmd"): the 84-byte header, the static part (materials,
// meshes, submeshes, triangles, sequences, key frames and their tables) and one data
// block per key frame. The mirror of the engine's model loader. Numbers marked raw
// are 16.16 words (0x10000 = 1.0).
namespace content {

struct ModelMaterialDesc {
    uint32_t id = 0;
    std::string name;    // its djb2 hash is written
    int32_t ambient[4] = {0x10000, 0x10000, 0x10000, 0x10000};
    int32_t diffuse[4] = {0x10000, 0x10000, 0x10000, 0x10000};
    int32_t emission[4] = {0, 0, 0, 0x10000};
    int32_t specular[4] = {0, 0, 0, 0x10000};
    std::string texture; // base name of a ".tex" file; at most 31 characters
    int32_t texTranslate[2] = {0, 0};
    int32_t texRotation = 0;
    int32_t texScale[2] = {0x10000, 0x10000};
    uint8_t wrapS = 0, wrapT = 0, decal = 0, lit = 0, vertexColours = 0, alphaBlend = 0, noDepthWrite = 0;
};

struct ModelTriangleDesc {
    uint16_t vertex[3];
    uint16_t texCoord[3];
};

struct ModelSubMeshDesc {
    uint32_t material = 0;
    std::vector<ModelTriangleDesc> triangles;
};

struct ModelMeshDesc {
    std::vector<ModelSubMeshDesc> subMeshes;
};

// One mesh in one key frame.
struct ModelFrameMeshDesc {
    bool present = true; // false: the mesh has no data in this key frame
    int32_t scale[3] = {0x10000, 0x10000, 0x10000};
    int32_t offset[3] = {0, 0, 0};
    int32_t boundsMin[3] = {0, 0, 0};
    int32_t boundsMax[3] = {0, 0, 0};
    std::vector<std::array<uint8_t, 4>> vertices; // x, y, z, normal index
    std::vector<std::array<uint8_t, 4>> colours;  // r, g, b, a; empty = none
    // An earlier key frame whose colour array for this mesh is referenced instead of
    // writing one (colours is then ignored); -1: none.
    int32_t sharedColours = -1;
    std::vector<std::array<int32_t, 2>> texCoords; // raw u, v; empty = none
};

struct ModelKeyFrameDesc {
    std::vector<ModelFrameMeshDesc> meshes; // one per mesh; empty = no per-mesh table
};

struct ModelSequenceDesc {
    std::string name; // its djb2 hash is the id
    int32_t frameRate = 15 << 16;
    uint32_t framesPerKeyFrame = 1;
    std::vector<uint32_t> keyFrames; // indices into the model's key frames
    bool loop = true;
};

struct ModelDesc {
    std::vector<ModelMaterialDesc> materials;
    std::vector<ModelMeshDesc> meshes;
    std::vector<ModelKeyFrameDesc> keyFrames;
    std::vector<ModelSequenceDesc> sequences;
    // Frame records in the static part and the arrays in the key-frame blocks as
    // marked offsets, so the key frames can be streamed; otherwise each block holds
    // its frame records and arrays, referenced by plain offsets.
    bool streamable = false;
};

// Where the writer put each part, for tests that damage a file on purpose.
struct ModelLayout {
    uint32_t materials = 0, meshes = 0, sequences = 0, keyFrames = 0, staticEnd = 0, largestKeyFrame = 0;
    std::vector<uint32_t> subMeshTables;            // per mesh
    std::vector<std::vector<uint32_t>> triangles;   // per mesh, per submesh
    std::vector<uint32_t> keyFrameRefs;             // per sequence
    std::vector<uint32_t> meshTables;               // per key frame (0 = none)
    std::vector<std::vector<uint32_t>> frameData;   // per key frame, per mesh (0 = none)
    std::vector<std::vector<uint32_t>> vertices;    // per key frame, per mesh (0 = none)
    std::vector<uint32_t> blocks, blockSizes;       // per key frame
};

// Header field offsets.
constexpr uint32_t kModelMaterialCount = 12, kModelMaterials = 16, kModelMeshCount = 24, kModelMeshes = 28,
                   kModelSequenceCount = 32, kModelSequences = 36, kModelKeyFrameCount = 40,
                   kModelKeyFrames = 44, kModelLargestKeyFrame = 48, kModelStaticSize = 68,
                   kModelKeyFrameData = 80;
constexpr uint32_t kModelReferenceMark = 0x80000000u;

Bytes ModelBytes(ModelDesc const& desc, ModelLayout* layout = nullptr);
// One 172-byte material record, as model and world files hold them.
void PutModelMaterial(Bytes& out, ModelMaterialDesc const& material);
bool WriteModel(std::string const& path, ModelDesc const& desc);

// Overwrites a little-endian word already in the buffer.
void SetU32(Bytes& bytes, uint32_t at, uint32_t value);
uint32_t GetU32(Bytes const& bytes, uint32_t at);

// A small complete model: one textured, vertex-coloured material; one mesh of two
// submeshes (a quad); three key frames; a looping sequence "Spin" of all three and a
// one-shot sequence "Hold" of the last.
ModelDesc SampleModel();

} // namespace content

#endif
