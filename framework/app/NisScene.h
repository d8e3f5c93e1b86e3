#ifndef HVFW_APP_NISSCENE_H
#define HVFW_APP_NISSCENE_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/AnimationEngine.h"
#include "framework/app/NisView.h"
#include "framework/app/Scene.h"
#include "framework/sequencer/Sequencer.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {

// A short sequence the child watches: one full-screen tile animation and a script of
// sequences, pauses and voice clips. It ends once, with exit reason 2, when the script
// completes it or the child skips it. Derived cut-scenes replace Play with their own
// script, built from the Seq* steps.
class NisScene : public hv::Scene {
    HV_DECLARE_RTTI

public:
    // The second file may be null. The main animation holds frame 0 of "Black" (when it
    // has one) until the script starts.
    NisScene(char const* animationFile, char const* secondAnimationFile);
    ~NisScene() override;

    // The script one step, then the animations; nothing while paused.
    void Update(uint32_t dt) override;
    // Only the main animation is shown.
    void Enter() override;
    void Leave() override;
    // "Page1" to its end, two seconds, then complete.
    void Play() override;
    uint32_t GetNumViews() override { return 1; }
    hv::Window* GetView(uint32_t index) override;

    virtual void Skip();
    virtual void Draw(NisView& view);
    // A skip when the scene may be skipped, is not paused and no scene change is under way; always
    // true, so no window below gets input.
    virtual bool HandleInput(NisView& view);
    virtual bool IsComplete();
    // Tells the scene manager the scene is done; only the first call does.
    virtual void Complete();
    virtual bool IsSkippable() const;
    virtual void SetSkippable(bool skippable);

    // Script steps, appended in order.
    void SeqAnim(hv::TileAnimation* animation, uint32_t sequenceHash, bool noWait);
    void SeqWait(int milliseconds);
    void SeqStreamingSound(std::string file, bool noWait, uint32_t category);
    void SeqMemorySound(std::string file, bool noWait, uint32_t category);
    void SeqComplete();

    hv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }
    hv::TileAnimation* GetSecondAnimation() const { return m_pSecondAnimation.get(); }
    hv::AnimationEngine& GetAnimationEngine() { return m_Engine; }
    bool IsScriptEmpty() const { return m_Script.IsEmpty(); }

protected:
    // Ends every queued step (a waiting clip stops) and drops it.
    void EmptyScript();

private:
    // The device half: the model-view matrix kept around the engine's draw.
    void DrawEngine();

    NisView m_View;
    hv::AnimationEngine m_Engine;
    std::unique_ptr<hv::TileAnimData> m_pAnimationData;
    std::unique_ptr<hv::TileAnimation> m_pAnimation;
    std::unique_ptr<hv::TileAnimData> m_pSecondAnimationData;
    std::unique_ptr<hv::TileAnimation> m_pSecondAnimation;
    uint8_t m_bSkippable;
    uint8_t m_bComplete;
    Sequencer m_Script;
};

} // namespace hvfw

#endif
