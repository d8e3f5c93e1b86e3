#ifndef GAME_A3_A3TRIPLETSHADOW_H
#define GAME_A3_A3TRIPLETSHADOW_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "src/common/activity/minigames/a3/A3Types.h"

namespace hv {
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

// One recorded step of the lead cub.
struct TripletHistory {
    hv::Vector2 m_Position;
    A3_DIRECTIONS m_eDirection;
    uint32_t m_uAge; // ms since it was taken
};

// A following cub: replays the lead's steps a fixed time behind it, so it keeps its
// distance in time, not in space.
class A3TripletShadow {
public:
    A3TripletShadow(int32_t delay, TripletHistory start, hv::ContextPool& pool);
    virtual ~A3TripletShadow();

    // Records the lead and shows the step one delay old (the oldest while none is).
    void Update(hv::Vector2 leadPosition, A3_DIRECTIONS leadDirection, uint32_t dt);
    void SetShadow(TripletHistory const& record);
    static std::string GetDirString(A3_DIRECTIONS direction);
    // Starts again from the lead's place, facing right.
    void Restart(hv::Vector2 leadPosition);

    int32_t m_iDelay;
    std::vector<TripletHistory> m_History; // newest first
    TripletHistory m_StartRecord;
    hv::TileAnimation* m_pAnimation;
    hv::ContextPool* m_pContextPool;
};

} // namespace game

#endif
