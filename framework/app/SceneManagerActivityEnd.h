#ifndef HVFW_APP_SCENEMANAGERACTIVITYEND_H
#define HVFW_APP_SCENEMANAGERACTIVITYEND_H

#include "framework/curriculum/ActivityEnd.h"

namespace hvfw {

// An activity's end as the scene manager of the moment (SceneManager::sm_pInstance)
// carries it out: finished when any answer was right, finished with none right
// otherwise. One object serves every scene manager.
class SceneManagerActivityEnd : public ActivityEnd {
public:
    static SceneManagerActivityEnd s_Instance;

    void EndActivity(bool anyCorrect) override;
};

} // namespace hvfw

#endif
