/*
 * Builds a model file in one byte buffer. The 84-byte header is reserved as zeros and filled last,
 * and the static part is appended in a fixed order. Offsets not yet known when a record is written
 * are left zero and patched with SetU32 once their target is placed. ModelBytes can report every
 * offset it chose through ModelLayout. SampleModel returns a small desc that ModelBytes lays out.
 */
#include "tests/support/content/ModelWriter.h"

#include <algorithm>

#include "tests/support/content/LevelWriter.h"

namespace content {

namespace {

void PutWords(Bytes& out, int32_t const* v, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        PutI32(out, v[i]);
}

void PutZeros(Bytes& out, size_t n)
{
    out.insert(out.end(), n, 0);
}

// The offset the next appended byte will get; it is taken before a part is appended and stored as
// that part's offset.
uint32_t Here(Bytes const& out)
{
    return static_cast<uint32_t>(out.size());
}

} // namespace

void PutModelMaterial(Bytes& out, ModelMaterialDesc const& m)
{
    // The record is 172 bytes: 8 of ids, 32 zero, 64 of colour words, 4 zero, the 32-byte texture
    // name, 20 of texture transform, 2 zero, 7 flag bytes and 3 zero.
    PutU32(out, m.id);
    PutU32(out, LevelHash(m.name.c_str()));
    PutZeros(out, 32);
    PutWords(out, m.ambient, 4);
    PutWords(out, m.diffuse, 4);
    PutWords(out, m.emission, 4);
    PutWords(out, m.specular, 4);
    PutU32(out, 0);
    char name[32] = {};
    // copy writes at most 31 characters into a zeroed array, so the name always ends in a NUL and
    // longer names are cut.
    m.texture.copy(name, sizeof name - 1);
    PutBytes(out, name, sizeof name);
    PutWords(out, m.texTranslate, 2);
    PutI32(out, m.texRotation);
    PutWords(out, m.texScale, 2);
    PutZeros(out, 2);
    uint8_t const flags[] = {m.wrapS, m.wrapT, m.decal, m.lit, m.vertexColours, m.alphaBlend, m.noDepthWrite};
    PutBytes(out, flags, sizeof flags);
    PutZeros(out, 3);
}

namespace {

// The 60-byte frame record; its three array references are patched later.
uint32_t PutFrameRecord(Bytes& out, ModelFrameMeshDesc const& f)
{
    // Scale, offset, boundsMin and boundsMax fill twelve words. Three zero words follow at +48,
    // +52 and +56 for the vertex, colour and texture coordinate references.
    uint32_t at = Here(out);
    PutWords(out, f.scale, 3);
    PutWords(out, f.offset, 3);
    PutWords(out, f.boundsMin, 3);
    PutWords(out, f.boundsMax, 3);
    PutZeros(out, 12);
    return at;
}

} // namespace

void SetU32(Bytes& bytes, uint32_t at, uint32_t value)
{
    // Little-endian: 0x11223344 puts 0x44 at at and 0x11 at at + 3. The four bytes must already be
    // in the buffer.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(Bytes const& bytes, uint32_t at)
{
    // Reads the same little-endian order SetU32 writes.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

Bytes ModelBytes(ModelDesc const& desc, ModelLayout* layoutOut)
{
    ModelLayout layout;
    // Header placeholder: its fields depend on everything after it, so they are set at the end.
    Bytes out(84, 0);
    uint32_t const meshCount = static_cast<uint32_t>(desc.meshes.size());
    uint32_t const frameCount = static_cast<uint32_t>(desc.keyFrames.size());

    // An empty part gets offset 0 rather than the current end, here and for every optional offset
    // below.
    layout.materials = desc.materials.empty() ? 0 : Here(out);
    for (ModelMaterialDesc const& m : desc.materials)
        PutModelMaterial(out, m);

    layout.meshes = desc.meshes.empty() ? 0 : Here(out);
    // All 52-byte mesh records are reserved first so they stay contiguous. Each is then patched
    // with its submesh count at +44 and its table offset at +48.
    PutZeros(out, 52 * desc.meshes.size());
    for (uint32_t m = 0; m < meshCount; ++m) {
        ModelMeshDesc const& mesh = desc.meshes[m];
        uint32_t record = layout.meshes + 52 * m;
        uint32_t table = mesh.subMeshes.empty() ? 0 : Here(out);
        SetU32(out, record + 44, static_cast<uint32_t>(mesh.subMeshes.size()));
        SetU32(out, record + 48, table);
        layout.subMeshTables.push_back(table);
        // Each 12-byte submesh entry holds the triangle count, a zero at +4 for the triangle
        // offset, and the material index. The zeros are patched in the next loop, once the whole
        // table is written and the triangles can follow it.
        for (ModelSubMeshDesc const& s : mesh.subMeshes) {
            PutU32(out, static_cast<uint32_t>(s.triangles.size()));
            PutU32(out, 0);
            PutU32(out, s.material);
        }
        layout.triangles.emplace_back();
        for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
            uint32_t at = mesh.subMeshes[s].triangles.empty() ? 0 : Here(out);
            SetU32(out, table + 12 * static_cast<uint32_t>(s) + 4, at);
            layout.triangles.back().push_back(at);
            // Each triangle is 12 bytes: three vertex indices, then three texture coordinate
            // indices, 16 bits each.
            for (ModelTriangleDesc const& t : mesh.subMeshes[s].triangles) {
                for (uint16_t v : t.vertex)
                    PutU16(out, v);
                for (uint16_t v : t.texCoord)
                    PutU16(out, v);
            }
        }
    }

    layout.sequences = desc.sequences.empty() ? 0 : Here(out);
    // Each sequence record is 60 bytes: hash, 32 zeros, frame rate, a zero, frames per key frame,
    // key frame count, a zero at +52 for the key frame list, the loop byte at +56 and 3 zeros.
    for (ModelSequenceDesc const& s : desc.sequences) {
        PutU32(out, LevelHash(s.name.c_str()));
        PutZeros(out, 32);
        PutI32(out, s.frameRate);
        PutU32(out, 0);
        PutU32(out, s.framesPerKeyFrame);
        PutU32(out, static_cast<uint32_t>(s.keyFrames.size()));
        PutU32(out, 0);
        out.push_back(s.loop ? 1 : 0);
        PutZeros(out, 3);
    }
    layout.keyFrames = desc.keyFrames.empty() ? 0 : Here(out);
    // 16 bytes per key frame: block size, block offset, mesh table offset and a zero word; the
    // first three are patched later.
    PutZeros(out, 16 * desc.keyFrames.size());
    for (size_t i = 0; i < desc.sequences.size(); ++i) {
        uint32_t at = desc.sequences[i].keyFrames.empty() ? 0 : Here(out);
        SetU32(out, layout.sequences + 60 * static_cast<uint32_t>(i) + 52, at);
        layout.keyFrameRefs.push_back(at);
        // The list holds absolute offsets of key frame records, so index 1 with key frames at 476
        // becomes 492.
        for (uint32_t k : desc.sequences[i].keyFrames)
            PutU32(out, layout.keyFrames + 16 * k);
    }
    for (uint32_t k = 0; k < frameCount; ++k) {
        uint32_t at = desc.keyFrames[k].meshes.empty() ? 0 : Here(out);
        SetU32(out, layout.keyFrames + 16 * k + 8, at);
        layout.meshTables.push_back(at);
        // One zero word per mesh entry of this key frame. putRecords fills these with frame record
        // offsets, and absent meshes keep 0.
        PutZeros(out, 4 * desc.keyFrames[k].meshes.size());
    }

    // Frame records go where the desc asks; each is remembered for the patching below.
    layout.frameData.assign(frameCount, std::vector<uint32_t>(meshCount, 0));
    layout.vertices.assign(frameCount, std::vector<uint32_t>(meshCount, 0));
    // Records for mesh indices at or above the model's mesh count are still written and listed,
    // but they are not remembered in frameData, so their arrays are never written below.
    auto putRecords = [&](uint32_t k) {
        ModelKeyFrameDesc const& kf = desc.keyFrames[k];
        for (size_t m = 0; m < kf.meshes.size(); ++m) {
            if (!kf.meshes[m].present)
                continue;
            uint32_t at = PutFrameRecord(out, kf.meshes[m]);
            SetU32(out, layout.meshTables[k] + 4 * static_cast<uint32_t>(m), at);
            if (m < meshCount)
                layout.frameData[k][m] = at;
        }
    };
    // A streamable model puts every frame record in the static part, before staticEnd; otherwise
    // each record opens its own key frame block.
    if (desc.streamable)
        for (uint32_t k = 0; k < frameCount; ++k)
            putRecords(k);

    layout.staticEnd = Here(out);
    // Array references get the high bit only in streamable models.
    uint32_t const mark = desc.streamable ? kModelReferenceMark : 0;
    std::vector<std::vector<uint32_t>> colourRefs(frameCount, std::vector<uint32_t>(meshCount, 0));
    for (uint32_t k = 0; k < frameCount; ++k) {
        // In SampleModel (not streamable) the static part ends at 552, so key frame 0's block
        // starts there. Its 60-byte record, 16 bytes of vertices, 16 of colours and 32 of texture
        // coordinates give a size of 124.
        uint32_t block = Here(out);
        if (!desc.streamable)
            putRecords(k);
        ModelKeyFrameDesc const& kf = desc.keyFrames[k];
        for (size_t m = 0; m < kf.meshes.size(); ++m) {
            ModelFrameMeshDesc const& f = kf.meshes[m];
            uint32_t record = m < meshCount ? layout.frameData[k][m] : 0;
            if (!f.present || record == 0)
                continue;
            uint32_t at = Here(out);
            for (auto const& v : f.vertices)
                PutBytes(out, v.data(), 4);
            SetU32(out, record + 48, f.vertices.empty() ? 0 : (at | mark));
            layout.vertices[k][m] = f.vertices.empty() ? 0 : at;
            at = Here(out);
            uint32_t colourRef = 0;
            // Only an earlier key frame can be shared: frame 2 with sharedColours 0 reuses frame
            // 0's reference, mark included. A value of k or higher writes colours as usual.
            if (f.sharedColours >= 0 && static_cast<uint32_t>(f.sharedColours) < k) {
                colourRef = colourRefs[static_cast<uint32_t>(f.sharedColours)][m];
            } else {
                for (auto const& c : f.colours)
                    PutBytes(out, c.data(), 4);
                colourRef = f.colours.empty() ? 0 : (at | mark);
            }
            SetU32(out, record + 52, colourRef);
            colourRefs[k][m] = colourRef;
            at = Here(out);
            for (auto const& t : f.texCoords)
                PutWords(out, t.data(), 2);
            SetU32(out, record + 56, f.texCoords.empty() ? 0 : (at | mark));
        }
        // A key frame with nothing written gets size 0 and block offset 0.
        uint32_t size = Here(out) - block;
        SetU32(out, layout.keyFrames + 16 * k, size);
        SetU32(out, layout.keyFrames + 16 * k + 4, size == 0 ? 0 : block);
        layout.blocks.push_back(size == 0 ? 0 : block);
        layout.blockSizes.push_back(size);
        layout.largestKeyFrame = std::max(layout.largestKeyFrame, size);
    }

    SetU32(out, kModelMaterialCount, static_cast<uint32_t>(desc.materials.size()));
    SetU32(out, kModelMaterials, layout.materials);
    SetU32(out, kModelMeshCount, meshCount);
    SetU32(out, kModelMeshes, layout.meshes);
    SetU32(out, kModelSequenceCount, static_cast<uint32_t>(desc.sequences.size()));
    SetU32(out, kModelSequences, layout.sequences);
    SetU32(out, kModelKeyFrameCount, frameCount);
    SetU32(out, kModelKeyFrames, layout.keyFrames);
    SetU32(out, kModelLargestKeyFrame, layout.largestKeyFrame);
    // The static size counts the bytes from the end of the header to the first key frame block:
    // 552 - 84 = 468 for SampleModel.
    SetU32(out, kModelStaticSize, layout.staticEnd - 84);
    SetU32(out, kModelKeyFrameData, layout.staticEnd);
    // layoutOut is optional; nullptr skips the copy.
    if (layoutOut != nullptr)
        *layoutOut = layout;
    return out;
}

bool WriteModel(std::string const& path, ModelDesc const& desc)
{
    return WriteFile(path, ModelBytes(desc));
}

ModelDesc SampleModel()
{
    ModelDesc desc;
    ModelMaterialDesc material;
    material.id = 7;
    material.name = "Skin";
    material.texture = "Skin";
    material.vertexColours = 1;
    material.lit = 1;
    desc.materials.push_back(material);

    // A unit quad as two submeshes of one triangle each.
    ModelMeshDesc mesh;
    // Both submeshes use material 0 and share vertices 0 and 2, the quad's diagonal.
    mesh.subMeshes.push_back(ModelSubMeshDesc{0, {ModelTriangleDesc{{0, 1, 2}, {0, 1, 2}}}});
    mesh.subMeshes.push_back(ModelSubMeshDesc{0, {ModelTriangleDesc{{0, 2, 3}, {0, 2, 3}}}});
    desc.meshes.push_back(mesh);

    for (int k = 0; k < 3; ++k) {
        ModelFrameMeshDesc f;
        f.scale[0] = f.scale[1] = f.scale[2] = (k + 1) << 8; // (k + 1) / 256 a step
        // Frame k sits k units further along negative x. boundsMax adds 255 scale steps because
        // vertex bytes run from 0 to 255.
        f.offset[0] = -(k << 16);
        f.boundsMin[0] = f.offset[0];
        f.boundsMax[0] = f.offset[0] + 255 * f.scale[0];
        f.boundsMax[1] = 255 * f.scale[1];
        f.vertices = {{{0, 0, 0, 5}}, {{255, 0, 0, 5}}, {{255, 255, 0, 5}}, {{0, 255, 0, 5}}};
        f.colours = {{{255, 0, 0, 255}}, {{0, 255, 0, 255}}, {{0, 0, 255, 255}}, {{255, 255, 255, 255}}};
        f.texCoords = {{{0, 0}}, {{0x10000, 0}}, {{0x10000, 0x10000}}, {{0, 0x10000}}};
        desc.keyFrames.push_back(ModelKeyFrameDesc{{f}});
    }
    // Spin lists key frames 0, 1 and 2 with frame rate 15.0 in 16.16 and 2 frames per key frame,
    // and loops. Hold lists only key frame 2 and does not loop.
    desc.sequences.push_back(ModelSequenceDesc{"Spin", 15 << 16, 2, {0, 1, 2}, true});
    desc.sequences.push_back(ModelSequenceDesc{"Hold", 30 << 16, 1, {2}, false});
    return desc;
}

} // namespace content
