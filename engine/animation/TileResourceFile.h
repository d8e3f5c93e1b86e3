#ifndef HV_ANIMATION_TILERESOURCEFILE_H
#define HV_ANIMATION_TILERESOURCEFILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NoCopy.h"
#include "engine/core/SCOPEDHVFILE.h"

namespace hv {

// The two files of a tiled background: the index (name + ".til": a 12-byte header, then
// one {offset, size} entry per tile, row after row) and the data (name + "-tiled.tex":
// the zlib-packed tiles one after another). The index is read whole; the data file stays
// open and single tiles are read and unpacked on request. Identical tiles are stored once,
// so a tile's data offset is its identity.
class TileResourceFile : public NoCopy
{
public:
    static constexpr uint32_t kHeaderSize = 12;
    static constexpr uint32_t kEntrySize = 8;
    // The most a tile may take, packed or unpacked.
    static constexpr uint32_t kMaxTileBytes = 2048;

    struct Header
    {
        uint16_t m_uColumns;
        uint16_t m_uRows;
        uint16_t m_uPixelFormat; // hv::PixelFormat::ePixelFormat of the tile texels
    };

    struct TileIndexData
    {
        uint32_t m_uOffset; // where the packed tile starts in the data file
        uint32_t m_uSize;   // packed bytes; 0 for an empty tile
    };

    TileResourceFile();
    ~TileResourceFile() override;

    // Finds and opens both files on the levels search list. A missing or unusable file
    // is told and leaves a picture of no tiles, so every tile reads as outside it.
    bool Initialize(std::string const& name);
    // Replaces the index with the file at path; false (and no tiles) when it is
    // unreadable or shorter than its header promises.
    bool LoadTileIndexData(std::string const& path);

    // The entry of a tile; {0, 0} outside the picture.
    TileIndexData FindTileIndexData(uint16_t column, uint16_t row) const;
    // The tile's identity: its data offset.
    uint32_t GetTileKey(uint16_t column, uint16_t row) const { return FindTileIndexData(column, row).m_uOffset; }

    // Unpacks one tile into dest, which must hold size bytes: exactly what the tile must
    // unpack to (never more than kMaxTileBytes are written). An empty tile fills size bytes
    // with 0. A tile whose entry points outside the data file, whose packed size passes
    // kMaxTileBytes, or that does not unpack to exactly size bytes is refused with a
    // diagnostic: false.
    bool LoadTile(uint16_t column, uint16_t row, uint8_t* dest, uint32_t size);

    bool IsInitialized() const { return m_bInitialized != 0; }
    Header const& GetHeader() const { return m_Header; }
    uint16_t GetColumns() const { return m_Header.m_uColumns; }
    uint16_t GetRows() const { return m_Header.m_uRows; }
    uint16_t GetPixelFormat() const { return m_Header.m_uPixelFormat; }

private:
    void ReleaseIndex();

    uint32_t m_bInitialized;
    SCOPEDHVFILE m_DataFile;
    std::string m_sDataPath; // for diagnostics
    Header m_Header;
    std::unique_ptr<uint8_t[]> m_pIndex; // the whole index file
    uint32_t m_uIndexSize;
};

} // namespace hv

#endif
