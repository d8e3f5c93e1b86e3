/*
 * A drawable starts visible; on destruction it tells each engine still holding it to drop its
 * entries without touching it.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/RenderBuffer2D.h"

namespace hv {

Animation::Animation() : m_Position(), m_bVisible(true) {}

Animation::~Animation()
{
    for (AnimationEngine* engine : m_Engines)
        engine->ForgetDeleted(this);
}

void Animation::DrawBuffered(RenderBuffer2D& buffer)
{
    buffer.Flush();
    Draw();
}

} // namespace hv
