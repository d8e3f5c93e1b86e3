#include "tests/support/mktitle/TitleMeshGallery.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/content/TextureFileWriter.h"

namespace mktitle {

namespace {

// Feature bits of a mask, as the model renderer reads a material's flags.
constexpr uint32_t kTexture = 1, kBlend = 2, kDecal = 4, kNormals = 8, kColours = 16;
constexpr uint32_t kCells = 32;
// The normal facing the viewer (+z).
constexpr uint8_t kNormalUp = 5;

// One cell's grid of vertices: nx x ny, raised inside its border.
struct CellGrid {
    uint32_t nx, ny;
    uint32_t firstVertex;   // in the mesh's vertex array
    uint32_t firstTexCoord; // in the texture-coordinate array
};

CellGrid GridOf(uint32_t mask, uint32_t firstVertex)
{
    // The all-features cell has 100 triangles (10 x 5 quads): three runs of its class.
    if (mask == 31)
        return CellGrid{11, 6, firstVertex, 25};
    return CellGrid{5, 5, firstVertex, 0};
}

// Quantised position of grid point (i, j) of the cell at mask: 32 x bytes and 64 y
// bytes a cell, row 0 at the top.
std::array<uint8_t, 4> CellVertex(uint32_t mask, CellGrid const& g, uint32_t i, uint32_t j, uint32_t key)
{
    uint32_t const col = mask % 8, row = mask / 8;
    uint32_t x = col * 32 + 3 + (26 * i) / (g.nx - 1);
    uint32_t y = (3 - row) * 64 + 6 + (52 * j) / (g.ny - 1);
    bool const inner = i > 0 && j > 0 && i + 1 < g.nx && j + 1 < g.ny;
    uint32_t z = inner ? 40 : 0;
    if (key == 1 && inner) {
        // Swayed: the raised part leans right and up.
        x += 5;
        y += 10;
    }
    if (key == 3 && inner)
        z = 70;
    uint32_t const v = g.firstVertex + j * g.nx + i;
    uint8_t const normal = inner && (i + j) % 2 == 0 ? kNormalUp : static_cast<uint8_t>((v * 37u + 11u) % 162u);
    return {{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z), normal}};
}

// The twisted key frames (4 and 5) have a quantisation of their own: x bytes of 1/28
// unit from -4.5, y bytes of 1/56 unit from -2.25 (z as the others).
constexpr int32_t kTwistScaleX = 0x10000 / 28, kTwistScaleY = 0x10000 / 56;
constexpr int32_t kTwistOffsetX = -0x48000, kTwistOffsetY = -0x24000;

// Grid point (i, j) of the cell turned 45 degrees counter-clockwise about the cell's
// centre, its raised part swayed one way in key frame 4 and another in key frame 5.
// Integer work throughout, so every build writes the same bytes.
std::array<uint8_t, 4> TwistedCellVertex(uint32_t mask, CellGrid const& g, uint32_t i, uint32_t j, uint32_t key)
{
    std::array<uint8_t, 4> const rest = CellVertex(mask, g, i, j, 0);
    uint32_t const col = mask % 8, row = mask / 8;
    // In 1/64 units: the rest pose's point and the cell's centre.
    int32_t const x = 2 * rest[0] - 256, y = rest[1] - 128;
    int32_t const cx = 2 * static_cast<int32_t>(col * 32 + 16) - 256, cy = static_cast<int32_t>((3 - row) * 64 + 32) - 128;
    int32_t const dx = x - cx, dy = y - cy;
    // 181/256 stands for the square root of a half.
    int32_t rx = cx + (dx - dy) * 181 / 256, ry = cy + (dx + dy) * 181 / 256;
    bool const inner = i > 0 && j > 0 && i + 1 < g.nx && j + 1 < g.ny;
    uint8_t z = rest[2];
    if (inner) {
        rx += key == 4 ? -8 : 7;
        ry += key == 4 ? 6 : -7;
        z = key == 4 ? 30 : 64;
    }
    uint32_t const v = g.firstVertex + j * g.nx + i;
    uint32_t const odd = key == 4 ? 1u : 0u;
    uint8_t const normal = inner && (i + j) % 2 == odd ? kNormalUp
                                                      : static_cast<uint8_t>((v * (key == 4 ? 53u : 71u) + 7u) % 162u);
    // Back to bytes of the frame's own scale: (units + 4.5) x 28 and (units + 2.25) x 56.
    return {{static_cast<uint8_t>(((rx + 288) * 7 + 8) / 16), static_cast<uint8_t>(((ry + 144) * 7 + 4) / 8), z,
             normal}};
}

std::array<uint8_t, 4> CellColour(uint32_t mask, uint32_t i, uint32_t j, uint32_t key)
{
    uint8_t const alpha = (mask & kBlend) != 0 ? 150 : 255;
    uint8_t const shade = static_cast<uint8_t>(120 + 30 * ((i + j) % 4));
    switch (key) {
    case 2: // warm
        return {{255, shade, 40, alpha}};
    case 3: // cool
        return {{40, shade, 255, alpha}};
    case 4: // the twist: one sea green over the whole cell, then one sky blue
        return {{20, 230, 200, alpha}};
    case 5:
        return {{60, 190, 250, alpha}};
    default: // the cell's own hue
        return {{static_cast<uint8_t>(60 + (mask * 53) % 190), shade, static_cast<uint8_t>(60 + (mask * 97) % 190),
                 alpha}};
    }
}

content::ModelMaterialDesc CellMaterial(uint32_t mask)
{
    content::ModelMaterialDesc m;
    m.id = mask + 1;
    m.name = "MeshGallery" + std::to_string(mask);
    // A blended cell has its opaque neighbour's colour, so what shows through tells.
    uint32_t const h = mask & ~kBlend;
    int32_t const hue[3] = {0x6000 + static_cast<int32_t>((h * 0x1900) % 0x9000),
                            0x9000 - static_cast<int32_t>((h * 0x0D00) % 0x5000),
                            0x5000 + static_cast<int32_t>((h * 0x2300) % 0xA000)};
    bool const plainColour = (mask & (kTexture | kColours)) == 0;
    for (int c = 0; c < 3; ++c) {
        m.diffuse[c] = plainColour ? hue[c] : 0x10000;
        m.ambient[c] = m.diffuse[c];
    }
    m.diffuse[3] = m.ambient[3] = (mask & kBlend) != 0 ? 0xA000 : 0x10000;
    if ((mask & kTexture) != 0) {
        m.texture = (mask & kBlend) != 0 ? "MeshGalleryStripes" : "MeshGalleryChecker";
        m.texTranslate[0] = 0x4000;
        m.texTranslate[1] = -0x2000;
        m.texRotation = static_cast<int32_t>(mask * 10) << 16;
        m.texScale[0] = 0x18000;
        m.texScale[1] = 0x14000;
        // The sixteen textured masks take the four wrap combinations in turn.
        m.wrapS = static_cast<uint8_t>((mask >> 3) & 1);
        m.wrapT = static_cast<uint8_t>((mask >> 4) & 1);
    }
    m.alphaBlend = (mask & kBlend) != 0 ? 1 : 0;
    m.decal = (mask & kDecal) != 0 ? 1 : 0;
    m.lit = (mask & kNormals) != 0 ? 1 : 0;
    m.vertexColours = (mask & kColours) != 0 ? 1 : 0;
    return m;
}

content::TextureFileDesc Stripes()
{
    content::TextureFileDesc desc;
    desc.width = 8;
    desc.height = 8;
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            uint32_t const c = (x / 2) % 2 == 0 ? 0xFFFFFF70u : 0x30E030C0u;
            for (int shift = 24; shift >= 0; shift -= 8)
                desc.texels.push_back(static_cast<uint8_t>(c >> shift));
        }
    return desc;
}

} // namespace

content::ModelDesc MeshGalleryModel()
{
    content::ModelDesc desc;
    for (uint32_t mask = 0; mask < kCells; ++mask)
        desc.materials.push_back(CellMaterial(mask));

    std::vector<CellGrid> grids;
    uint32_t vertexCount = 0;
    content::ModelMeshDesc mesh;
    for (uint32_t mask = 0; mask < kCells; ++mask) {
        CellGrid const g = GridOf(mask, vertexCount);
        grids.push_back(g);
        vertexCount += g.nx * g.ny;
        content::ModelSubMeshDesc sub;
        sub.material = mask;
        for (uint32_t j = 0; j + 1 < g.ny; ++j)
            for (uint32_t i = 0; i + 1 < g.nx; ++i) {
                auto v = [&](uint32_t di, uint32_t dj) {
                    return static_cast<uint16_t>(g.firstVertex + (j + dj) * g.nx + i + di);
                };
                auto t = [&](uint32_t di, uint32_t dj) {
                    return static_cast<uint16_t>(g.firstTexCoord + (j + dj) * g.nx + i + di);
                };
                // Counter-clockwise seen from +z.
                sub.triangles.push_back({{v(0, 0), v(1, 0), v(1, 1)}, {t(0, 0), t(1, 0), t(1, 1)}});
                sub.triangles.push_back({{v(0, 0), v(1, 1), v(0, 1)}, {t(0, 0), t(1, 1), t(0, 1)}});
            }
        mesh.subMeshes.push_back(sub);
    }
    desc.meshes.push_back(mesh);

    // Texture coordinates with their own numbering: a 5 x 5 grid (0 to 2 in u and v)
    // shared by the small cells, an 11 x 6 one for the large cell.
    std::vector<std::array<int32_t, 2>> texCoords;
    for (uint32_t j = 0; j < 5; ++j)
        for (uint32_t i = 0; i < 5; ++i)
            texCoords.push_back({{static_cast<int32_t>(i) * 0x8000, static_cast<int32_t>(j) * 0x8000}});
    for (uint32_t j = 0; j < 6; ++j)
        for (uint32_t i = 0; i < 11; ++i)
            texCoords.push_back({{static_cast<int32_t>(i) * 0x3333, static_cast<int32_t>(j) * 0x6666}});

    for (uint32_t key = 0; key < 6; ++key) {
        bool const twisted = key >= 4;
        content::ModelFrameMeshDesc f;
        // A cell a unit wide and high, the gallery centred on the origin, raised parts
        // about a third of a unit up.
        f.scale[0] = 0x10000 / 32;
        f.scale[1] = 0x10000 / 64;
        f.scale[2] = 0x10000 / 128;
        f.offset[0] = -4 * 0x10000;
        f.offset[1] = -2 * 0x10000;
        f.offset[2] = 0;
        if (twisted) {
            f.scale[0] = kTwistScaleX;
            f.scale[1] = kTwistScaleY;
            f.offset[0] = kTwistOffsetX;
            f.offset[1] = kTwistOffsetY;
        }
        for (uint32_t mask = 0; mask < kCells; ++mask) {
            CellGrid const& g = grids[mask];
            for (uint32_t j = 0; j < g.ny; ++j)
                for (uint32_t i = 0; i < g.nx; ++i) {
                    f.vertices.push_back(twisted ? TwistedCellVertex(mask, g, i, j, key)
                                                 : CellVertex(mask, g, i, j, key));
                    f.colours.push_back(CellColour(mask, i, j, key));
                }
        }
        for (int a = 0; a < 3; ++a) {
            uint8_t lo = 255, hi = 0;
            for (auto const& v : f.vertices) {
                lo = std::min(lo, v[a]);
                hi = std::max(hi, v[a]);
            }
            f.boundsMin[a] = f.offset[a] + lo * f.scale[a];
            f.boundsMax[a] = f.offset[a] + hi * f.scale[a];
        }
        f.texCoords = texCoords;
        if (key == 1)
            f.sharedColours = 0; // the sway keeps the rest pose's colours
        desc.keyFrames.push_back(content::ModelKeyFrameDesc{{f}});
    }
    desc.sequences.push_back(content::ModelSequenceDesc{"Rest", 30 << 16, 30, {0}, true});
    desc.sequences.push_back(content::ModelSequenceDesc{"Sway", 30 << 16, 30, {0, 1}, true});
    desc.sequences.push_back(content::ModelSequenceDesc{"Pulse", 30 << 16, 30, {2, 3}, true});
    desc.sequences.push_back(content::ModelSequenceDesc{"Twist", 30 << 16, 30, {4, 5}, true});
    return desc;
}

content::WorldDesc MeshGalleryWorld()
{
    content::WorldDesc desc;
    desc.tileSize[0] = desc.tileSize[1] = desc.tileSize[2] = 16;
    desc.origin[0] = desc.origin[1] = desc.origin[2] = -1;
    content::WorldTileDesc tile;
    uint32_t const sets[] = {0, 1, 2, 3, 4, 5, 6, 7, 11};
    uint32_t const count = sizeof sets / sizeof sets[0];
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t const bits = sets[k];
        content::ModelMaterialDesc m;
        m.id = 40 + k; // apart from the gallery model's ids: batches go by id
        m.name = "MeshGalleryTile" + std::to_string(bits);
        m.lit = (bits & content::kWorldNormals) != 0 ? 1 : 0;
        m.vertexColours = (bits & content::kWorldColours) != 0 ? 1 : 0;
        if ((bits & content::kWorldTexCoords) != 0)
            m.texture = "MeshGalleryChecker";
        for (int c = 0; c < 3; ++c)
            m.diffuse[c] = m.ambient[c] = (bits & (content::kWorldTexCoords | content::kWorldColours)) != 0
                                              ? 0x10000
                                              : 0x4000 + static_cast<int32_t>(k) * 0x1800;
        desc.materials.push_back(m);

        content::WorldSubMeshDesc sub;
        sub.attributes = bits;
        sub.material = k;
        int32_t const x0 = -0x48000 + static_cast<int32_t>(k) * 0x10000, x1 = x0 + 0xE000;
        int32_t const y0 = -0x2F000, y1 = -0x23000;
        int32_t const corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            content::WorldVertex v;
            v.position[0] = corners[i][0];
            v.position[1] = corners[i][1];
            v.normal[0] = i == 1 || i == 2 ? 0x8000 : 0; // not all alike, so lighting shows
            v.normal[2] = 0xDDB3;
            v.texCoord[0] = i == 1 || i == 2 ? 0x20000 : 0;
            v.texCoord[1] = i >= 2 ? 0x10000 : 0;
            v.colour[0] = static_cast<uint8_t>(255 - 28 * k);
            v.colour[1] = static_cast<uint8_t>(40 + 25 * k);
            v.colour[2] = i >= 2 ? 255 : 60;
            sub.vertices.push_back(v);
        }
        tile.subMeshes.push_back(sub);
    }
    tile.boundsMin[0] = -0x48000;
    tile.boundsMin[1] = -0x2F000;
    tile.boundsMax[0] = 0x48000;
    tile.boundsMax[1] = -0x23000;
    tile.boundsMax[2] = 0x1000;
    desc.tiles.push_back(tile);
    return desc;
}

bool WriteMeshGallery(std::string const& dir, std::string& error)
{
    std::string const model = dir + "/Models/MeshGallery.mmd";
    std::string const checker = dir + "/Textures/MeshGalleryChecker.tex";
    std::string const stripes = dir + "/Textures/MeshGalleryStripes.tex";
    std::string const world = dir + "/Worlds/MeshGallery.world";
    char const* failed = nullptr;
    if (!content::WriteModel(model, MeshGalleryModel()))
        failed = model.c_str();
    else if (!content::WriteTextureFile(checker, content::CheckerTexture(8, 8, 0xF08020FFu, 0x2040C0FFu)))
        failed = checker.c_str();
    else if (!content::WriteTextureFile(stripes, Stripes()))
        failed = stripes.c_str();
    else if (!content::WriteWorld(world, MeshGalleryWorld()))
        failed = world.c_str();
    if (failed != nullptr) {
        error = std::string("cannot write ") + failed;
        return false;
    }
    return true;
}

} // namespace mktitle
