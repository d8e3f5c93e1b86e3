// A module that shows every mesh render function at work: the placeholder title's
// gallery model (32 cells, cell m drawn by the function of mask m) through a 3D camera
// over a strip of the gallery world's tile layouts, each cell labelled with its mask and
// its features. It cycles phases of 60 frames: rest (one key frame), "Sway" (positions
// and normals between two frames), "Pulse" (colours blended between two frames), then
// two cross-fades of a second each, started ten frames into their phase: "Sway" into
// "Twist" (four key frames with colour arrays of their own: colours blended pose by
// pose) and "Rest" into "Sway" (one shared colour array: colours copied). A slider
// under the grid shows the weight of the pose fading out. Run it with apphost --module
// over the title.
#include <cmath>
#include <cstdint>
#include <cstdio>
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
#include "engine/scene3d/MeshExpansion.h"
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
constexpr uint32_t kPhases = 5;
constexpr uint32_t kFrameMs = 33;
// Cross-fades start this many frames into their phase and last this long.
constexpr uint32_t kFadeStart = 10;
constexpr uint32_t kFadeMs = 1000;
// The camera: 60 degrees across, this far from the gallery's plane.
constexpr int kFieldOfView = 60;
constexpr double kDistance = 9.5;
constexpr double kLookY = -0.4;
constexpr double kPi = 3.14159265358979323846;

char const* const kPhaseNames[kPhases] = {"rest", "Sway", "Pulse", "Sway into Twist", "Rest into Sway"};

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
        uint32_t const phase = (m_frame / kPhaseFrames) % kPhases, inPhase = m_frame % kPhaseFrames;
        uint32_t step = kFrameMs;
        if (inPhase == 0) {
            StartPhase(phase);
        } else if (inPhase == kFadeStart && phase >= 3) {
            StartFade(phase);
            step = 0; // the fade's first frame shows the pose it leaves whole
        }
        if (m_pRenderer)
            m_pRenderer->Update(step);
        Draw();
        if (m_bFading && m_pInstance->GetBlendWeight().GetRaw() == 0)
            ReportFade(phase);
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
        // The cross-fades start from their first sequence, played plainly for a moment.
        static char const* const kSequences[kPhases] = {"Rest", "Sway", "Pulse", "Sway", "Rest"};
        m_pInstance->Play(hv::HashString(kSequences[phase]), 0);
    }

    void StartFade(uint32_t phase)
    {
        if (!m_pInstance)
            return;
        char const* const into = phase == 3 ? "Twist" : "Sway";
        hv::AutomationPrintf("MeshGalleryApp: frame %u, fading into %s over %u ms", m_frame, into, kFadeMs);
        m_pInstance->Play(hv::HashString(into), kFadeMs);
        hv::MeshPathCounts::Reset();
        m_bFading = true;
    }

    // Which expansions the fade's draws ran: four frames while it lasted, then the
    // frame it ended on.
    void ReportFade(uint32_t phase)
    {
        m_bFading = false;
        hv::AutomationPrintf("MeshGalleryApp: frame %u, %s drew four frames %u times (colours blended %u), two %u (%u), one %u",
                             m_frame, kPhaseNames[phase], hv::MeshPathCounts::Get(hv::MeshPath::FourFrames) +
                                 hv::MeshPathCounts::Get(hv::MeshPath::FourFramesColours),
                             hv::MeshPathCounts::Get(hv::MeshPath::FourFramesColours),
                             hv::MeshPathCounts::Get(hv::MeshPath::TwoFrames) +
                                 hv::MeshPathCounts::Get(hv::MeshPath::TwoFramesColours),
                             hv::MeshPathCounts::Get(hv::MeshPath::TwoFramesColours),
                             hv::MeshPathCounts::Get(hv::MeshPath::OneFrame));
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
            DrawSlider();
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

    // The weight of the pose fading out, as a bar under the grid, with its value.
    void DrawSlider()
    {
        if (!m_pInstance)
            return;
        int32_t const w = m_pInstance->GetBlendWeight().GetRaw();
        int32_t const x0 = m_iWidth / 4, x1 = 3 * m_iWidth / 4;
        int32_t const y0 = m_iHeight * 955 / 1000, y1 = m_iHeight * 985 / 1000;
        int32_t const filled = x0 + static_cast<int32_t>((static_cast<int64_t>(x1 - x0) * w) >> 16);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, m_iWidth << 16, m_iHeight << 16, 0, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        auto bar = [](int32_t left, int32_t top, int32_t right, int32_t bottom) {
            GLfixed const v[8] = {left << 16, top << 16, right << 16, top << 16,
                                  left << 16, bottom << 16, right << 16, bottom << 16};
            glVertexPointer(2, GL_FIXED, 0, v);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        };
        glColor4x(0x5000, 0x5000, 0x6000, 0x10000);
        bar(x0, y0, x1, y1);
        if (filled > x0) {
            glColor4x(0x10000, 0xD000, 0x2000, 0x10000);
            bar(x0, y0, filled, y1);
        }
        glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
        if (m_pText && m_pText->IsInitialized()) {
            char text[16];
            std::snprintf(text, sizeof text, "w %d.%02d", w >> 16, ((w & 0xFFFF) * 100) >> 16);
            m_pText->DrawString(text, Vector3(Fixed(1), Fixed(1), Fixed::FromRaw(0x8000)),
                                Vector3(Fixed(x1 + 6), Fixed(y0 - 2), Fixed(0)));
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
    bool m_bFading = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new MeshGalleryApp);
}
