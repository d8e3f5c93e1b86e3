#ifndef TESTS_SUPPORT_MODULES_SANDBOX_DIRECTORPAGE_H
#define TESTS_SUPPORT_MODULES_SANDBOX_DIRECTORPAGE_H

#include <cstdint>
#include <memory>

#include "engine/display/Window.h"
#include "engine/scene3d/Camera3D.h"
#include "framework/extras/Directors.h"

namespace hv {
class ModelFile;
class ModelInstance;
class ModelRenderer;
} // namespace hv

namespace sandbox {

// The sandbox's 3D page: the title's gallery model at the origin and a second one
// driven round a circle. The camera starts with the fly-through director (the pad
// moves it, a drag turns it); the left shoulder hands it to the target director,
// which chases the circling model, and back. The chase's debug lines are drawn on
// either.
class DirectorPage : public hv::Window {
public:
    DirectorPage();
    ~DirectorPage() override;

    void Show();
    void Hide();
    bool IsShown() const { return m_pRenderer != nullptr; }
    // The title calls it once a frame (the window manager's own update is left alone).
    void Step(uint32_t dt);
    void Draw() override;

private:
    std::unique_ptr<hv::ModelFile> m_pModel;
    std::unique_ptr<hv::ModelInstance> m_pGallery;
    std::unique_ptr<hv::ModelInstance> m_pRunner;
    std::unique_ptr<hv::ModelRenderer> m_pRenderer;
    hv::Camera3D m_Camera;
    hvfw::FlyThroughDirector m_FlyThrough;
    hvfw::TargetDirector m_Chase;
    hvfw::Director* m_pActive;
    hv::Fixed m_rAngle; // the runner's place on its circle, degrees
};

} // namespace sandbox

#endif
