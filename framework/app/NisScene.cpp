#include "framework/app/NisScene.h"

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector3.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayMemorySoundSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"

namespace hvfw {

HV_DEFINE_RTTI(hvfw::NisScene, "NisScene", hv::Scene)

namespace {

// A, B, and the two shoulder buttons skip.
const uint32_t kSkipButtons =
    hv::Controller::kFaceA | hv::Controller::kFaceB | hv::Controller::kLeftShoulder | hv::Controller::kRightShoulder;
const uint32_t kSoundPriority = 100;
const int kDefaultPauseMs = 2000;

// The animation at the top-left corner at depth, holding frame 0 of hold when it has it.
std::unique_ptr<hv::TileAnimation> NewAnimation(hv::TileAnimData* data, int depth, uint32_t hold)
{
    std::unique_ptr<hv::TileAnimation> animation(new hv::TileAnimation(data));
    animation->SetPosition(hv::Vector3());
    animation->SetDepth(hv::Fixed(depth));
    if (data->HasSequence(hold))
        animation->Hold(hold);
    return animation;
}

} // namespace

NisScene::NisScene(char const* animationFile, char const* secondAnimationFile)
    : m_View(*this), m_bSkippable(1), m_bComplete(0)
{
    m_View.SetScreen(hv::ScreenManager::Get());
    m_pAnimationData.reset(new hv::TileAnimData(animationFile, false, false));
    m_pAnimation = NewAnimation(m_pAnimationData.get(), 2, hv::HashString("Black"));
    if (secondAnimationFile != nullptr) {
        m_pSecondAnimationData.reset(new hv::TileAnimData(secondAnimationFile, false, false));
        m_pSecondAnimation = NewAnimation(m_pSecondAnimationData.get(), 1, hv::HashString("Idle"));
    }
    m_Engine.m_bDepthTest = false;
    m_Engine.m_bAlphaTest = false;
}

NisScene::~NisScene()
{
    // A step still running (a voice clip being waited for) ends here, not at the skip.
    m_Script.Empty();
    m_Engine.RemoveAnimation(m_pAnimation.get());
    m_pAnimation.reset();
    m_pAnimationData.reset();
    if (m_pSecondAnimation) {
        m_Engine.RemoveAnimation(m_pSecondAnimation.get());
        m_pSecondAnimation.reset();
        m_pSecondAnimationData.reset();
    }
}

void NisScene::Update(uint32_t dt)
{
    // Paused (under the exit prompt) nothing runs, so the scene cannot end meanwhile.
    if (IsPaused())
        return;
    m_Script.Update(dt);
    m_Engine.Update(dt);
}

void NisScene::Enter()
{
    m_Engine.AddAnimation(m_pAnimation.get());
}

void NisScene::Leave() {}

void NisScene::Play()
{
    EmptyScript();
    SeqAnim(m_pAnimation.get(), hv::HashString("Page1"), false);
    SeqWait(kDefaultPauseMs);
    SeqComplete();
}

hv::Window* NisScene::GetView(uint32_t /*index*/)
{
    return &m_View;
}

void NisScene::Skip()
{
    Complete();
}

void NisScene::Draw(NisView& /*view*/)
{
    DrawEngine();
}

bool NisScene::HandleInput(NisView& view)
{
    // The scene manager locks the scene it is leaving: that one has ended already.
    if (!IsSkippable() || IsPaused() || IsInputLocked())
        return true;
    hv::Controller* controller = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    if (controller != nullptr && controller->GetTriggeredButtons(kSkipButtons) != 0) {
        Skip();
        return true;
    }
    // Only a press in this update: a touch held from before the scene began does not skip.
    hv::Screen* screen = view.GetScreen();
    if (screen != nullptr && !screen->m_TouchStates.empty() && screen->m_TouchStates.front().m_bPressed != 0)
        Skip();
    return true;
}

bool NisScene::IsComplete()
{
    return m_bComplete != 0;
}

void NisScene::Complete()
{
    if (m_bComplete != 0)
        return;
    m_bComplete = 1;
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eFinished);
}

bool NisScene::IsSkippable() const
{
    return m_bSkippable != 0;
}

void NisScene::SetSkippable(bool skippable)
{
    m_bSkippable = skippable ? 1 : 0;
}

void NisScene::SeqAnim(hv::TileAnimation* animation, uint32_t sequenceHash, bool noWait)
{
    m_Script.AppendItem(new PlayAnimSequenceSeqItem(animation, sequenceHash, 0, noWait));
}

void NisScene::SeqWait(int milliseconds)
{
    m_Script.AppendItem(new WaitSeqItem(milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0u, 0));
}

void NisScene::SeqStreamingSound(std::string file, bool noWait, uint32_t category)
{
    m_Script.AppendItem(new PlayStreamingSoundSeqItem(file.c_str(), category, 0, noWait, kSoundPriority));
}

void NisScene::SeqMemorySound(std::string file, bool noWait, uint32_t category)
{
    m_Script.AppendItem(new PlayMemorySoundSeqItem(file.c_str(), category, 0, noWait, kSoundPriority));
}

void NisScene::SeqComplete()
{
    // Through the virtual table, so a derived scene's Complete runs.
    m_Script.AppendItem(new ClassFuncSeqItem(&ClassFunc<NisScene, &NisScene::Complete>, this, 0));
}

void NisScene::EmptyScript()
{
    if (!m_Script.IsEmpty())
        m_Script.Empty();
}

} // namespace hvfw
