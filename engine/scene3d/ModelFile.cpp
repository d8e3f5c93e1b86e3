/*
 * Reads a model file, checks every table and record, and answers lookups on the checked image.
 * Load reads the header, chooses between holding the whole file and streaming key frames, reads
 * the image and runs ModelChecker. The checker's passes run in a fixed order because each relies
 * on what earlier ones checked. The checker only lists streamed vertex arrays; Load then reads
 * their blocks once to check normals. Later, accessors index checked tables, Resolve maps
 * references into the image or a cache slot, and LoadKeyFrame and ReleaseKeyFrame count each
 * slot's users.
 */
#include "engine/scene3d/ModelFile.h"

#include <algorithm>
#include <cstdarg>
#include <new>

#include "engine/core/FileSystem.h"
#include "engine/core/HashString.h"
#include "engine/core/SCOPEDHVFILE.h"
#include "engine/scene3d/NormalTable.h"

// Records are used in place, so the file's byte order must be the machine's.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "model files are little-endian");

namespace hv {

namespace {

// Reader name passed to the file open and to every diagnostic.
char const kReader[] = "ModelFile";
uint32_t const kHeaderSize = sizeof(ModelFileHeader);
// 0x7FFFFFFF: strips the mark bit, so a marked reference gives its plain file offset.
uint32_t const kOffsetMask = ~ModelFile::kMarkedReference;
// Each key frame lasts at least 1 ms and frames * 1000 ms stays inside 16.16.
Fixed const kMaxFrameRate(1000);
// Upper bound on a sequence's frames per key frame, enforced in CheckSequences.
uint32_t const kMaxFramesPerKeyFrame = 32;

// A vertex array that lives in a key-frame block: its normals are checked when the
// block is first read.
struct StreamedVertices
{
    // File offset and size of the key-frame block, then the array's file offset and vertex count.
    // Load reads the block and finds the array at its offset minus the block's start.
    uint32_t m_uBlock;
    uint32_t m_uBlockSize;
    uint32_t m_uOffset;
    uint32_t m_uCount;
};

// True when each of count vertices has a normal index inside the normal table; true for count 0.
bool NormalsValid(Vertex const* v, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (v[i].m_uNormal >= kNormalTableSize)
            return false;
    return true;
}

// What the triangles of one mesh ask of each key frame's arrays.
struct MeshNeeds
{
    // Example: triangles using vertices 0, 5 and 2 give 6, the count each frame's vertex array
    // must hold.
    uint32_t m_uVertices = 0;  // highest vertex index + 1
    uint32_t m_uTexCoords = 0; // highest texture-coordinate index + 1
    bool m_bColours = false;   // some material uses vertex colours
    bool m_bTextured = false;  // some material has a texture
};

// Walks every table and record of a model image and says why it cannot be used.
class ModelChecker
{
public:
    // image holds the whole file when whole is true, else only its first staticEnd bytes of a file
    // of fileLength bytes.
    ModelChecker(uint8_t const* image, uint32_t fileLength, uint32_t staticEnd, bool whole)
        : m_pImage(image)
        , m_uFileLength(fileLength)
        , m_uStaticEnd(staticEnd)
        , m_bWhole(whole)
        , m_header(*static_cast<ModelFileHeader const*>(static_cast<void const*>(image))) // a new[] block
    {
        m_acWhy[0] = '\0';
    }

    // CheckMeshes reads materials that CheckMaterials has checked. CheckFrameMeshes uses the mesh
    // needs from CheckMeshes. CheckSequences checks references against the key-frame table. The
    // first failure stops the remaining passes and leaves its reason in Why.
    bool Check()
    {
        return CheckHeader() && CheckMaterials() && CheckMeshes() && CheckKeyFrames() && CheckSequences();
    }

    char const* Why() const { return m_acWhy; }
    std::vector<StreamedVertices> const& Streamed() const { return m_vStreamed; }

private:
    // Formats the reason into m_acWhy, cut to its 160 bytes, and returns false so a check can end
    // with return Fail(...).
    bool Fail(char const* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        vsnprintf(m_acWhy, sizeof m_acWhy, format, args);
        va_end(args);
        return false;
    }

    template <class T>
    T const* At(uint32_t offset) const
    {
        // Only after Records or the array checks have found offset aligned for T.
        return static_cast<T const*>(static_cast<void const*>(m_pImage + offset));
    }

    // count records of size bytes at offset, after the header and inside the static
    // part, or (inMemory) anywhere the image holds. No records need no offset.
    bool Records(char const* what, uint32_t offset, uint64_t count, uint32_t size, uint32_t align,
                 bool inMemory)
    {
        // An empty table passes whatever its offset, so an unused table may have offset 0.
        if (count == 0)
            return true;
        // Computed in 64 bits so a large count times size cannot wrap below the limit. Example: 3
        // records of 60 bytes at 100 end at 280.
        uint64_t end = static_cast<uint64_t>(offset) + count * size;
        // Only a whole-file image lets in-memory records lie past the static part; tables always
        // lie within it.
        uint64_t limit = inMemory && m_bWhole ? m_uFileLength : m_uStaticEnd;
        // The offset must also clear the header, so no record can alias it.
        if (offset < kHeaderSize || offset % align != 0 || end > limit)
            return Fail("%s (%llu x %u bytes at %u) lie outside the %s", what,
                        static_cast<unsigned long long>(count), size, offset,
                        limit == m_uStaticEnd ? "static part" : "file");
        return true;
    }

    bool CheckHeader()
    {
        // Key-frame data must start between the end of the static part and the end of the file.
        if (m_header.m_uKeyFrameData < m_uStaticEnd || m_header.m_uKeyFrameData > m_uFileLength)
            return Fail("key-frame data starts at %u, outside %u..%u", m_header.m_uKeyFrameData, m_uStaticEnd,
                        m_uFileLength);
        // Bounds the largest block, which sizes each cache slot and limits every key frame's block
        // below.
        if (m_header.m_uLargestKeyFrame > m_uFileLength)
            return Fail("largest key frame of %u bytes is longer than the file", m_header.m_uLargestKeyFrame);
        return true;
    }

    bool CheckMaterials()
    {
        if (!Records("materials", m_header.m_uMaterials, m_header.m_uMaterialCount, sizeof(Material), 4, false))
            return false;
        Material const* materials = At<Material>(m_header.m_uMaterials);
        for (uint32_t i = 0; i < m_header.m_uMaterialCount; ++i) {
            char const* name = materials[i].m_acTexture;
            // Each texture name needs a terminator inside its fixed array, so reading it as a C
            // string ends inside the record.
            if (std::find(name, name + sizeof materials[i].m_acTexture, '\0') == name + sizeof materials[i].m_acTexture)
                return Fail("material %u: texture name not terminated", i);
        }
        return true;
    }

    bool CheckMeshes()
    {
        if (!Records("meshes", m_header.m_uMeshes, m_header.m_uMeshCount, sizeof(ModelMesh), 4, false))
            return false;
        // One needs entry per mesh, reset on each check; CheckFrameMeshes indexes it by mesh.
        m_vNeeds.assign(m_header.m_uMeshCount, MeshNeeds());
        Material const* materials = At<Material>(m_header.m_uMaterials);
        for (uint32_t m = 0; m < m_header.m_uMeshCount; ++m) {
            ModelMesh const& mesh = At<ModelMesh>(m_header.m_uMeshes)[m];
            if (!Records("submeshes", mesh.m_uSubMeshes, mesh.m_uSubMeshCount, sizeof(ModelSubMesh), 4, false))
                return false;
            MeshNeeds& needs = m_vNeeds[m];
            for (uint32_t s = 0; s < mesh.m_uSubMeshCount; ++s) {
                ModelSubMesh const& sub = At<ModelSubMesh>(mesh.m_uSubMeshes)[s];
                // Checking the index against the count here keeps the materials[] lookups below
                // inside the table.
                if (sub.m_uMaterial >= m_header.m_uMaterialCount)
                    return Fail("mesh %u submesh %u: material %u of %u", m, s, sub.m_uMaterial,
                                m_header.m_uMaterialCount);
                // A submesh with no triangles adds nothing to its mesh's needs, not even its
                // material's colours or texture.
                if (sub.m_uTriangleCount == 0)
                    continue;
                // The mark bit is dropped before checking. With inMemory true, triangles may lie
                // past the static part when the whole file is held; they need only 2-byte
                // alignment.
                uint32_t triangles = sub.m_uTriangles & kOffsetMask;
                if (!Records("triangles", triangles, sub.m_uTriangleCount, sizeof(ModelTriangle), 2, true))
                    return false;
                ModelTriangle const* t = At<ModelTriangle>(triangles);
                for (uint32_t i = 0; i < sub.m_uTriangleCount; ++i) {
                    for (uint32_t c = 0; c < 3; ++c) {
                        // Texture-coordinate indices count even for untextured materials. Array
                        // enforces that count only when a texture is needed or a reference is
                        // given.
                        needs.m_uVertices = std::max<uint32_t>(needs.m_uVertices, t[i].m_auVertex[c] + 1u);
                        needs.m_uTexCoords = std::max<uint32_t>(needs.m_uTexCoords, t[i].m_auTexCoord[c] + 1u);
                    }
                }
                // Needs accumulate over submeshes: one material with vertex colours makes colours
                // required for the mesh in every key frame.
                needs.m_bColours = needs.m_bColours || materials[sub.m_uMaterial].m_uUseVertexColours != 0;
                needs.m_bTextured = needs.m_bTextured || materials[sub.m_uMaterial].IsTextured();
            }
        }
        return true;
    }

    bool CheckKeyFrames()
    {
        // The key-frame records themselves always lie in the static part.
        if (!Records("key frames", m_header.m_uKeyFrames, m_header.m_uKeyFrameCount, sizeof(KeyFrame), 4, false))
            return false;
        KeyFrame const* frames = At<KeyFrame>(m_header.m_uKeyFrames);
        std::vector<KeyFrame> blocks;
        for (uint32_t k = 0; k < m_header.m_uKeyFrameCount; ++k) {
            KeyFrame const& kf = frames[k];
            // No block may exceed the declared largest, so any block fits one cache slot.
            if (kf.m_uSize > m_header.m_uLargestKeyFrame)
                return Fail("key frame %u: block of %u bytes, largest %u", k, kf.m_uSize,
                            m_header.m_uLargestKeyFrame);
            if (kf.m_uSize != 0) {
                // Blocks start 4-aligned, at or after the static part, and end inside the file;
                // the sum is 64-bit so it cannot wrap.
                if (kf.m_uData % 4 != 0 || kf.m_uData < m_uStaticEnd ||
                    static_cast<uint64_t>(kf.m_uData) + kf.m_uSize > m_uFileLength)
                    return Fail("key frame %u: block (%u bytes at %u) outside the key-frame data", k, kf.m_uSize,
                                kf.m_uData);
                // Only non-empty blocks are kept for the overlap test below.
                blocks.push_back(kf);
            }
            if (!CheckFrameMeshes(k, kf))
                return false;
        }
        // A slot holds one block; overlapping blocks could hand out bytes of another.
        std::sort(blocks.begin(), blocks.end(),
                  [](KeyFrame const& a, KeyFrame const& b) { return a.m_uData < b.m_uData; });
        // After sorting by start, comparing neighbours finds any overlap. Example: a block at 1000
        // of 64 bytes and one at 1040 overlap, since 1040 < 1064.
        for (size_t i = 1; i < blocks.size(); ++i) {
            KeyFrame const& a = blocks[i - 1];
            KeyFrame const& b = blocks[i];
            // Identical blocks are allowed: several key frames may share one block, and FindFrame
            // matches them to the same slot by offset.
            bool same = a.m_uData == b.m_uData && a.m_uSize == b.m_uSize;
            if (!same && b.m_uData < a.m_uData + a.m_uSize)
                return Fail("key-frame blocks at %u and %u overlap", a.m_uData, b.m_uData);
        }
        return true;
    }

    bool CheckFrameMeshes(uint32_t k, KeyFrame const& kf)
    {
        // A key frame without a per-mesh table, or a model without meshes, has nothing more to
        // check.
        if (kf.m_uMeshTable == 0 || m_header.m_uMeshCount == 0)
            return true;
        // The per-mesh table holds one 4-byte file offset per mesh; a 0 entry means the mesh has
        // no data in this frame.
        if (!Records("a per-mesh table", kf.m_uMeshTable, m_header.m_uMeshCount, 4, 4, true))
            return false;
        uint32_t const* table = At<uint32_t>(kf.m_uMeshTable);
        for (uint32_t m = 0; m < m_header.m_uMeshCount; ++m) {
            if (table[m] == 0)
                continue;
            // Frame records may lie past the static part only in a whole-file image; when
            // streaming they must be in the static part.
            if (!Records("mesh frame data", table[m], 1, sizeof(MeshRenderData), 4, true))
                return false;
            MeshRenderData const& data = *At<MeshRenderData>(table[m]);
            MeshNeeds const& needs = m_vNeeds[m];
            // Set by the vertex Array check; false there means the vertices lie in this frame's
            // block.
            bool inMemory = false;
            if (!Array(k, m, "vertices", data.m_uVertices, needs.m_uVertices, sizeof(Vertex), 1, true, kf, inMemory))
                return false;
            // Only a mesh whose triangles use vertices has normals to check.
            if (needs.m_uVertices != 0) {
                uint32_t offset = data.m_uVertices & kOffsetMask;
                // Streamed vertices cannot be read yet, so they are queued for Load in key-frame,
                // then mesh, order.
                if (!inMemory)
                    m_vStreamed.push_back(StreamedVertices{kf.m_uData, kf.m_uSize, offset, needs.m_uVertices});
                else if (!NormalsValid(At<Vertex>(offset), needs.m_uVertices))
                    return Fail("key frame %u mesh %u: normal index past the table", k, m);
            }
            // Colours take 4 bytes per vertex with alignment 1, texture coordinates 8 bytes with
            // alignment 4. Each is required only when some material of the mesh needs it.
            if (!Array(k, m, "colours", data.m_uColours, needs.m_uVertices, 4, 1, needs.m_bColours, kf, inMemory) ||
                !Array(k, m, "texture coordinates", data.m_uTexCoords, needs.m_uTexCoords, 8, 4, needs.m_bTextured,
                       kf, inMemory))
                return false;
        }
        return true;
    }

    // An array of count elements: in memory, or (streamed) inside its key frame's own
    // block. A required array must be there; an optional one may be 0.
    bool Array(uint32_t k, uint32_t m, char const* what, uint32_t reference, uint32_t count, uint32_t size,
               uint32_t align, bool required, KeyFrame const& kf, bool& inMemory)
    {
        // Example: reference 0x80000200 gives offset 0x200. A required reference of 0 fails below,
        // since offset 0 lies inside the header.
        uint32_t offset = reference & kOffsetMask;
        // No elements needed means no array is needed, whatever the reference holds.
        if (count == 0 || (offset == 0 && !required))
            return true;
        uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * size;
        bool placed = offset >= kHeaderSize && offset % align == 0;
        // inMemory is reported to the caller even when the array also fits the block.
        inMemory = placed && end <= (m_bWhole ? m_uFileLength : m_uStaticEnd);
        // A streamed array must sit wholly inside its own key frame's block, never another
        // frame's, so the one slot holding that block serves it.
        bool inBlock = placed && !m_bWhole && kf.m_uSize != 0 && offset >= kf.m_uData &&
                       end <= static_cast<uint64_t>(kf.m_uData) + kf.m_uSize;
        if (!inMemory && !inBlock)
            return Fail("key frame %u mesh %u: %s (%u x %u bytes at %u) out of place", k, m, what, count, size,
                        offset);
        return true;
    }

    bool CheckSequences()
    {
        if (!Records("sequences", m_header.m_uSequences, m_header.m_uSequenceCount, sizeof(Sequence), 4, false))
            return false;
        for (uint32_t s = 0; s < m_header.m_uSequenceCount; ++s) {
            Sequence const& seq = At<Sequence>(m_header.m_uSequences)[s];
            // The rate must be positive and at most kMaxFrameRate; the diagnostic gives the raw
            // fixed-point value.
            if (seq.m_fFrameRate <= Fixed() || seq.m_fFrameRate > kMaxFrameRate)
                return Fail("sequence %u: frame rate raw %d", s, seq.m_fFrameRate.GetRaw());
            // Between 1 and kMaxFramesPerKeyFrame frames per key frame.
            if (seq.m_uFramesPerKeyFrame == 0 || seq.m_uFramesPerKeyFrame > kMaxFramesPerKeyFrame)
                return Fail("sequence %u: %u frames per key frame", s, seq.m_uFramesPerKeyFrame);
            if (seq.m_uKeyFrameCount == 0)
                return Fail("sequence %u: no key frames", s);
            // A sequence's key-frame list holds one 4-byte file offset per key frame.
            if (!Records("a sequence's key frames", seq.m_uKeyFrames, seq.m_uKeyFrameCount, 4, 4, false))
                return false;
            uint32_t const* refs = At<uint32_t>(seq.m_uKeyFrames);
            for (uint32_t i = 0; i < seq.m_uKeyFrameCount; ++i) {
                uint32_t r = refs[i];
                // Each offset must be the exact start of a key-frame record: the table offset plus
                // n records, with n below the key-frame count. The subtraction comes after the
                // lower-bound test, so it cannot wrap.
                if (r < m_header.m_uKeyFrames || (r - m_header.m_uKeyFrames) % sizeof(KeyFrame) != 0 ||
                    (r - m_header.m_uKeyFrames) / sizeof(KeyFrame) >= m_header.m_uKeyFrameCount)
                    return Fail("sequence %u: key frame %u at %u is no key-frame record", s, i, r);
            }
        }
        return true;
    }

    uint8_t const* m_pImage;
    uint32_t m_uFileLength;
    uint32_t m_uStaticEnd;
    bool m_bWhole;
    ModelFileHeader const& m_header;
    std::vector<MeshNeeds> m_vNeeds;
    std::vector<StreamedVertices> m_vStreamed;
    // Reason of the first failure, empty until one occurs.
    char m_acWhy[160];
};

// Reads size bytes at offset; false on a seek or short read.
bool ReadAt(FILE* file, uint32_t offset, uint8_t* out, uint32_t size)
{
    // A seek failure reports false before any read is tried.
    if (FileSystem::FileSeek(file, static_cast<int32_t>(offset), 0) != 0)
        return false;
    // A size of 0 needs no read and succeeds once the seek has.
    return size == 0 || FileSystem::FileRead(out, 1, size, file) == size;
}

// Slots start 8-aligned so the records and arrays inside a block keep their alignment.
uint32_t SlotStride(uint32_t largest)
{
    // Rounds up to a multiple of 8. Example: 13 gives 16, and 16 stays 16.
    return (largest + 7u) & ~7u;
}

} // namespace

// keyFrameCacheSlots 0 means hold the whole file; Load may also set it to 0.
ModelFile::ModelFile(std::string const& name, uint32_t keyFrameCacheSlots)
    : m_uId(0)
    , m_uRefCount(0)
    , m_uSlotCount(keyFrameCacheSlots)
    , m_uStaticEnd(0)
{
    Load(name);
}

ModelFile::~ModelFile()
{
    Unload();
}

// Clears everything, so IsLoaded is false until a Load succeeds; the slots point into the cache,
// so both go together.
void ModelFile::Unload()
{
    m_pData.reset();
    m_pCache.reset();
    m_vSlots.clear();
    m_uStaticEnd = 0;
    m_pFile.reset();
}

bool ModelFile::Load(std::string const& name)
{
    // Anything held before is dropped first, so a failed load leaves the model empty, though name
    // and id are already set.
    Unload();
    m_sName = name;
    m_uId = HashString(name);

    std::unique_ptr<SCOPEDHVFILE> file(new SCOPEDHVFILE());
    if (!file->OpenForReading(kReader, name, true))
        return false;
    uint32_t length = file->GetLength();
    ModelFileHeader header;
    // Only the header is read here, to learn the sizes; the image read below starts again at
    // offset 0.
    if (length < kHeaderSize || FileSystem::FileRead(&header, kHeaderSize, 1, file->Get()) != 1) {
        FileDiagnostic(kReader, name, "%u bytes, shorter than the %u-byte header", length, kHeaderSize);
        return false;
    }
    // When every key frame fits a slot, streaming gains nothing and the whole file is read.
    // Example: 10 key frames with 16 slots are read whole; 40 with 16 slots stream.
    if (header.m_uKeyFrameCount <= m_uSlotCount)
        m_uSlotCount = 0;
    bool whole = m_uSlotCount == 0;
    // 64-bit so a huge static size cannot wrap back below the file length.
    uint64_t staticEnd = static_cast<uint64_t>(kHeaderSize) + header.m_uStaticSize;
    if (staticEnd > length) {
        FileDiagnostic(kReader, name, "static part of %u bytes runs past the end of the file (%u bytes)",
                       header.m_uStaticSize, length);
        return false;
    }
    // The whole file when held whole; when streaming, the header plus the static part only.
    uint32_t imageSize = whole ? length : static_cast<uint32_t>(staticEnd);
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[imageSize]);
    if (!image || !ReadAt(file->Get(), 0, image.get(), imageSize)) {
        FileDiagnostic(kReader, name, "cannot read %u bytes", imageSize);
        return false;
    }

    // The checker reads only the image; length and staticEnd tell it which offsets may lie outside
    // what is held.
    ModelChecker checker(image.get(), length, static_cast<uint32_t>(staticEnd), whole);
    if (!checker.Check()) {
        FileDiagnostic(kReader, name, "%s", checker.Why());
        return false;
    }

    // Streaming setup: a cache of m_uSlotCount slots of one stride each, and the open file kept
    // for later reads.
    if (!whole) {
        // The stride is the checked largest block rounded up, so any key-frame block fits one
        // slot.
        uint32_t stride = SlotStride(header.m_uLargestKeyFrame);
        std::unique_ptr<uint8_t[]> cache(new (std::nothrow) uint8_t[static_cast<size_t>(stride) * m_uSlotCount]);
        if (!cache) {
            FileDiagnostic(kReader, name, "no memory for %u cache slots of %u bytes", m_uSlotCount, stride);
            return false;
        }
        // Streamed vertices are checked once here, so a frame read later is trusted.
        uint32_t held = 0;
        // The cache's first bytes serve as scratch; any block fits, being at most the largest.
        // held skips rereading a block for consecutive arrays in it.
        for (StreamedVertices const& a : checker.Streamed()) {
            if (a.m_uBlock != held && !ReadAt(file->Get(), a.m_uBlock, cache.get(), a.m_uBlockSize)) {
                FileDiagnostic(kReader, name, "cannot read the key-frame block at %u", a.m_uBlock);
                return false;
            }
            held = a.m_uBlock;
            // The array's place in the block is its file offset minus the block's start; Array
            // checked that both lie inside the block.
            if (!NormalsValid(reinterpret_cast<Vertex const*>(cache.get() + (a.m_uOffset - a.m_uBlock)), a.m_uCount)) {
                FileDiagnostic(kReader, name, "normal index past the table in the key-frame block at %u",
                               a.m_uBlock);
                return false;
            }
        }
        // Each slot gets its own place in the cache, stride bytes apart, with its numeric fields
        // 0, so it holds no block and is free.
        m_vSlots.resize(m_uSlotCount);
        for (uint32_t i = 0; i < m_uSlotCount; ++i)
            m_vSlots[i] = FileFrame{0, 0, cache.get() + static_cast<size_t>(i) * stride, 0};
        m_pCache = std::move(cache);
        // The file is kept only when streaming; in a whole-file load it is released when file goes
        // out of scope.
        m_pFile = std::move(file);
    }
    // Set only on success, together with the data, so accessors see both at once.
    m_uStaticEnd = static_cast<uint32_t>(staticEnd);
    m_pData = std::move(image);
    return true;
}

bool ModelFile::Release()
{
    // Releasing at 0 is ignored and reports no references left.
    if (m_uRefCount == 0)
        return false;
    --m_uRefCount;
    return m_uRefCount != 0;
}

ModelFileHeader const* ModelFile::GetHeader() const
{
    // The header is the image's first bytes, in whole and streamed images alike.
    return m_pData ? At<ModelFileHeader>(0) : nullptr;
}

uint32_t ModelFile::HeaderWord(uint32_t ModelFileHeader::*field) const
{
    // Read through a member pointer. It gives 0 while unloaded, so counts are 0 and every indexed
    // lookup returns null.
    return m_pData ? GetHeader()->*field : 0;
}

uint32_t ModelFile::GetMaterialCount() const
{
    return HeaderWord(&ModelFileHeader::m_uMaterialCount);
}

Material const* ModelFile::GetMaterial(uint32_t index) const
{
    return Element<Material>(HeaderWord(&ModelFileHeader::m_uMaterials), GetMaterialCount(), index);
}

// The image is allocated non-const, so writing through the cast pointer is well defined.
Material* ModelFile::GetMaterial(uint32_t index)
{
    // Materials are the one part of the image that owners edit.
    return const_cast<Material*>(static_cast<ModelFile const*>(this)->GetMaterial(index));
}

Material* ModelFile::FindMaterial(uint32_t nameHash)
{
    for (uint32_t i = 0; i < GetMaterialCount(); ++i)
        if (GetMaterial(i)->m_uNameHash == nameHash)
            return GetMaterial(i);
    return nullptr;
}

uint32_t ModelFile::GetMeshCount() const
{
    return HeaderWord(&ModelFileHeader::m_uMeshCount);
}

ModelMesh const* ModelFile::GetMesh(uint32_t index) const
{
    return Element<ModelMesh>(HeaderWord(&ModelFileHeader::m_uMeshes), GetMeshCount(), index);
}

ModelSubMesh const* ModelFile::GetSubMesh(ModelMesh const* mesh, uint32_t index) const
{
    // Submesh tables were checked per mesh, so their offset and count are used as they stand.
    return mesh == nullptr ? nullptr : Element<ModelSubMesh>(mesh->m_uSubMeshes, mesh->m_uSubMeshCount, index);
}

uint32_t ModelFile::GetSequenceCount() const
{
    return HeaderWord(&ModelFileHeader::m_uSequenceCount);
}

Sequence const* ModelFile::GetSequence(uint32_t index) const
{
    return Element<Sequence>(HeaderWord(&ModelFileHeader::m_uSequences), GetSequenceCount(), index);
}

Sequence const* ModelFile::FindSequence(uint32_t id) const
{
    for (uint32_t i = 0; i < GetSequenceCount(); ++i)
        if (GetSequence(i)->m_uId == id)
            return GetSequence(i);
    return nullptr;
}

KeyFrame const* ModelFile::GetSequenceKeyFrame(Sequence const* sequence, uint32_t index) const
{
    if (sequence == nullptr)
        return nullptr;
    // The sequence's list holds file offsets checked to start key-frame records, so At applies
    // them directly.
    uint32_t const* offset = Element<uint32_t>(sequence->m_uKeyFrames, sequence->m_uKeyFrameCount, index);
    return offset == nullptr ? nullptr : At<KeyFrame>(*offset);
}

uint32_t ModelFile::GetKeyFrameCount() const
{
    return HeaderWord(&ModelFileHeader::m_uKeyFrameCount);
}

KeyFrame const* ModelFile::GetKeyFrame(uint32_t index) const
{
    return Element<KeyFrame>(HeaderWord(&ModelFileHeader::m_uKeyFrames), GetKeyFrameCount(), index);
}

MeshRenderData const* ModelFile::GetMeshRenderData(KeyFrame const* keyFrame, uint32_t mesh) const
{
    // A frame without a per-mesh table, or a mesh index past the count, has no data.
    if (keyFrame == nullptr || keyFrame->m_uMeshTable == 0 || mesh >= GetMeshCount())
        return nullptr;
    // Per-mesh tables and frame records lie in the held image even when streaming, so At is enough
    // here.
    uint32_t offset = At<uint32_t>(keyFrame->m_uMeshTable)[mesh];
    return offset == 0 ? nullptr : At<MeshRenderData>(offset);
}

uint8_t const* ModelFile::Resolve(uint32_t reference) const
{
    // Example: with staticEnd 4096 and a slot holding the 512-byte block at 8192, reference
    // 0x80002010 gives offset 8208. That is past the static part, so it is found in the slot at
    // byte 16.
    uint32_t offset = reference & kOffsetMask;
    if (offset == 0 || !m_pData)
        return nullptr;
    // A whole-file image, or any offset in the static part, is read directly.
    if (m_vSlots.empty() || offset < m_uStaticEnd)
        return m_pData.get() + offset;
    // Empty slots (offset 0) are skipped. The test offset minus the slot's offset, below its size,
    // is written so it cannot wrap.
    for (FileFrame const& slot : m_vSlots)
        if (slot.m_uOffset != 0 && offset >= slot.m_uOffset && offset - slot.m_uOffset < slot.m_uSize)
            return slot.m_pData + (offset - slot.m_uOffset);
    return nullptr;
}

bool ModelFile::FindFrame(uint32_t fileOffset, FileFrame*& slot)
{
    // A match returns at once; otherwise the loop runs to the end, leaving the last free slot seen
    // in slot.
    slot = nullptr;
    for (FileFrame& s : m_vSlots) {
        // fileOffset 0 never matches, because empty slots have offset 0.
        if (s.m_uOffset == fileOffset && fileOffset != 0) {
            slot = &s;
            return true;
        }
        // A free slot may still hold an older block, which the caller then replaces.
        if (s.m_uRefCount == 0)
            slot = &s;
    }
    return false;
}

void ModelFile::LoadKeyFrame(KeyFrame const* keyFrame)
{
    // Whole-file models have no open file and nothing to load; empty blocks need no slot.
    if (keyFrame == nullptr || m_pFile == nullptr || keyFrame->m_uSize == 0)
        return;
    FileFrame* slot = nullptr;
    if (FindFrame(keyFrame->m_uData, slot)) {
        // A hit adds a user even if the slot was free, so a released block still in a slot is
        // reused without a read.
        ++slot->m_uRefCount;
        return;
    }
    if (slot == nullptr)
        return; // every slot in use: the frame's arrays stay unresolved
    // The slot forgets its old block first, so a failed read leaves nothing stale.
    slot->m_uOffset = 0;
    slot->m_uSize = 0;
    // On a failed read the slot stays empty and free, and the frame's streamed arrays resolve to
    // null.
    if (!ReadAt(m_pFile->Get(), keyFrame->m_uData, slot->m_pData, keyFrame->m_uSize)) {
        FileDiagnostic(kReader, m_sName, "cannot read the key-frame block at %u", keyFrame->m_uData);
        return;
    }
    // Offset and size are set only after a full read, so Resolve never maps into a partly read
    // block.
    slot->m_uOffset = keyFrame->m_uData;
    slot->m_uSize = keyFrame->m_uSize;
    slot->m_uRefCount = 1;
}

void ModelFile::ReleaseKeyFrame(KeyFrame const* keyFrame)
{
    // The same cases LoadKeyFrame ignores are ignored here, so paired calls match.
    if (keyFrame == nullptr || m_vSlots.empty() || keyFrame->m_uSize == 0)
        return;
    FileFrame* slot = nullptr;
    // A miss leaves a free slot in slot but returns false, so nothing is decremented; a count
    // already 0 stays 0.
    if (FindFrame(keyFrame->m_uData, slot) && slot->m_uRefCount != 0)
        --slot->m_uRefCount;
}

FileFrame const* ModelFile::GetSlot(uint32_t index) const
{
    // Out of range gives null; a whole-file model has no slots.
    return index < m_vSlots.size() ? &m_vSlots[index] : nullptr;
}

} // namespace hv
