/*
 * Reads a tiled background from two files found on the levels search list: an index of per-tile
 * {offset, size} entries, held whole in memory, and a data file of zlib-packed tiles that stays
 * open. Initialize opens the data file first and then loads the index, and either failure empties
 * the index. After that, LoadTile finds a tile's entry, checks it against the packed-size limit
 * and the data file's length, seeks, reads and unpacks it. A zeroed header is the "no tiles"
 * state, since the bounds checks then reject every column and row.
 */
#include "engine/animation/TileResourceFile.h"

#include <cstring>

#include <zlib.h>

#include "engine/animation/LittleEndian.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"

namespace hv {

namespace {

// The reader name passed to every diagnostic and to each open of the data file.
char const kReader[] = "TileResourceFile";

} // namespace

TileResourceFile::TileResourceFile() : m_bInitialized(0), m_Header{0, 0, 0}, m_uIndexSize(0) {}

TileResourceFile::~TileResourceFile() = default;

void TileResourceFile::ReleaseIndex()
{
    m_pIndex.reset();
    m_uIndexSize = 0;
    // Zero columns and rows make FindTileIndexData and LoadTile refuse every tile.
    m_Header = Header{0, 0, 0};
}

bool TileResourceFile::Initialize(std::string const& name)
{
    // Set before any check, so a failed attempt still reports as initialized.
    m_bInitialized = 1;
    ReleaseIndex();
    m_sDataPath.clear();

    std::string indexPath, dataPath;
    PathRegistry const* pPaths = PathRegistry::sm_pInstance;
    // Both files must be found before either is opened; the diagnostic names the index first when
    // both are missing.
    bool const haveIndex = pPaths != nullptr && pPaths->FindFile(pPaths->m_vLevelPaths, name + ".til", indexPath);
    bool const haveData =
        pPaths != nullptr && pPaths->FindFile(pPaths->m_vLevelPaths, name + "-tiled.tex", dataPath);
    if (!haveIndex || !haveData) {
        FileDiagnostic(kReader, name, "no %s on the levels search list", !haveIndex ? ".til" : "-tiled.tex");
        // Reopening below with an empty path closes a data file opened before.
        m_DataFile.OpenForReading(kReader, "");
        return false;
    }
    m_sDataPath = dataPath;
    // Without its data an index is of no use: both go, and the picture is blank.
    if (!m_DataFile.OpenForReading(kReader, dataPath, true) || !LoadTileIndexData(indexPath)) {
        ReleaseIndex();
        return false;
    }
    return true;
}

bool TileResourceFile::LoadTileIndexData(std::string const& path)
{
    // The old index is released first, so every failure below leaves no tiles rather than the
    // previous picture.
    ReleaseIndex();
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> image(static_cast<uint8_t*>(Loader::LoadFile(path, &size)));
    if (image == nullptr)
        return false;
    if (size < kHeaderSize) {
        FileDiagnostic(kReader, path, "%u bytes: shorter than the %u-byte header", size, kHeaderSize);
        return false;
    }
    // Columns come from bytes 0-1, rows from bytes 2-3 and the pixel format from bytes 8-9; the
    // other header bytes are not read.
    Header const h{LittleEndian::U16(image.get()), LittleEndian::U16(image.get() + 2),
                   LittleEndian::U16(image.get() + 8)};
    // Computed in 64 bits so 65535 x 65535 entries cannot wrap. For example, 4 x 3 tiles need 12 +
    // 12 * 8 = 108 bytes.
    uint64_t const need = kHeaderSize + uint64_t(h.m_uColumns) * h.m_uRows * kEntrySize;
    if (need > size) {
        FileDiagnostic(kReader, path, "%u x %u tiles need %llu bytes of index, the file has %u", h.m_uColumns,
                       h.m_uRows, static_cast<unsigned long long>(need), size);
        return false;
    }
    m_pIndex = std::move(image);
    m_uIndexSize = size;
    m_Header = h;
    return true;
}

TileResourceFile::TileIndexData TileResourceFile::FindTileIndexData(uint16_t column, uint16_t row) const
{
    if (m_pIndex == nullptr || column >= m_Header.m_uColumns || row >= m_Header.m_uRows)
        return TileIndexData{0, 0};
    // Row-major: row 1, column 2 of a 4-column picture starts at 12 + (1 * 4 + 2) * 8 = 60.
    uint8_t const* p =
        m_pIndex.get() + kHeaderSize + (uint64_t(row) * m_Header.m_uColumns + column) * kEntrySize;
    return TileIndexData{LittleEndian::U32(p), LittleEndian::U32(p + 4)};
}

bool TileResourceFile::LoadTile(uint16_t column, uint16_t row, uint8_t* dest, uint32_t size)
{
    if (m_pIndex == nullptr || column >= m_Header.m_uColumns || row >= m_Header.m_uRows) {
        FileDiagnostic(kReader, m_sDataPath, "tile %u,%u lies outside the %u x %u picture", column, row,
                       m_Header.m_uColumns, m_Header.m_uRows);
        return false;
    }
    TileIndexData const e = FindTileIndexData(column, row);
    // An entry of size 0 is an empty tile and reads nothing from the data file.
    if (e.m_uSize == 0) {
        std::memset(dest, 0, size);
        return true;
    }
    if (e.m_uSize > kMaxTileBytes) {
        FileDiagnostic(kReader, m_sDataPath, "tile %u,%u: %u packed bytes pass the %u a tile may take", column, row,
                       e.m_uSize, kMaxTileBytes);
        return false;
    }
    // Done in 64 bits, so an offset near 2^32 plus its size cannot wrap past the check.
    if (uint64_t(e.m_uOffset) + e.m_uSize > m_DataFile.GetLength()) {
        FileDiagnostic(kReader, m_sDataPath, "tile %u,%u: %u bytes at %u pass the end of the file (%u bytes)", column,
                       row, e.m_uSize, e.m_uOffset, m_DataFile.GetLength());
        return false;
    }
    uint8_t packed[kMaxTileBytes];
    FILE* file = m_DataFile.Get();
    // The length check above keeps the offset below the file's length, itself a device word.
    if (FileSystem::FileSeek(file, static_cast<int32_t>(e.m_uOffset), 0) != 0 ||
        FileSystem::FileRead(packed, 1, e.m_uSize, file) != e.m_uSize) {
        FileDiagnostic(kReader, m_sDataPath, "tile %u,%u: cannot read %u bytes at %u", column, row, e.m_uSize,
                       e.m_uOffset);
        return false;
    }
    // The limit passed to uncompress is at most kMaxTileBytes. A size above that limit therefore
    // never equals the unpacked count and is refused below.
    uLongf unpacked = size < kMaxTileBytes ? size : kMaxTileBytes;
    int const result = uncompress(dest, &unpacked, packed, e.m_uSize);
    if (result != Z_OK || unpacked != size) {
        FileDiagnostic(kReader, m_sDataPath, "tile %u,%u does not unpack to %u bytes (zlib %d, %lu bytes)", column,
                       row, size, result, static_cast<unsigned long>(unpacked));
        return false;
    }
    return true;
}

} // namespace hv
