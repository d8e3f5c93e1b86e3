#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXVIEW_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXVIEW_H

#include "framework/world/WorldSceneView.h"

namespace sandbox {

class SandboxScene;

// The window the sandbox is seen through; the scene draws itself into it.
class SandboxView : public hvfw::WorldSceneView {
public:
    explicit SandboxView(SandboxScene& scene);
    ~SandboxView() override;

    void Draw() override;

private:
    SandboxScene& m_rSandbox;
};

} // namespace sandbox

#endif
