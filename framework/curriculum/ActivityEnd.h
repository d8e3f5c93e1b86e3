#ifndef HVFW_CURRICULUM_ACTIVITYEND_H
#define HVFW_CURRICULUM_ACTIVITYEND_H

namespace hvfw {

// How a question manager ends the activity it runs: the scene manager sits above the
// curriculum, so the curriculum names only this, and the scene manager's side fills
// in sm_pInstance.
class ActivityEnd {
public:
    // Null until a scene manager has been made.
    static ActivityEnd* sm_pInstance;

    // Ends the current scene; anyCorrect: some answer given in the activity was right.
    virtual void EndActivity(bool anyCorrect) = 0;

protected:
    ~ActivityEnd() = default;
};

} // namespace hvfw

#endif
