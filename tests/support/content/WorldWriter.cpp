/*
 * Serialises a WorldDesc into a world file and a ".render" chunk file. WorldBytes reserves the
 * header and tile records as zeros and appends the materials and each tile's submesh table. It
 * then patches the records and the header by offset once those offsets are known. WorldRenderFile
 * joins each tile's submesh vertices into one chunk per tile in the same order, so the chunk
 * offsets in the submesh tables match the chunk contents. GridWorld builds a flat test world that
 * can feed both.
 */
#include "tests/support/content/WorldWriter.h"

namespace content {

namespace {

// The offset that the next appended byte will have.
uint32_t Here(Bytes const& out)
{
    return static_cast<uint32_t>(out.size());
}

uint32_t TileCount(WorldDesc const& desc)
{
    // The product of the three grid counts; a zero on any axis means no tiles.
    return desc.count[0] * desc.count[1] * desc.count[2];
}

} // namespace

uint32_t WorldVertexStride(uint32_t attributes)
{
    // The position always takes 12 bytes; normals add 12, texture coordinates 8 and colours 4.
    // kWorldTexCoords alone gives 20, and all three bits give 36.
    return 12 + ((attributes & kWorldNormals) != 0 ? 12 : 0) + ((attributes & kWorldTexCoords) != 0 ? 8 : 0) +
           ((attributes & kWorldColours) != 0 ? 4 : 0);
}

Bytes WorldVertexBytes(uint32_t attributes, std::vector<WorldVertex> const& vertices)
{
    Bytes out;
    // Fields go in stride order: position first, then normal, texture coordinate and colour where
    // their bits are set.
    for (WorldVertex const& v : vertices) {
        for (int32_t p : v.position)
            PutI32(out, p);
        if ((attributes & kWorldNormals) != 0)
            for (int32_t n : v.normal)
                PutI32(out, n);
        if ((attributes & kWorldTexCoords) != 0)
            for (int32_t t : v.texCoord)
                PutI32(out, t);
        if ((attributes & kWorldColours) != 0)
            PutBytes(out, v.colour, 4);
    }
    return out;
}

Bytes WorldBytes(WorldDesc const& desc, WorldLayout* layoutOut)
{
    WorldLayout layout;
    // The header stays zero until the end, and any field this function does not set remains zero.
    Bytes out(kWorldHeaderSize, 0);
    // Offset 0 marks a part that is absent, for materials, tiles and submesh tables alike.
    layout.materials = desc.materials.empty() ? 0 : Here(out);
    for (ModelMaterialDesc const& m : desc.materials)
        PutModelMaterial(out, m);

    uint32_t const tiles = TileCount(desc);
    layout.tiles = tiles == 0 ? 0 : Here(out);
    // All tile records are reserved as one zeroed block right after the materials, so every
    // submesh table lands after the last record.
    out.resize(out.size() + kWorldTileRecordSize * static_cast<size_t>(tiles), 0);
    for (uint32_t t = 0; t < tiles; ++t) {
        // Grid cells past the end of desc.tiles get an empty default tile.
        WorldTileDesc const tile = t < desc.tiles.size() ? desc.tiles[t] : WorldTileDesc();
        uint32_t const record = layout.tiles + kWorldTileRecordSize * t;
        uint32_t const table = tile.subMeshes.empty() ? 0 : Here(out);
        layout.subMeshTables.push_back(table);
        // The byte offset of this submesh's vertices in the tile's render chunk, advanced by
        // vertex count times stride; 6 vertices with texture coordinates advance it by 120.
        uint32_t offsetInChunk = 0;
        for (WorldSubMeshDesc const& s : tile.subMeshes) {
            // A negative triangleCount falls back to the vertex count divided by 3.
            uint32_t const triangles = s.triangleCount >= 0 ? static_cast<uint32_t>(s.triangleCount)
                                                            : static_cast<uint32_t>(s.vertices.size() / 3);
            PutU32(out, s.attributes);
            PutU32(out, triangles);
            PutU32(out, offsetInChunk);
            // Each table entry is 24 bytes: attributes, triangles, chunk offset, two zero words
            // and the material index.
            PutU32(out, 0);
            PutU32(out, 0);
            PutU32(out, s.material);
            offsetInChunk += static_cast<uint32_t>(s.vertices.size()) * WorldVertexStride(s.attributes);
        }
        for (int i = 0; i < 3; ++i) {
            // Record layout: boundsMin at 0, boundsMax at 12, submesh count at 24, table offset at
            // 28 and chunk number at 32; the next record starts 36 bytes on.
            SetU32(out, record + 4 * i, static_cast<uint32_t>(tile.boundsMin[i]));
            SetU32(out, record + 12 + 4 * i, static_cast<uint32_t>(tile.boundsMax[i]));
        }
        SetU32(out, record + 24, static_cast<uint32_t>(tile.subMeshes.size()));
        SetU32(out, record + 28, table);
        // A negative chunk means the tile's own index t.
        SetU32(out, record + 32, tile.chunk >= 0 ? static_cast<uint32_t>(tile.chunk) : t);
    }

    // The header is patched last, because the material and tile offsets are only known now.
    SetU32(out, kWorldMaterialCount, static_cast<uint32_t>(desc.materials.size()));
    SetU32(out, kWorldMaterials, layout.materials);
    for (int i = 0; i < 3; ++i) {
        SetU32(out, kWorldTileSize + 4 * i, desc.tileSize[i]);
        SetU32(out, kWorldOrigin + 4 * i, static_cast<uint32_t>(desc.origin[i]));
        SetU32(out, kWorldCount + 4 * i, desc.count[i]);
    }
    SetU32(out, kWorldTiles, layout.tiles);
    // layoutOut may be null when the caller needs no layout.
    if (layoutOut != nullptr)
        *layoutOut = layout;
    return out;
}

ChunkFile WorldRenderFile(WorldDesc const& desc)
{
    ChunkFile file;
    file.compressed = desc.compressed;
    uint32_t const tiles = TileCount(desc);
    // Makes one chunk per grid cell, even for cells with no tile description or with a chunk
    // override; an empty chunk is flagged noData.
    for (uint32_t t = 0; t < tiles; ++t) {
        ChunkFileChunk chunk;
        if (t < desc.tiles.size())
            for (WorldSubMeshDesc const& s : desc.tiles[t].subMeshes) {
                Bytes const v = WorldVertexBytes(s.attributes, s.vertices);
                chunk.data.insert(chunk.data.end(), v.begin(), v.end());
            }
        chunk.noData = chunk.data.empty();
        file.chunks.push_back(chunk);
    }
    return file;
}

std::string WorldRenderPath(std::string const& worldPath)
{
    // Drops the last six characters and then appends ".render", so a 12-character path keeps its
    // first 6; paths shorter than six are kept whole.
    return (worldPath.size() < 6 ? worldPath : worldPath.substr(0, worldPath.size() - 6)) + ".render";
}

bool WriteWorld(std::string const& worldPath, WorldDesc const& desc)
{
    // The render file is written only when the world file write succeeds.
    return WriteFile(worldPath, WorldBytes(desc)) &&
           ChunkFileWriter::Write(WorldRenderPath(worldPath), WorldRenderFile(desc));
}

WorldDesc GridWorld(uint32_t countX, uint32_t countY, uint32_t countZ, uint32_t size)
{
    WorldDesc desc;
    ModelMaterialDesc ground;
    // Adds a single material, id 3, named and textured "Ground"; each submesh uses material index
    // 0 through its default.
    ground.id = 3;
    ground.name = "Ground";
    ground.texture = "Ground";
    desc.materials.push_back(ground);
    desc.count[0] = countX;
    desc.count[1] = countY;
    desc.count[2] = countZ;
    desc.tileSize[0] = desc.tileSize[1] = desc.tileSize[2] = size;
    // The cell side as a 16.16 value, e.g. size 4 gives 0x40000.
    int32_t const side = static_cast<int32_t>(size) << 16;
    for (uint32_t z = 0; z < countZ; ++z)
        for (uint32_t y = 0; y < countY; ++y)
            for (uint32_t x = 0; x < countX; ++x) {
                WorldTileDesc tile;
                int32_t const x0 = static_cast<int32_t>(x) * side, y0 = static_cast<int32_t>(y) * side,
                              z0 = static_cast<int32_t>(z) * side;
                tile.boundsMin[0] = x0;
                tile.boundsMin[1] = y0;
                tile.boundsMin[2] = z0;
                tile.boundsMax[0] = x0 + side;
                // The bounds are flat in y: the minimum and maximum heights are both y0.
                tile.boundsMax[1] = y0;
                tile.boundsMax[2] = z0 + side;
                WorldSubMeshDesc square;
                square.attributes = kWorldTexCoords;
                int32_t const corners[4][2] = {{x0, z0}, {x0 + side, z0}, {x0 + side, z0 + side}, {x0, z0 + side}};
                // Texture coordinates run from 0 to 1.0 across the square.
                int32_t const uv[4][2] = {{0, 0}, {0x10000, 0}, {0x10000, 0x10000}, {0, 0x10000}};
                // The six vertices form two triangles that share corners 0 and 2.
                for (int i : {0, 2, 1, 0, 3, 2}) { // facing +y
                    WorldVertex v;
                    v.position[0] = corners[i][0];
                    v.position[1] = y0;
                    v.position[2] = corners[i][1];
                    v.texCoord[0] = uv[i][0];
                    v.texCoord[1] = uv[i][1];
                    square.vertices.push_back(v);
                }
                tile.subMeshes.push_back(square);
                // The loops run z, then y, then x innermost, which matches the x-fastest order of
                // WorldDesc::tiles.
                desc.tiles.push_back(tile);
            }
    return desc;
}

} // namespace content
