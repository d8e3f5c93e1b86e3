/*
 * Runs one scene at a time and changes it through a script on the manager's sequencer: DoneScene
 * picks the next record from the current record's exit-reason columns, then LeaveScene queues
 * fade-out, Leave, DestroyScene, CreateCurrScene and fade-in, and EnterScene appends Play once the
 * new scene exists. Update advances that script, then asks any end held while it ran, then updates
 * the scene. m_PendingData carries the chosen record from DoneScene to DestroyScene, which makes
 * it current so that CreateCurrScene builds that id. While the script holds items, further ends
 * are held or ignored, and m_pLeaving marks the scene being torn down so that its own requests
 * cannot start a second change.
 */
#include "framework/app/SceneManager.h"

#include <cstring>

#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/DebugSettingsScene.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/app/Scene.h"
#include "framework/app/SceneManagerActivityEnd.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/OpenWindowSeqItem.h"

namespace hvfw {

// Null until a manager is stored here; the destructor clears it only if it still points at that
// manager.
SceneManager* SceneManager::sm_pInstance = nullptr;

namespace {

// View 0 of a scene, or null for a scene that shows none.
hv::Window* FirstView(hv::Scene* scene)
{
    return scene != nullptr && scene->GetNumViews() > 0 ? scene->GetView(0) : nullptr;
}

} // namespace

// Registers the framework's three records, so ids 1 to 3 resolve before any title table is
// registered; a title record with the same id registered later replaces one of them.
SceneManager::SceneManager()
    : m_CurrentData(),
      m_PendingData(),
      m_uTitleExitReason(ExitReason::eLeave),
      m_pLeaving(nullptr),
      m_bEndHeld(false),
      m_eHeldReason(ExitReason::eBack),
      m_bShuttingDown(false)
{
    hv::AutomationPrintf("SceneManager::SceneManager()\n");
    // The question managers below end their activities through this.
    ActivityEnd::sm_pInstance = &SceneManagerActivityEnd::s_Instance;
    // The stream is set to volume 100, pan 0 and looping before the sound manager is given it.
    m_BackgroundMusic.SetVolume(100);
    m_BackgroundMusic.SetPan(0);
    m_BackgroundMusic.SetLoop(true);
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->SetBackgroundMusic(&m_BackgroundMusic);
    else
        hv::AutomationPrintf("SceneManager: no sound manager for the background music\n");
    for (uint32_t i = 0; i < FrameworkSceneData::kCount; ++i)
        RegisterSceneData(&FrameworkSceneData::Table[i]);
}

SceneManager::~SceneManager()
{
    // The sound manager is detached only while it still holds this manager's stream, so music
    // handed over by another manager is left alone.
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound != nullptr && sound->GetBackgroundMusic() == &m_BackgroundMusic)
        sound->SetBackgroundMusic(nullptr);
    // A scene freed now may still ask to end (from its destructor or a step it
    // terminates): nothing is queued on a manager that is going.
    m_bShuttingDown = true;
    // A held end is dropped, because with m_bShuttingDown set it could never be asked again.
    m_bEndHeld = false;
    // Qualified, so the base teardown runs: it frees the scene, then copies m_PendingData into the
    // current record.
    SceneManager::DestroyScene();
    if (sm_pInstance == this)
        sm_pInstance = nullptr;
}

void SceneManager::OnEventOccurred(hv::Scene* /*scene*/, hv::EventData const* /*data*/)
{
    DoneScene(ExitReason::eFinished);
}

void SceneManager::Update(uint32_t dt)
{
    // The change script runs first, so a scene it creates is updated in the same call, and a held
    // end is asked only after the script has had its step.
    m_Sequencer.Update(dt);
    ApplyHeldEnd();
    if (m_pScene)
        m_pScene->Update(dt);
}

hv::Scene* SceneManager::GetScene() { return m_pScene.get(); }

SceneData SceneManager::GetSceneData() { return m_CurrentData; }

uint32_t SceneManager::GetSceneId() const { return m_CurrentData.m_uId; }

void SceneManager::SetSceneData(SceneData data) { m_CurrentData = data; }

void SceneManager::RegisterSceneData(SceneData const* record)
{
    if (record == nullptr) {
        hv::AutomationPrintf("SceneManager::RegisterSceneData: no record\n");
        return;
    }
    // operator[] overwrites, so the last record registered for an id wins; only the pointer is
    // kept.
    m_mRecords[record->m_uId] = record;
}

SceneData SceneManager::GetSceneDataFromTable(uint32_t id)
{
    std::map<uint32_t, SceneData const*>::const_iterator it = m_mRecords.find(id);
    if (it != m_mRecords.end())
        return *it->second;
    hv::AutomationPrintf("SceneManager::GetSceneDataFromTable: no record for scene %u\n", id);
    // Value-initialised, so every next column and m_uPrevious are 0; leaving such a scene falls
    // back to the scene it was entered from, then to its own id.
    SceneData empty = SceneData();
    empty.m_uId = id;
    return empty;
}

// Runs after DestroyScene has made the pending record current, so it builds the scene that the
// change chose.
bool SceneManager::CreateCurrScene() { return CreateScene(GetSceneId()); }

bool SceneManager::CreateScene(uint32_t id)
{
    // The framework builds only the developer settings scene.
    if (id != kDebugSettingsSceneId)
        return false;
    SetScene(new DebugSettingsScene());
    // EnterScene appends Play behind the fade-in step that LeaveScene queued after this one.
    EnterScene();
    return true;
}

void SceneManager::SetScene(hv::Scene* scene)
{
    if (m_pScene)
        ReleaseScene();
    m_pScene.reset(scene);
}

void SceneManager::PauseScene()
{
    if (m_pScene)
        m_pScene->Pause();
}

void SceneManager::ResumeScene()
{
    if (m_pScene)
        m_pScene->Resume();
}

void SceneManager::DoneScene(ExitReason::eExitReason reason)
{
    unsigned const r = static_cast<unsigned>(reason);
    if (m_bShuttingDown) {
        hv::AutomationPrintf("SceneManager::DoneScene(%u): the scene manager is shutting down; ignored\n", r);
        return;
    }
    // Ends asked during a change are judged here before the check for a current scene, because
    // between DestroyScene and creation there may be none.
    if (IsChangingScene()) {
        // Until it is freed the old scene is the one asking: its end is the change
        // under way, and leaving and freeing it twice must not happen.
        if (m_pLeaving != nullptr) {
            hv::AutomationPrintf("SceneManager::DoneScene(%u): scene %u is already being left; ignored\n", r,
                                 GetSceneId());
            return;
        }
        if (m_bEndHeld) {
            hv::AutomationPrintf("SceneManager::DoneScene(%u): an end (%u) is already held for scene %u; ignored\n",
                                 r, static_cast<unsigned>(m_eHeldReason), GetSceneId());
            return;
        }
        // Only one end is stored; a later one is reported and dropped rather than replacing it.
        m_bEndHeld = true;
        m_eHeldReason = reason;
        hv::AutomationPrintf("SceneManager::DoneScene(%u): held until the change to scene %u has finished\n", r,
                             GetSceneId());
        return;
    }
    if (!m_pScene) {
        hv::AutomationPrintf("SceneManager::DoneScene(%u): no current scene; ignored\n",
                             static_cast<unsigned>(reason));
        return;
    }
    SceneData next = GetNextScene(reason);
    // The next record remembers this scene, so a record that names no next scene returns here when
    // it ends.
    next.m_uPrevious = GetSceneId();
    m_PendingData = next;
    // For eLeaveWithoutChange nothing is queued: the scene is only locked and left, and
    // m_PendingData waits for a later DestroyScene.
    LeaveScene(reason);
}

SceneData SceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    SceneData const& current = m_CurrentData;
    // eLeaveWithoutChange always goes to scene 1 without looking at the columns.
    uint32_t id = FrameworkSceneData::kMain;
    if (reason != ExitReason::eLeaveWithoutChange) {
        // Reasons past the columns (none is sent) fall back as an empty column does.
        id = static_cast<unsigned>(reason) < ExitReason::kColumns ? current.m_auNext[reason] : 0;
        // Example: the settings record names no next scene, so any other reason takes m_uPrevious;
        // entered from scene 1, it returns to 1. When m_uPrevious is also 0, the scene's own id is
        // chosen, which recreates it.
        if (id == 0)
            id = current.m_uPrevious;
        if (id == 0)
            id = current.m_uId;
    }
    // Every change that lands on scene 1 records its reason, overwriting the one recorded before.
    if (id == FrameworkSceneData::kMain)
        m_uTitleExitReason = static_cast<uint32_t>(reason);
    return GetSceneDataFromTable(id);
}

void SceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    hv::Scene* scene = m_pScene.get();
    if (scene == nullptr) {
        hv::AutomationPrintf("SceneManager::LeaveScene(%u): no current scene\n", static_cast<unsigned>(reason));
        return;
    }
    // Locked first, so a scene that tests IsInputLocked ignores input from now until it is freed.
    scene->LockInput();
    if (reason == ExitReason::eLeaveWithoutChange) {
        scene->Leave();
        return;
    }
    // Stays set until ReleaseScene frees this scene; DoneScene ignores every end while it is set.
    m_pLeaving = scene;
    QueueFadeOutEffect(reason);
    // Leave is queued behind the fade-out step, and the scene is freed only after it has been
    // left.
    m_Sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<hv::Scene, &hv::Scene::Leave>, scene));
    m_Sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::DestroyScene>, this));
    // Passed true; when CreateScene does not build the id, no scene is current and EnterScene
    // never runs.
    m_Sequencer.AppendItem(
        new ClassCheckBoolFuncSeqItem(&ClassReturnFunc<SceneManager, &SceneManager::CreateCurrScene>, this, true));
    QueueFadeInEffect();
}

SequencerItem* SceneManager::NewScreenFadeItem(bool fadeIn, uint16_t durationMs)
{
    // An override may return null, and a change then queues no fade step.
    return new FaderSeqItem(durationMs, fadeIn);
}

void SceneManager::QueueFadeOutEffect(ExitReason::eExitReason /*reason*/)
{
    // The reason is not used by this version.
    if (SequencerItem* item = NewScreenFadeItem(false, kFadeMs))
        m_Sequencer.AppendItem(item);
}

void SceneManager::QueueFadeInEffect()
{
    if (SequencerItem* item = NewScreenFadeItem(true, kFadeMs))
        m_Sequencer.AppendItem(item);
}

void SceneManager::ReleaseScene()
{
    // Only view 0 is closed, through the window manager when one exists and directly otherwise.
    hv::Window* view = FirstView(m_pScene.get());
    if (view != nullptr && view->GetWindowState() != hv::Window::eClosed) {
        if (hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(view);
        else
            view->Close();
    }
    // Whatever the scene asks while it is being freed is the end of a scene that is gone.
    std::unique_ptr<hv::Scene> freed(std::move(m_pScene));
    m_pLeaving = freed.get();
    // m_pScene is already null here, so GetScene returns null to code the destructor runs.
    freed.reset();
    // A later scene may be given the same address.
    m_pLeaving = nullptr;
}

void SceneManager::ApplyHeldEnd()
{
    // Waits while any change item remains, including the window-opening or PlayScene steps that
    // EnterScene queued.
    if (!m_bEndHeld || IsChangingScene())
        return;
    // Cleared first, so the change this end starts can hold a new end of its own.
    m_bEndHeld = false;
    DoneScene(m_eHeldReason);
}

void SceneManager::DestroyScene()
{
    ReleaseScene();
    // Makes the chosen record current; the CreateCurrScene step queued next reads its id.
    SetSceneData(m_PendingData);
}

void SceneManager::EnterScene()
{
    hv::Scene* scene = m_pScene.get();
    if (scene == nullptr) {
        hv::AutomationPrintf("SceneManager::EnterScene: no current scene\n");
        return;
    }
    // A view still open elsewhere is opened once it has closed, behind the running step.
    hv::Window* view = FirstView(scene);
    if (!OpenWindowSeqItem::OpenIfClosed(view, false)) {
        hv::AutomationPrintf("SceneManager::EnterScene: the view of scene %u is still open; it opens once closed\n",
                             GetSceneId());
        m_Sequencer.Prepend(new OpenWindowSeqItem(view, false));
    }
    // Enter runs at once, while Play waits behind every step already queued, so a scene created
    // during a change starts playing only after the fade-in.
    scene->Enter();
    m_Sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::PlayScene>, this));
}

void SceneManager::PlayScene()
{
    if (m_pScene)
        m_pScene->Play();
}

} // namespace hvfw
