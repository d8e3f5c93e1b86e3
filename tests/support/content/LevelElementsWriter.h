#ifndef TESTS_SUPPORT_CONTENT_LEVELELEMENTSWRITER_H
#define TESTS_SUPPORT_CONTENT_LEVELELEMENTSWRITER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Bodies of the level elements that game scenes read besides the framework's
// own: static walls, and the placed entries of volumes and spawn points.
namespace content {

typedef std::pair<int32_t, int32_t> LevelPoint; // whole pixels

struct LevelWall {
    std::string name = "Walls";
    uint32_t id = 0;
    int32_t kind = 0;      // 0 solid shapes, 1 open line, 2 closed line
    int32_t lineValue = 0; // written only for kind 1
    std::vector<std::vector<LevelPoint>> shapes;
};

struct LevelElements {
    static constexpr uint32_t kWallId = 0x7c8e6f75u;       // "Wall"
    static constexpr uint32_t kVolumeId = 0xd89083ddu;     // "Volume"
    static constexpr uint32_t kSpawnPointId = 0xcf4e0d38u; // "SpawnPoint"

    // The words of a "Wall" body (after its id).
    static std::string WallText(LevelWall const& wall);
};

} // namespace content

#endif
