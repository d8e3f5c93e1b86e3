// A module that shows every mesh render function at work: the placeholder title's
// gallery model (32 cells, cell m drawn by the function of mask m) through a 3D camera
// over a strip of the gallery world's tile layouts, each cell labelled with its mask and
// its features. It cycles phases of 60 frames: rest (one key frame), "Sway" (positions
// and normals between two frames), "Pulse" (colours blended between two frames) and a
// cross-fade from "Pulse" to "Sway". Run it with apphost --module over the title.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <GLES/gl.h>
#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/ModelRenderer.h"
#include "engine/scene3d/World.h"
#include "engine/scene3d/WorldTileInstance.h"
#include "engine/text/DebugOverlayTextSurface.h"
#include "engine/text/FontManager.h"

namespace {

using hv::Fixed;
using hv::Vector3;

constexpr uint32_t kPhaseFrames = 60;
constexpr uint32_t kFrameMs = 33;
// The camera: 60 degrees across, this far from the gallery's plane.
constexpr int kFieldOfView = 60;
constexpr double kDistance = 9.5;
constexpr double kLookY = -0.4;
constexpr double kPi = 3.14159265358979323846;

char const* const kPhaseNames[4] = {"rest", "Sway", "Pulse", "cross-fade"};

class MeshGalleryApp : public CAppInterface {
public:
    void Enter() override
    {
        hv::ScreenManager::Create();
        hv::WindowManager::Create();
        hv::PathRegistry::Create();
        hv::FontManager::Create();
        hv::PathRegistry const& paths = *hv::PathRegistry::sm_pInstance;
        std::string modelPath, worldPath;
        if (!paths.FindFile(paths.m_vModelPaths, "MeshGallery.mmd", modelPath) ||
            !paths.FindFile(paths.m_vWorldPaths, "MeshGallery.world", worldPath)) {
            hv::AutomationPrintf("MeshGalleryApp: the title has no gallery model or world");
            return;
        }
        m_pModel.reset(new hv::ModelFile(modelPath, 0));
        m_pInstance.reset(new hv::ModelInstance(m_pModel.get()));
        m_pRenderer.reset(new hv::ModelRenderer());
        m_pRenderer->AddModel(m_pInstance.get());
        m_World.Load(worldPath, 0);
        m_pTile = m_World.LoadTile(0, 0, 0);
        m_pRenderer->AddWorldTile(m_pTile);

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        m_iWidth = viewport[2];
        m_iHeight = viewport[3];
        m_Camera.SetFrustum(Fixed(kFieldOfView), Fixed(kFieldOfView * m_iHeight / m_iWidth), Fixed(1), Fixed(100));
        m_Camera.SetPosition(Vector3(Fixed(0), Fixed(kLookY), Fixed(kDistance)));
        m_pRenderer->SetCamera(&m_Camera);
        m_pText.reset(new hv::DebugOverlayTextSurface());
        m_pText->Initialize(static_cast<uint32_t>(m_iWidth));

        for (uint32_t mask = 0; mask < hv::RenderFunction::eMaskCount; ++mask) {
            hv::RenderFunction const* f = m_pRenderer->GetRenderFunction(mask);
            hv::AutomationPrintf("MeshGalleryApp: cell %u: %s", mask, f != nullptr ? f->GetDescription().c_str() : "-");
        }
    }

    void Update() override
    {
        if (m_frame % kPhaseFrames == 0)
            StartPhase((m_frame / kPhaseFrames) % 4);
        if (m_pRenderer)
            m_pRenderer->Update(kFrameMs);
        Draw();
        ++m_frame;
    }

    void Exit() override
    {
        if (m_pRenderer) {
            m_pRenderer->RemoveWorldTile(m_pTile);
            m_pRenderer->RemoveModel(m_pInstance.get());
        }
        if (m_pTile != nullptr)
            m_World.ReleaseTile(0, 0, 0);
        m_pRenderer.reset();
        m_pInstance.reset();
        m_pModel.reset();
        m_World.Unload();
        m_pText.reset(); // gives its font back before the fonts go
        hv::FontManager::Destroy();
        hv::PathRegistry::Destroy();
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
    }

private:
    void StartPhase(uint32_t phase)
    {
        if (!m_pInstance)
            return;
        hv::AutomationPrintf("MeshGalleryApp: frame %u, phase %s", m_frame, kPhaseNames[phase]);
        switch (phase) {
        case 0:
            m_pInstance->Play(hv::HashString("Rest"), 0);
            break;
        case 1:
            m_pInstance->Play(hv::HashString("Sway"), 0);
            break;
        case 2:
            m_pInstance->Play(hv::HashString("Pulse"), 0);
            break;
        default:
            // Fades from the pulse to the sway over the whole phase.
            m_pInstance->Play(hv::HashString("Sway"), kPhaseFrames * kFrameMs);
            break;
        }
    }

    void Draw()
    {
        hv::ScreenManager::GetPtr()->SetActiveScreen(0);
        hv::WindowManager& windows = *hv::WindowManager::sm_pInstance;
        windows.m_fClearColour[0] = Fixed::FromRaw(0x1800);
        windows.m_fClearColour[1] = Fixed::FromRaw(0x2000);
        windows.m_fClearColour[2] = Fixed::FromRaw(0x3800);
        windows.m_fClearColour[3] = Fixed(1);
        windows.Clear();
        glClear(GL_DEPTH_BUFFER_BIT);
        if (m_pRenderer) {
            glMatrixMode(GL_PROJECTION);
            m_Camera.ApplyProjection();
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            m_Camera.ApplyView();
            // Vertex colours under the renderer's light.
            glEnable(GL_COLOR_MATERIAL);
            m_pRenderer->Draw();
            glDisable(GL_COLOR_MATERIAL);
            DrawLabels();
        }
        hv::ScreenManager::GetPtr()->SwapBuffers(0);
    }

    // The mask and the features' initials above each cell.
    void DrawLabels()
    {
        if (!m_pText || !m_pText->IsInitialized())
            return;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, m_iWidth << 16, m_iHeight << 16, 0, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        double const tanX = std::tan(kFieldOfView * kPi / 360.0);
        double const tanY = std::tan((kFieldOfView * m_iHeight / m_iWidth) * kPi / 360.0);
        for (uint32_t mask = 0; mask < hv::RenderFunction::eMaskCount; ++mask) {
            hv::RenderFunction const* f = m_pRenderer->GetRenderFunction(mask);
            std::string label = std::to_string(mask) + " ";
            std::string const d = f != nullptr ? f->GetDescription() : std::string();
            for (size_t at = d.find("USE_"); at != std::string::npos; at = d.find("USE_", at + 4))
                label += d[at + 4];
            double const x = static_cast<double>(mask % 8) - 3.5, y = 1.5 - static_cast<double>(mask / 8) + 0.5;
            int const sx = static_cast<int>(m_iWidth * (0.5 + x / (2 * kDistance * tanX))) - 12;
            int const sy = static_cast<int>(m_iHeight * (0.5 - (y - kLookY) / (2 * kDistance * tanY)));
            m_pText->DrawString(label, Vector3(Fixed(1), Fixed(1), Fixed::FromRaw(0x8000)),
                              Vector3(Fixed(sx), Fixed(sy), Fixed(0)));
        }
    }

    std::unique_ptr<hv::ModelFile> m_pModel;
    std::unique_ptr<hv::ModelInstance> m_pInstance;
    std::unique_ptr<hv::ModelRenderer> m_pRenderer;
    hv::World m_World;
    hv::WorldTileInstance* m_pTile = nullptr;
    hv::Camera3D m_Camera;
    std::unique_ptr<hv::DebugOverlayTextSurface> m_pText;
    int32_t m_iWidth = 480;
    int32_t m_iHeight = 272;
    uint32_t m_frame = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new MeshGalleryApp);
}
