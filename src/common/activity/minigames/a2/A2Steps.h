#ifndef GAME_A2_A2STEPS_H
#define GAME_A2_A2STEPS_H

// The script steps the archery scripts queue on the arrow, an animation's frame rate
// and the scene's input lock. Each step keeps its object and argument and calls the
// member once (through its virtual slot where the member is virtual).
#include <cstdint>

#include "engine/animation/TileAnimation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/app/ActivityScene.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/minigames/a2/A2Arrow.h"

namespace game {

inline hvfw::SequencerItem* A2ArrowPositionStep(A2Arrow* arrow, hv::Vector2 position)
{
    return new hvfw::ClassFuncSeqItemWithParam<hv::Vector2>(
        &hvfw::ClassFuncWithParam<A2Arrow, hv::Vector2, &A2Arrow::SetPosition>, arrow, position);
}

inline hvfw::SequencerItem* A2ArrowAnchorStep(A2Arrow* arrow, uint32_t pointSeries)
{
    return new hvfw::ClassFuncSeqItemWithParam<uint32_t>(
        &hvfw::ClassFuncWithParam<A2Arrow, uint32_t, &A2Arrow::SetAnchor>, arrow, pointSeries);
}

inline hvfw::SequencerItem* A2ArrowRotationStep(A2Arrow* arrow, hv::Fixed degrees)
{
    return new hvfw::ClassFuncSeqItemWithParam<hv::Fixed>(
        &hvfw::ClassFuncWithParam<A2Arrow, hv::Fixed, &A2Arrow::SetRotation>, arrow, degrees);
}

inline hvfw::SequencerItem* A2FrameRateStep(hv::TileAnimation* anim, hv::Fixed fps)
{
    return new hvfw::ClassFuncSeqItemWithParam<hv::Fixed>(
        &hvfw::ClassFuncWithParam<hv::TileAnimation, hv::Fixed, &hv::TileAnimation::SetFramesPerSecond>, anim, fps);
}

inline hvfw::SequencerItem* A2LockInputStep(hvfw::ActivityScene* scene)
{
    return new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<hvfw::ActivityScene, &hvfw::ActivityScene::LockInput>, scene);
}

inline hvfw::SequencerItem* A2UnlockInputStep(hvfw::ActivityScene* scene)
{
    return new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>, scene);
}

} // namespace game

#endif
