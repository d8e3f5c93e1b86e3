/*
 * Shows the title's gallery model at the origin with a second instance of it circling round, seen
 * through one camera that either of two directors drives. Show builds the model, both instances
 * and the renderer, points both directors at the camera and makes the fly-through active; Hide
 * tears them down in reverse order, and IsShown is just whether the renderer exists. Step, called
 * once a frame, swaps directors on the left shoulder, moves the runner, then updates the active
 * director and the renderer. Draw renders inside pushed projection and modelview matrices and
 * restores them.
 */
#include "tests/support/modules/sandbox/DirectorPage.h"

#include <GLES/gl.h>

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/ModelRenderer.h"
#include "engine/scene3d/Quaternion.h"

namespace sandbox {

namespace {

const int kRunnerRadius = 12;
// Degrees a second round the circle.
const int kRunnerSpeed = 30;

} // namespace

// m_pActive points at a director from construction, so it is never null even before Show.
DirectorPage::DirectorPage() : m_pActive(&m_FlyThrough), m_rAngle(0)
{
    // Fixed raw values are 16.16 (Fixed(3).GetRaw() goes straight to glLineWidthx below), so this
    // is a translation step of a quarter and a rotation factor of a half.
    m_FlyThrough.m_rTranslationStep = hv::Fixed::FromRaw(0x4000);
    m_FlyThrough.m_rRotationFactor = hv::Fixed::FromRaw(0x8000);
    // The chase camera sits 4 up and 16 back from its target.
    m_Chase.m_vOffset = hv::Vector3(hv::Fixed(0), hv::Fixed(4), hv::Fixed(16));
}

DirectorPage::~DirectorPage()
{
    // Hide returns at once when the page is not shown, so destroying a page that never showed does
    // nothing more.
    Hide();
}

void DirectorPage::Show()
{
    if (IsShown())
        return;
    // Without a registry, or without the model in its model paths, nothing is built, IsShown stays
    // false and Step and Draw return early.
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    std::string path;
    if (paths == nullptr || !paths->FindFile(paths->m_vModelPaths, "MeshGallery.mmd", path)) {
        hv::AutomationPrintf("DirectorPage: the title has no gallery model\n");
        return;
    }
    // Both instances are built on m_pModel, which Hide resets only after them.
    m_pModel.reset(new hv::ModelFile(path, 0));
    m_pGallery.reset(new hv::ModelInstance(m_pModel.get()));
    m_pRunner.reset(new hv::ModelInstance(m_pModel.get()));
    m_pRenderer.reset(new hv::ModelRenderer());
    m_pRenderer->AddModel(m_pGallery.get());
    m_pRenderer->AddModel(m_pRunner.get());
    m_pRenderer->SetCamera(&m_Camera);
    // A model shows nothing until it plays a sequence.
    m_pGallery->Play(hv::HashString("Rest"), 0);
    m_pRunner->Play(hv::HashString("Sway"), 0);
    m_Camera.SetFrustum(hv::Fixed(60), hv::Fixed(34), hv::Fixed(1), hv::Fixed(200));
    m_Camera.ClearRotation();
    m_Camera.SetPosition(hv::Vector3(hv::Fixed(0), hv::Fixed(2), hv::Fixed(30)));
    m_FlyThrough.m_pScreen = hv::ScreenManager::Get();
    // With no input system the fly-through gets a null controller.
    m_FlyThrough.m_pController = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    m_FlyThrough.SetCamera(&m_Camera);
    m_Chase.SetCamera(&m_Camera);
    m_Chase.m_pTarget = m_pRunner.get();
    // Each showing starts in fly mode, whichever director was active before.
    m_pActive = &m_FlyThrough;
    hv::AutomationPrintf("DirectorPage: flying\n");
}

void DirectorPage::Hide()
{
    if (!IsShown())
        return;
    // The target is cleared and the models taken out of the renderer before the objects they point
    // at are destroyed.
    m_Chase.m_pTarget = nullptr;
    m_pRenderer->RemoveModel(m_pRunner.get());
    m_pRenderer->RemoveModel(m_pGallery.get());
    m_pRenderer.reset();
    m_pRunner.reset();
    m_pGallery.reset();
    m_pModel.reset();
}

void DirectorPage::Step(uint32_t dt)
{
    if (!IsShown())
        return;
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    if (pad != nullptr && (pad->m_uTriggered & hv::Controller::kLeftShoulder) != 0) {
        // The cast gives the conditional one common type, hvfw::Director*, for its two branches.
        m_pActive = m_pActive == &m_Chase ? static_cast<hvfw::Director*>(&m_FlyThrough) : &m_Chase;
        hv::AutomationPrintf("DirectorPage: %s\n", m_pActive == &m_Chase ? "chasing" : "flying");
    }
    // Round the circle, facing along it.
    m_rAngle += hv::Fixed(kRunnerSpeed) * hv::Fixed(static_cast<int32_t>(dt)) / hv::Fixed(1000);
    // One subtraction is enough while a frame adds less than 360 degrees, that is dt under 12
    // seconds.
    if (m_rAngle >= hv::Fixed(360))
        m_rAngle -= hv::Fixed(360);
    hv::Fixed const r(kRunnerRadius);
    m_pRunner->ClearRotation();
    // Angle 0 puts the runner at (0, 0, 12); angle 90 puts it at (12, 0, 0).
    m_pRunner->SetPosition(hv::Vector3(r * hv::sin(m_rAngle), hv::Fixed(0), r * hv::cos(m_rAngle)));
    // The rotation was cleared just before, so each frame's yaw starts from none rather than
    // adding to the last frame's.
    m_pRunner->RotateLocal(hv::Quaternion(hv::Vector3(hv::Fixed(0), hv::Fixed(1), hv::Fixed(0)), m_rAngle + hv::Fixed(90)));
    m_pRunner->UpdateTransformations();
    // The runner is moved first, so the chase director follows this frame's position.
    m_pActive->HandleInput();
    m_pActive->Update(dt);
    m_pRenderer->Update(dt);
}

void DirectorPage::Draw()
{
    if (!IsShown())
        return;
    // A dusk-blue sky behind the models.
    glClearColorx(0x1800, 0x2000, 0x3800, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    m_Camera.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    m_Camera.ApplyView();
    glEnable(GL_COLOR_MATERIAL);
    m_pRenderer->Draw();
    glDisable(GL_COLOR_MATERIAL);
    // With lighting, texturing and depth testing off, the chase lines show flat and over the
    // models.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glLineWidthx(hv::Fixed(3).GetRaw());
    m_Chase.Draw();
    glLineWidthx(hv::Fixed(1).GetRaw());
    // Line width and colour go back to 1 and white for whatever draws next.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

} // namespace sandbox
