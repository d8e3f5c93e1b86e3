#ifndef HVFW_APP_SCENEMANAGER_H
#define HVFW_APP_SCENEMANAGER_H

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/EventListener.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneData.h"
#include "framework/sequencer/Sequencer.h"

namespace hv {
class Scene;
class Window;
}

namespace hvfw {

class SequencerItem;

// Holds the one current scene and its record, and changes scenes by exit reason as a
// script on its own sequencer: fade out, leave, destroy, create and enter, fade in,
// play. The title derives its own manager, builds its scenes in CreateScene and
// stores the manager in sm_pInstance. Every step goes through the virtual table.
class SceneManager : public hv::EventListener<hv::Scene> {
public:
    static constexpr uint32_t kDebugSettingsSceneId = 3;
    static SceneManager* sm_pInstance;

    // Needs the sound manager: the music stream is handed to it here.
    SceneManager();

    // Any event a scene reports ends it as finished.
    void OnEventOccurred(hv::Scene* scene, hv::EventData const* data) override;
    virtual ~SceneManager();
    // The change script first, then the current scene.
    virtual void Update(uint32_t dt);
    virtual hv::Scene* GetScene();
    virtual SceneData GetSceneData();
    virtual uint32_t GetSceneId() const;
    virtual void SetSceneData(SceneData data);
    // A copy of the registered record; an unregistered id gives an empty record of
    // that id, with a diagnostic.
    virtual SceneData GetSceneDataFromTable(uint32_t id);
    virtual bool CreateCurrScene();
    // The framework builds none of its scenes yet: false for every id. A derived
    // manager that builds one makes it current with SetScene, then calls EnterScene.
    virtual bool CreateScene(uint32_t id);
    virtual void PauseScene();
    virtual void ResumeScene();
    // Asked while a change runs, the end is held and applied once the change has
    // finished: one end is held, a further one is ignored with a diagnostic. The scene
    // being left is already ending, so its own further ends are ignored, as is any end
    // with no scene and no change, and every end once the manager is being destroyed.
    virtual void DoneScene(ExitReason::eExitReason reason);
    virtual void EnterScene();
    virtual void PlayScene();
    virtual void LeaveScene(ExitReason::eExitReason reason);
    virtual void QueueFadeOutEffect(ExitReason::eExitReason reason);
    virtual void QueueFadeInEffect();
    virtual void DestroyScene();
    virtual SceneData GetNextScene(ExitReason::eExitReason reason);

    // A change is under way while the change script holds items; work that must not
    // start during one tests this first.
    bool IsChangingScene() const { return !m_Sequencer.IsEmpty(); }
    // An end asked during the change under way, waiting for it to finish.
    bool HasHeldEnd() const { return m_bEndHeld; }
    // The reason of the last change that led to scene 1 (the end of the title); 1 until then.
    uint32_t GetTitleExitReason() const { return m_uTitleExitReason; }
    // Enters a record under its id, replacing one of the same id. Not owned: tables
    // are constant and outlive the manager.
    void RegisterSceneData(SceneData const* record);
    hv::StreamingSound& GetBackgroundMusic() { return m_BackgroundMusic; }

    static const uint16_t kFadeMs = 500;

protected:
    // The step a change fades the screen with: a fader step on the registered screen
    // fader (which waits out the fade's length when there is none). Null queues no step.
    virtual SequencerItem* NewScreenFadeItem(bool fadeIn, uint16_t durationMs);

    // Makes the scene current and takes it; a scene still current is destroyed first.
    void SetScene(hv::Scene* scene);

    SceneData m_CurrentData;
    SceneData m_PendingData;
    hv::StreamingSound m_BackgroundMusic;
    Sequencer m_Sequencer;

private:
    // Closes view 0 when open and deletes the scene; the records stay as they are.
    void ReleaseScene();
    // Once the change script has run out, the end held during the change is asked.
    void ApplyHeldEnd();

    std::unique_ptr<hv::Scene> m_pScene;
    std::map<uint32_t, SceneData const*> m_mRecords;
    uint32_t m_uTitleExitReason;
    // The scene the running change leaves, until it has been freed; never used.
    hv::Scene const* m_pLeaving;
    bool m_bEndHeld;
    ExitReason::eExitReason m_eHeldReason;
    bool m_bShuttingDown;
};

} // namespace hvfw

#endif
