#ifndef HVFW_APP_SCREENTRANSITION_H
#define HVFW_APP_SCREENTRANSITION_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/display/Fader.h"
#include "engine/display/Window.h"
#include "engine/scene3d/ModelRenderer.h"
#include "framework/platform/ScreenTransition_pf.h"
#include "framework/sequencer/ScreenFader.h"

namespace hv {
class MaterialInstance;
class ModelInstance;
}

namespace hvfw {

// The one window that covers scene changes, drawn above every other window. Fade mode
// darkens the whole screen to black and clears it again; model mode would play a
// sequence of the transition model over a copy of the screen. Without the model (the
// file missing or unusable) only the fade mode exists.
class ScreenTransition : public ScreenTransition_pf, public hv::Window, public ScreenFader {
    HV_DECLARE_RTTI

public:
    enum eMode : uint8_t {
        eModelMode = 0,
        eFadeMode = 1,
    };
    // Updates after a start during which the transition is held where it is.
    static constexpr uint32_t kDelay = 5;

    static ScreenTransition* sm_pInstance;

    // Builds the one instance and prepares the model at path ("" when not found); a
    // second call does nothing.
    static void Create(std::string const& modelPath);
    // The title closes the window in the window manager first.
    static void Destroy();

    ScreenTransition();
    ~ScreenTransition() override;

    void Initialize(std::string const& modelPath);
    void Cleanup();

    // The scene manager's fade steps reach these through ScreenFader.
    void FadeOut(uint16_t ms) override;
    void FadeIn(uint16_t ms) override;
    void Play(std::string const& sequence, hv::Fixed speed);
    // Copies the frame buffer's 320 x 240 corner into the capture texture.
    void Capture();

    bool IsTransitionComplete() const override;
    // True while a fade or the model's sequence runs, and while the screen is dark.
    bool IsFadedOrTransitioning() const;

    void Update(uint32_t dt) override;
    void Draw() override;

    bool HasModel() const { return m_pInstance != nullptr; }
    uint8_t GetMode() const { return m_uMode; }
    uint32_t GetCounter() const { return m_uCounter; }
    hv::Fader const& GetFader() const { return m_Fader; }
    hv::MaterialInstance* GetCaptureMaterial() const { return m_pCaptureMaterial; }
    uint16_t GetTextureWidth() const { return m_uTextureWidth; }
    uint16_t GetTextureHeight() const { return m_uTextureHeight; }
    bool IsCaptured() const { return m_bCaptured != 0; }

private:
    // Gives up on the model with one diagnostic; the window goes on fading.
    void RefuseModel(char const* why);

    uint32_t m_uDelay;
    uint32_t m_uCounter;
    hv::Fader m_Fader;
    std::string m_sModelName;
    std::unique_ptr<hv::ModelInstance> m_pInstance;
    hv::ModelRenderer m_Renderer;
    hv::MaterialInstance* m_pCaptureMaterial; // the renderer's batch; not owned
    uint32_t m_uWidth;
    uint32_t m_uHeight;
    uint16_t m_uTextureWidth;
    uint16_t m_uTextureHeight;
    std::unique_ptr<uint8_t[]> m_pCaptureBuffer;
    uint8_t m_bCaptured;
    uint8_t m_uMode;
    hv::Fixed m_fSpeed;
};

} // namespace hvfw

#endif
