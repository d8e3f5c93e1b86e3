#include "tests/support/mktitle/ZoneTwoRideArt.h"

#include <algorithm>

#include "tests/support/mktitle/ZoneTwoQuestArt.h"

namespace mktitle {

namespace {

// The floor band inside every area of the placeholder levels, from the area's top.
constexpr int kRideFloorTop = 200;
constexpr int kRideFloorBottom = 520;
// Below the other areas (whose bottom is 544), and far enough left that the return
// point lies inside.
constexpr int kRideAreaLeft = 1792;
constexpr int kRideAreaTop = 600;
static_assert(kRideAreaLeft < kZoneTwoRideReturnX && kZoneTwoRideReturnX < kRideAreaLeft + kZoneTwoAreaWidth,
              "the ride's return point lies across the area");
static_assert(kRideAreaTop + kRideFloorTop < kZoneTwoRideReturnY &&
                  kZoneTwoRideReturnY < kRideAreaTop + kRideFloorBottom,
              "the ride's return point lies on the area's floor");

std::vector<content::LevelPoint> RideBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

} // namespace

void PlaceZoneTwoRideArea(int zone, content::LevelArena& global, std::vector<content::LevelArena>& areas,
                          std::vector<std::vector<content::LevelPoint>>& walls)
{
    size_t const last = kZoneTwoAreas - 1;
    if (zone != 1 || areas.size() != static_cast<size_t>(kZoneTwoAreas))
        return;
    content::LevelArena& area = areas[last];
    int32_t const oldLeft = area.left, oldRight = area.right, oldTop = area.top, oldBottom = area.bottom;
    int32_t const dx = kRideAreaLeft - oldLeft;
    int32_t const dy = kRideAreaTop - oldTop;
    for (content::LevelEntry& e : area.entries) {
        e.x += dx;
        e.y += dy;
    }
    // The global arena's agents of that area (the hunt's wisps there) go with it.
    for (content::LevelEntry& e : global.entries) {
        if (e.x >= oldLeft && e.x < oldRight && e.y >= oldTop && e.y < oldBottom) {
            e.x += dx;
            e.y += dy;
        }
    }
    area.left += dx;
    area.right += dx;
    area.top += dy;
    area.bottom += dy;
    int32_t const floorTop = area.top + kRideFloorTop, floorBottom = area.top + kRideFloorBottom;
    walls.push_back(RideBox(area.left, area.top, area.right, floorTop));
    walls.push_back(RideBox(area.left, floorBottom, area.right, area.bottom));
    walls.push_back(RideBox(area.left, floorTop, area.left + 8, floorBottom));
    walls.push_back(RideBox(area.right - 8, floorTop, area.right, floorBottom));
    global.bottom = std::max(global.bottom, area.bottom);
}

} // namespace mktitle
