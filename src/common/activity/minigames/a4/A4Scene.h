#ifndef GAME_A4_A4SCENE_H
#define GAME_A4_A4SCENE_H

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/minigames/a4/A4Dialogue.h"
#include "src/common/activity/minigames/a4/A4QuestionManager.h"
#include "src/common/activity/minigames/a4/A4SceneOps.h"
#include "src/common/activity/minigames/a4/PTTObjects.h"
#include "src/common/activity/shared/GameActivityScene.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace game {

class GameSaveData;

// The labelled-diagram activity (scene 19): one diagram object a visit, its picture with
// numbered places and its labels or small pictures (tails) waiting on HUD spots. The
// constructor chooses the object and builds everything; the question manager runs the
// visit, seeing the scene only as A4SceneOps.
class A4Scene : public GameActivityScene, public A4SceneOps {
public:
    explicit A4Scene(bool firstVisit);
    ~A4Scene() override;

    void Update(uint32_t dt) override;
    void Enter() override;
    void PressedA() override;
    void StylusDown(hv::Vector2 point) override;
    void StylusUp(hv::Vector2 point) override;
    void StylusHeld(hv::Vector2 point) override;
    void PressedHint() override;
    void PressedPause() override;
    void PressedMenu() override;

    // Null at or above the tail count.
    hv::TileAnimation* GetSlot(A4Tails::A4TailNumber k) override;
    hv::TileAnimation* GetTail(A4Tails::A4TailNumber k);
    // The picture's "Tail<k+1>_Place" / "_Hud" point; (0, 0, 0) above the tail count or
    // where the frame lacks it.
    hv::Vector3 GetTailPlace(A4Tails::A4TailNumber k) override;
    hv::Vector3 GetTailHud(A4Tails::A4TailNumber k) override;
    // The dragged tail draws in front of the others.
    void MoveTail(A4Tails::A4TailNumber k, hv::Vector2 p, bool dragged) override;
    void HighlightSlot(A4Tails::A4TailNumber k, bool on);
    void HighlightAllSlots(bool on) override;
    void HighlightLabel(A4Tails::A4TailNumber k, bool on);
    // Placed tails keep their look.
    void HighlightAllLabels(bool on) override;

    std::string GetObjectName() const { return m_name; }
    std::string GetObjectVo() const override { return m_nameVo; }
    std::string GetTailVo(A4Tails::A4TailNumber k) const override
    {
        return k < A4Tails::eTailCount ? m_tailVo[k] : std::string();
    }
    std::string GetFact() const override { return m_factVo; }
    bool HasFact() const override { return !m_factVo.empty(); }
    uint32_t GetObjectLoggingId() const override { return m_loggingId; }
    PTTObjects::PTTObject GetObjectCategory() const override;
    // 1: the object's tails at that level are pictures ("Image" places); 0: labels.
    static int GetObjectSlotType(PTTObjects::PTTObject object, int level);

    void SetHTPSlotVisible(bool visible) override;
    void SetHTPTailPosition(hv::Vector2 p) override;
    hv::Vector3 GetHTPPlace() override;

    // The object a visit shows, from the settings' forced object, the save's request and
    // the save's order; updates the save's request, row and order fields.
    static PTTObjects::PTTObject ChooseObject(GameSaveData* save, uint32_t forced);
    // The label sequence of tail k at the scene's level in the device's locale.
    std::string LabelSequence(A4Tails::A4TailNumber k) const;

    GameActivityScene& GetActivityScene() override { return *this; }
    A4QuestionManager& GetQuestionManager() { return m_questionManager; }
    PTTObjects::PTTObject GetObject() const override { return m_object; }
    int32_t GetObjectLevel() const override { return m_level; }
    uint32_t GetTailCount() const override { return m_tailCount; }
    int GetSlotType() const override { return GetObjectSlotType(m_object, m_level); }
    hv::TileAnimation* GetTailAnimation(uint32_t k) const override { return m_pTails[k]; }
    hv::TileAnimation* GetSlotAnimation(uint32_t k) const override { return m_pSlots[k]; }
    hv::TileAnimation* GetObjectAnimation() const override { return m_pObject; }
    hv::TileAnimation* GetSparkle() const override { return m_pSparkle; }
    hv::TileAnimation* GetHTP() const override { return m_pHTP; }
    hv::TileAnimation* GetHTPTail() const override { return m_pHTPTail; }
    hv::TileAnimation* GetHTPSlot() const override { return m_pHTPSlot; }

private:
    // The tests' window on the state below.
    friend class A4SceneTestAccess;

    A4Dialogue m_dialogue;
    A4Sfx m_sfx;
    A4QuestionManager m_questionManager;
    hv::TileAnimation* m_pHTP;
    hv::TileAnimation* m_pHTPTail;
    hv::TileAnimation* m_pHTPSlot;
    hv::TileAnimation* m_pSparkle;
    hv::TileAnimation* m_pObject;
    hv::TileAnimation* m_pBackground;
    hv::TileAnimation* m_pSlots[A4Tails::eTailCount];
    hv::TileAnimation* m_pTails[A4Tails::eTailCount];
    PTTObjects::PTTObject m_object;
    uint16_t m_tailCount;
    std::string m_factVo;
    std::string m_tailVo[A4Tails::eTailCount];
    std::string m_nameVo;
    std::string m_name;
    uint32_t m_loggingId;
    int32_t m_level;
};

} // namespace game

#endif
