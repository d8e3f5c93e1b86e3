#ifndef HVFW_EXTRAS_WANDERMOVEHELPER_H
#define HVFW_EXTRAS_WANDERMOVEHELPER_H

#include "framework/extras/BasicGroundMover.h"

namespace hvfw {

// Walks back and forth on the ground: turns away from a wall it touches and, unless
// told to ignore ledges, from a ledge its surface detector's edge probe finds. It
// turns only while standing; the ledge, tested last, decides the side.
class WanderMoveHelper : public BasicGroundMover {
public:
    WanderMoveHelper(PlatformerCharacter* character, SurfaceDetector* surface);
    ~WanderMoveHelper() override;

    void ProcessData() override;
    void DerivedProcess() override;
    void ClearQueryData() override;

    bool m_bTurn;
};

} // namespace hvfw

#endif
