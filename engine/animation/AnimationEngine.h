#ifndef HV_ANIMATION_ANIMATIONENGINE_H
#define HV_ANIMATION_ANIMATIONENGINE_H

#include <cstdint>
#include <list>
#include <vector>

#include "engine/animation/RenderBuffer2D.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

namespace hv {

class Animation;

// The depth-ordered drawables of one scene or view: updated once a frame, drawn back to
// front through one shared batch, culled against the screen rectangle, and asked for the
// drawable under a touch. It does not own its animations. An animation deleted while in
// an engine leaves it by itself; one removed while the engine's update or draw walks the
// list is skipped at once and taken off the list when the walk ends.
class AnimationEngine
{
public:
    AnimationEngine();
    virtual ~AnimationEngine();
    AnimationEngine(AnimationEngine const&) = delete;
    AnimationEngine& operator=(AnimationEngine const&) = delete;

    void Init() {}

    // Before entries of a greater depth than its own rounded down; no duplicate check.
    // A null animation is ignored. Added during the update pass, it is updated in this
    // pass only if it lands after the entry being updated.
    void AddAnimation(Animation* pAnimation);
    // The first entry holding the animation; nothing when there is none.
    void RemoveAnimation(Animation* pAnimation);
    bool HasAnimation(Animation* pAnimation) const;

    // Sorts by depth, then updates every entry, visible or not.
    void Update(uint32_t dt);
    // Draws the visible entries that are on screen, farthest first; the others that are
    // visible give back their off-screen resources.
    void Draw();
    // The nearest entry the point hits, by its bounds or by its tiles; null when none.
    Animation* FindAnimation(Vector2 const& point, bool bounds);

    // Entries in list order, for inspection.
    std::vector<Animation*> GetAnimations() const;

    bool m_bDepthTest;
    bool m_bAlphaTest;
    // Passed to each animation's on-screen test; owners that scroll set it every frame.
    Rectangle m_ScreenRect;
    RenderBuffer2D m_RenderBuffer;

private:
    friend class Animation;

    // Stable: equal depths keep their list order. Not while a walk is under way.
    void Sort();
    // The GL state around the draw walk.
    void BeginDraw();
    void EndDraw();
    // Takes one entry off the list (or blanks it while a walk is under way).
    void Unlink(std::list<Animation*>::iterator it);
    // From ~Animation: drops every entry of the animation, touching nothing of it.
    void ForgetDeleted(Animation* pAnimation);
    // Erases the entries blanked during a walk.
    void Compact();

    // Ascending depth after every sort; null entries only while a walk is under way.
    std::list<Animation*> m_Animations;
    // Update and draw walks under way (an entry's update may update the engine again).
    uint32_t m_uWalking;
};

} // namespace hv

#endif
