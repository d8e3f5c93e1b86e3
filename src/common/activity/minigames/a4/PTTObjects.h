#ifndef GAME_A4_PTTOBJECTS_H
#define GAME_A4_PTTOBJECTS_H

// The diagram objects of the labelled-diagram activity and the journal's diagram window:
// one constant record per object and level. Kept free of every other layer, so the
// placeholder content writer can build its art from the same rows.
#include <cstdint>

namespace game {

namespace PTTObjects {
enum PTTObject : uint32_t {
    eFlower = 0,
    eFennick = 26,
    eWaterCycle = 32,
    eLadybug = 31,
    eCount = 36,
    eNoObject = 36,
};
} // namespace PTTObjects

namespace A4Tails {
enum A4TailNumber : uint32_t {
    eTail0 = 0,
    eTail1 = 1,
    eTail2 = 2,
    eTail3 = 3,
    eTail4 = 4,
    eTailCount = 5,
    eNoTail = 5,
};
} // namespace A4Tails

// Text fields are NUL-terminated within their width; an empty field is no clip.
struct PTTObjectData {
    char name[20];
    char factVo[12];
    char nameVo[12];
    char tailVo[5][12];
    uint32_t loggingId;
};

extern const PTTObjectData PPT_L1[PTTObjects::eCount];
extern const PTTObjectData PPT_L2[PTTObjects::eCount];
// The British records of level-1 object 0, level-1 object 31 and level-2 object 31.
extern const PTTObjectData UK_Flower1;
extern const PTTObjectData UK_LadyBug1;
extern const PTTObjectData UK_LadyBug2;

class PTTDataTable {
public:
    PTTDataTable() = delete;
    // The object's record at level 1 or 2 with the device's locale applied (read at
    // every call); null for any other level or an object of 36 or more.
    static PTTObjectData const* GetData(unsigned long level, PTTObjects::PTTObject object);
    // The same for a locale the caller gives.
    static PTTObjectData const* GetData(unsigned long level, PTTObjects::PTTObject object, char const* locale);
};

// The number of filled tail clips of a record (the filled entries are the first ones).
uint32_t PTTTailClipCount(PTTObjectData const& data);

} // namespace game

#endif
