#ifndef HVFW_SEQUENCER_STEPANIMTARGET_H
#define HVFW_SEQUENCER_STEPANIMTARGET_H

#include <string>

#include "engine/core/Watch.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// The animation a script step acts on. The step does not own it and may outlive it (a
// script can wait while the animation's owner goes), so it is watched and reached afresh
// each time the step acts. Its lines name the step by a label: the step's own name, or
// what the builder that queued it says.
class StepAnimTarget {
public:
    StepAnimTarget(hv::TileAnimation* anim, std::string const& label);

    void SetLabel(std::string const& label) { m_sLabel = label; }
    std::string const& GetLabel() const { return m_sLabel; }

    // As the step starts: the animation, or null with a line saying whether none was
    // given or it has gone since.
    hv::TileAnimation* AtStart() const;
    // While the step goes on: the animation, or null with a line once it has gone.
    hv::TileAnimation* WhileRunning() const;
    // The animation, or null; no line.
    hv::TileAnimation* Get() const { return m_Anim.Get(); }

private:
    hv::Watch<hv::TileAnimation> m_Anim;
    std::string m_sLabel;
};

} // namespace hvfw

#endif
