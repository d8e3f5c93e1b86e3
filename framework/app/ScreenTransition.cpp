/*
 * A single full-screen window that changes screens either by a plain fade or by playing a model
 * sequence over a captured copy of the screen. Create builds the one instance, registers it as the
 * current screen fader and loads the model; when any part of the model setup fails, Cleanup drops
 * it and only fading remains. FadeOut and FadeIn switch to fade mode and Play switches to model
 * mode. Update first lets m_uDelay calls pass, then advances the fader or lowers the capture's
 * alpha and updates the renderer, and it stops once IsTransitionComplete holds.
 */
#include "framework/app/ScreenTransition.h"

#include <cstring>

#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/ModelManager.h"

HV_DEFINE_RTTI(hvfw::ScreenTransition, "ScreenTransition", hv::Window)

namespace hvfw {

namespace {

// The smallest power of two not below v, in 16 bits: 0 when it does not fit.
uint16_t TextureSide(uint32_t v)
{
    // Example: 480 doubles up to 512; 0 or 1 gives 1; 0x8001 would need 0x10000, so 0 is returned
    // and Initialize refuses the model.
    uint32_t side = 1;
    while (side < v && side <= 0x8000u)
        side <<= 1;
    return side <= 0x8000u ? static_cast<uint16_t>(side) : 0;
}

// Whole-pixel size of screen 0's virtual-pixel rectangle.
void ScreenSize(uint32_t& width, uint32_t& height)
{
    width = 0;
    height = 0;
    hv::Screen const* screen = hv::ScreenManager::Get();
    if (screen == nullptr)
        return;
    hv::Rectangle const& r = screen->m_rVirtualPixels;
    // Abs gives a positive size even when the rectangle's edges are stored in reverse order; ToInt
    // turns the result into whole pixels.
    width = static_cast<uint32_t>((r.right - r.left).Abs().ToInt());
    height = static_cast<uint32_t>((r.bottom - r.top).Abs().ToInt());
}

} // namespace

ScreenTransition* ScreenTransition::sm_pInstance = nullptr;

void ScreenTransition::Create(std::string const& modelPath)
{
    // A second Create is ignored, and the first instance keeps its model path.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new ScreenTransition();
    sm_pInstance->Initialize(modelPath);
}

void ScreenTransition::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

ScreenTransition::ScreenTransition()
    : m_uDelay(kDelay)
    , m_uCounter(0)
    , m_pCaptureMaterial(nullptr)
    , m_uWidth(0)
    , m_uHeight(0)
    , m_uTextureWidth(0)
    , m_uTextureHeight(0)
    , m_bCaptured(0)
    , m_uMode(eFadeMode)
    , m_fSpeed(0)
{
    // Every new transition replaces the registered screen fader.
    ScreenFader::sm_pCurrent = this;
    SetScreen(hv::ScreenManager::Get());
}

ScreenTransition::~ScreenTransition() { Cleanup(); }

void ScreenTransition::RefuseModel(char const* why)
{
    // Printed before Cleanup, because Cleanup clears m_sModelName.
    hv::AutomationPrintf("ScreenTransition: %s \"%s\"; fading only\n", why, m_sModelName.c_str());
    Cleanup();
}

void ScreenTransition::Initialize(std::string const& modelPath)
{
    // Cleanup runs first, so a repeated Initialize unloads the previous model.
    Cleanup();
    if (modelPath.empty()) {
        hv::AutomationPrintf("ScreenTransition: no \"ScreenTransition.mmd\"; fading only\n");
        return;
    }
    m_sModelName = modelPath;
    ScreenSize(m_uWidth, m_uHeight);
    m_uTextureWidth = TextureSide(m_uWidth);
    m_uTextureHeight = TextureSide(m_uHeight);
    hv::ModelManager* models = hv::ModelManager::sm_pInstance;
    // Screen size and texture sides are checked before anything is allocated or loaded.
    if (models == nullptr || m_uWidth == 0 || m_uHeight == 0 || m_uTextureWidth == 0 || m_uTextureHeight == 0) {
        RefuseModel("no model manager or screen for");
        return;
    }
    // Example: a 480 by 320 screen gives a 512 by 512 texture of 262144 texels.
    size_t const texels = size_t(m_uTextureWidth) * m_uTextureHeight;
    m_pCaptureBuffer.reset(new uint8_t[texels * 4]);
    std::memset(m_pCaptureBuffer.get(), 0, texels * 2);

    if (!models->Load(m_sModelName, 0)) {
        RefuseModel("cannot load");
        return;
    }
    hv::ModelFile* model = models->GetModel(m_sModelName);
    if (model == nullptr) {
        RefuseModel("cannot load");
        return;
    }
    m_pInstance.reset(new hv::ModelInstance(model));
    // Material 0 becomes white in every diffuse component, with alpha blending on and vertex
    // colours off.
    if (hv::Material* first = m_pInstance->GetMaterial(0)) {
        for (hv::Fixed& c : first->m_afDiffuse)
            c = hv::Fixed(1);
        first->m_uAlphaBlend = 1;
        first->m_uUseVertexColours = 0;
    }
    m_Renderer.AddModel(m_pInstance.get());
    m_Renderer.SetLighting(false);
    m_Renderer.SetBackFaceCulling(false);
    m_Renderer.SetDepthTest(false);

    // Without the capture material the model would have nothing to show the screen on.
    m_pCaptureMaterial = m_Renderer.GetMaterialInstance(hv::HashString("ScreenCapture"));
    hv::Material* capture = m_pCaptureMaterial != nullptr ? m_pCaptureMaterial->GetCurrentMaterial() : nullptr;
    if (capture == nullptr) {
        RefuseModel("no material \"ScreenCapture\" in");
        return;
    }
    // The capture fills only the top-left width-by-height part of the texture, flipped vertically:
    // for 480 by 320 in 512 by 512, U scales by 0.9375, and V scales by -0.625 from an offset of
    // -0.375.
    hv::Fixed const w(m_uWidth), h(m_uHeight), tw(m_uTextureWidth), th(m_uTextureHeight);
    capture->m_fTexTranslateU = hv::Fixed(0);
    capture->m_fTexTranslateV = (h - th) / th;
    capture->m_fTexScaleU = w / tw;
    capture->m_fTexScaleV = -(h / th);

    uint32_t const larger = m_uWidth > m_uHeight ? m_uWidth : m_uHeight;
    // Centred on the screen at a depth of twice its larger side: 240, 160, 960 for a 480 by 320
    // screen.
    m_pInstance->SetPosition(hv::Vector3(hv::Fixed(m_uWidth / 2), hv::Fixed(m_uHeight / 2), hv::Fixed(2 * larger)));

    hv::GLTexture& texture = m_pCaptureMaterial->GetTexture();
    // The texture is rebuilt at the power-of-two size and filled from the capture buffer as
    // RGB565.
    texture.Free();
    texture.Initialize(hv::TextureFormat::eRGB);
    texture.Allocate();
    texture.Update(m_uTextureWidth, m_uTextureHeight, hv::PixelFormat::eRGB565, m_pCaptureBuffer.get());
}

void ScreenTransition::Cleanup()
{
    // The renderer lets go of the instance before the instance is deleted, and the model is
    // released and unloaded only after that.
    if (m_pInstance) {
        m_Renderer.RemoveModel(m_pInstance.get());
        hv::ModelManager* models = hv::ModelManager::sm_pInstance;
        hv::ModelFile* model = m_pInstance->GetModel();
        m_pInstance.reset();
        if (models != nullptr) {
            models->ReleaseModel(model);
            models->UnLoad(m_sModelName);
        }
    } else if (!m_sModelName.empty() && hv::ModelManager::sm_pInstance != nullptr) {
        // A model loaded and then refused is not kept either.
        hv::ModelManager::sm_pInstance->UnLoad(m_sModelName);
    }
    // Every return to fade-only leaves no capture material, buffer or model, and Play and Update
    // test m_pInstance before they touch the material.
    m_pCaptureMaterial = nullptr;
    m_pCaptureBuffer.reset();
    m_bCaptured = 0;
    m_sModelName.clear();
}

void ScreenTransition::FadeOut(uint16_t ms)
{
    // The delay restarts, so the fader moves only after m_uDelay further updates.
    m_uMode = eFadeMode;
    m_uCounter = 0;
    m_Fader.FadeOut(ms);
}

void ScreenTransition::FadeIn(uint16_t ms)
{
    m_uMode = eFadeMode;
    m_uCounter = 0;
    m_Fader.FadeIn(ms);
}

void ScreenTransition::Play(std::string const& sequence, hv::Fixed speed)
{
    if (!m_pInstance) {
        // Without a model nothing plays: the delay is marked as used up and the mode stays as it
        // was.
        m_uCounter = m_uDelay;
        return;
    }
    m_fSpeed = speed;
    m_uCounter = 0;
    m_uMode = eModelMode;
    // The capture starts fully opaque; Update then lowers its alpha.
    if (hv::Material* capture = m_pCaptureMaterial->GetCurrentMaterial())
        capture->m_afDiffuse[3] = hv::Fixed(1);
    m_pInstance->Play(hv::HashString(sequence), 0);
    m_pInstance->SetLoop(false);
}

bool ScreenTransition::IsTransitionComplete() const
{
    if (m_uMode == eFadeMode)
        return m_Fader.IsFadeComplete();
    return !m_pInstance || m_pInstance->IsAnimEnded();
}

bool ScreenTransition::IsFadedOrTransitioning() const
{
    if (m_uMode == eFadeMode)
        return !m_Fader.IsFadeComplete() || m_Fader.GetLevel() != hv::Fixed(0);
    return m_pInstance && !m_pInstance->IsAnimEnded();
}

void ScreenTransition::Update(uint32_t dt)
{
    if (IsTransitionComplete())
        return;
    // m_uCounter counts Update calls, not milliseconds, before the transition starts moving.
    if (m_uCounter < m_uDelay) {
        ++m_uCounter;
        return;
    }
    if (m_uMode == eFadeMode) {
        m_Fader.Update(dt);
        return;
    }
    if (hv::Material* capture = m_pCaptureMaterial->GetCurrentMaterial()) {
        hv::Fixed& alpha = capture->m_afDiffuse[3];
        // Alpha falls by dt times the speed on each update and stops at 0; at a speed of 0.002,
        // 500 ms of updates take it from 1 to 0.
        alpha = alpha - hv::Fixed(dt) * m_fSpeed;
        if (alpha < hv::Fixed(0))
            alpha = hv::Fixed(0);
    }
    m_Renderer.Update(dt);
}

} // namespace hvfw
