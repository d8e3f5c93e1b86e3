/*
 * Runs the extras screen. Each entry of the mod list gets a row of an icon, a check marker and a
 * cross marker, placed on background points named after the mod. A mod is unlocked by a developer
 * setting or by its add-on being downloaded; a locked row shows a Locked check and no cross.
 * Tapping an icon speaks about the mod, tapping the check switches it on and tapping the cross
 * switches it off, writing save fields. The music player and Fennick mods instead leave the screen
 * through a queued step, after which input stays locked.
 */
#include "src/common/activity/menus/MicroModMenu.h"

#include <string>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/core/Vector2.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/menus/MenuControls.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

// Set once the screen has been built and kept for the rest of the run. It stops the first-entry
// line from playing again.
bool enteredMicromodsMenuDuringThisSession = false;

namespace {

const uint32_t kFennickObject = 26;

// Holds frame 0 of the named sequence and keeps the animation's current flips. A null animation is
// skipped.
void Hold(hv::TileAnimation* animation, char const* sequence)
{
    if (animation != nullptr)
        animation->Hold(hv::HashString(sequence), 0, animation->GetHFlip(), animation->GetVFlip());
}

} // namespace

// The first-entry voice is queued only when no mod is unlocked and the screen has not been built
// before in this run.
MicroModMenu::MicroModMenu(char const*, char const*)
    : BackButtonScreen("M4_Background"), m_vMods(ModData::MakeModList(m_Clips))
{
    bool anyUnlocked = false;
    for (ModData& mod : m_vMods) {
        bool const unlocked = IsUnlocked(mod);
        BuildRow(mod, unlocked);
        anyUnlocked = anyUnlocked || unlocked;
    }
    if (hvfw::Button* back = AddHandheldBackButton("M3_BackButton", hv::Fixed(10)))
        AddButton(back, back, back, back, back, back, back);
    if (!anyUnlocked && !enteredMicromodsMenuDuringThisSession)
        QueueVoice(m_Clips[M4Dialogue::kFirstEntry].c_str());
    enteredMicromodsMenuDuringThisSession = true;
}

MicroModMenu::~MicroModMenu()
{
    // Steps in the script point at the markers.
    GetSequencer().Empty();
    // The rows' animations belong to the ModData entries, not to MenuScreen's lists, so they leave
    // the engine here before the rows free them.
    for (ModData& mod : m_vMods) {
        GetAnimationEngine().RemoveAnimation(mod.m_pIcon.get());
        GetAnimationEngine().RemoveAnimation(mod.m_pCheck.get());
        GetAnimationEngine().RemoveAnimation(mod.m_pCross.get());
    }
}

bool MicroModMenu::IsUnlocked(ModData const& mod)
{
    hv::Settings const* settings = hv::Settings::s_pSettings;
    // The developer setting unlocks every mod, whatever has been downloaded.
    if (settings != nullptr && settings->GetBoolValue("Unlock All Unlockables"))
        return true;
    hv::DownloadManager const* downloads = hv::DownloadManager::Get();
    // A package installed but refused (its meta.inf missing or broken) is not reported:
    // the downloads manager said why when it started.
    return downloads != nullptr && downloads->IsDownloaded(mod.m_sAddOnId);
}

// Without either data set, the row keeps null animations; IsLocked treats such a row as locked and
// Hold skips it.
void MicroModMenu::BuildRow(ModData& mod, bool unlocked)
{
    hv::TileAnimData* icons = GetAnimDataMap().GetAnimData("M4_Mod");
    hv::TileAnimData* markers = GetAnimDataMap().GetAnimData("M4_CheckCrossLock");
    if (icons == nullptr || markers == nullptr)
        return;
    mod.m_pIcon = icons->CreateCellAnimation();
    mod.m_pCheck = markers->CreateCellAnimation();
    mod.m_pCross = markers->CreateCellAnimation();
    Hold(mod.m_pIcon.get(), mod.m_sName.c_str());

    uint32_t const origin = hv::HashString("Origin");
    mod.m_pIcon->SetAnchor(origin);
    mod.m_pCheck->SetAnchor(origin);
    mod.m_pCross->SetAnchor(origin);
    // Icons sit at depth 20 and markers at 15, each on the background point named after the mod,
    // with Check or Cross appended for the markers.
    hv::Vector3 at = BackgroundPoint(mod.m_sName.c_str());
    at.z = hv::Fixed(20);
    mod.m_pIcon->SetPosition(at);
    at = BackgroundPoint((mod.m_sName + "Check").c_str());
    at.z = hv::Fixed(15);
    mod.m_pCheck->SetPosition(at);
    std::string const cross = mod.m_sName + "Cross";
    // Without a Cross point, the cross keeps the position it was created with.
    if (HasBackgroundPoint(cross.c_str())) {
        at = BackgroundPoint(cross.c_str());
        at.z = hv::Fixed(15);
        mod.m_pCross->SetPosition(at);
    }
    GetAnimationEngine().AddAnimation(mod.m_pIcon.get());
    GetAnimationEngine().AddAnimation(mod.m_pCheck.get());
    GetAnimationEngine().AddAnimation(mod.m_pCross.get());
    // Only mods with an on/off switch show the cross.
    if (!mod.m_bHasOnOff)
        mod.m_pCross->SetVisible(false);

    if (!unlocked) {
        Hold(mod.m_pCheck.get(), "Locked");
        mod.m_pCross->SetVisible(false);
        return;
    }
    // Switchless mods always show as on. The log skin reads its save flag, and the other switch
    // mod reads the menu skin field.
    bool on = true;
    if (!mod.m_bHasOnOff) {
        // Their save fields are set again on every visit; the two leaving extras act
        // only when tapped.
        if (mod.m_uIndex <= ModData::kExtraArrows)
            ActivateMod(mod);
    } else if (mod.m_uIndex == ModData::kLogSkin) {
        on = IsJournalWispSkinEnabled();
    } else {
        on = IsMainMenuWispSkinEnabled();
    }
    ShowState(mod, on);
}

// A row whose check was never created counts as locked.
bool MicroModMenu::IsLocked(ModData const& mod)
{
    return mod.m_pCheck == nullptr || mod.m_pCheck->GetCurrentSequenceHash() == hv::HashString("Locked");
}

bool MicroModMenu::IsJournalWispSkinEnabled()
{
    GameSaveData const* save = Current::SaveData();
    return save != nullptr && save->IsSet(GameSaveData::kLogSkin);
}

bool MicroModMenu::IsMainMenuWispSkinEnabled()
{
    GameSaveData const* save = Current::SaveData();
    // Any menu skin value other than the hash of Idle counts as enabled.
    return save != nullptr && save->Get(GameSaveData::kMenuSkin) != hv::HashString("Idle");
}

// Lit check means on and lit cross means off, so exactly one of the two is lit.
void MicroModMenu::ShowState(ModData& mod, bool on)
{
    Hold(mod.m_pCheck.get(), on ? "LitY" : "UnlitY");
    Hold(mod.m_pCross.get(), on ? "UnlitX" : "LitX");
}

void MicroModMenu::QueueHold(hv::TileAnimation* animation, char const* sequence, uint32_t id)
{
    if (animation != nullptr)
        GetSequencer().AppendItem(new hvfw::HoldAnimSequenceSeqItem(animation, hv::HashString(sequence), 0, id));
}

// Called on a check tap and from BuildRow, which re-applies switchless mods on every visit. Only
// switch mods stop the current id-0 steps and speak the switched-on line. ShowState(false) takes
// effect now, while the lit holds wait in the script behind any queued steps.
void MicroModMenu::ActivateMod(ModData& mod)
{
    if (mod.m_bHasOnOff) {
        GetSequencer().TerminateItemID(0, true);
        PlayNow(m_Clips[M4Dialogue::kSwitchedOn].c_str(), eVoiceCategory);
    }
    // Dark for one frame, then lit: the child sees the switch take.
    if (!IsLocked(mod))
        ShowState(mod, false);
    QueueHold(mod.m_pCheck.get(), "LitY", kMarkerItemId);
    QueueHold(mod.m_pCross.get(), "UnlitX", kMarkerItemId);

    GameSaveData* save = Current::SaveData();
    // Each index writes its own save field, and nothing is written without save data. The triplet
    // map also sets the level request to -1. The music player and Fennick end the scene at once
    // here.
    switch (mod.m_uIndex) {
    case ModData::kTripletMap:
        if (save != nullptr) {
            save->Set(GameSaveData::kTripletMap, 1);
            save->Set(GameSaveData::kA3LevelRequest, -1);
        }
        break;
    case ModData::kGoMomGo:
        if (save != nullptr)
            save->Set(GameSaveData::kGoMomGo, 1);
        break;
    case ModData::kExtraArrows:
        if (save != nullptr)
            save->Set(GameSaveData::kExtraArrows, 1);
        break;
    case ModData::kLogSkin:
        if (save != nullptr)
            save->Set(GameSaveData::kLogSkin, 1);
        break;
    case ModData::kMenuSkin:
        if (save != nullptr)
            save->Set(GameSaveData::kMenuSkin, hv::HashString("WhispModSkin"));
        break;
    case ModData::kMusicPlayer:
        ActivateMusicPlayer();
        break;
    case ModData::kFennick:
        ActivateFennickDiagram();
        break;
    default:
        break;
    }
}

void MicroModMenu::DeactivateMod(ModData& mod)
{
    // Reached only through a visible cross, and crosses are hidden on switchless and locked rows.
    // Only the two skins have save fields to clear.
    GetSequencer().TerminateItemID(0, true);
    PlayNow(m_Clips[M4Dialogue::kSwitchedOff].c_str(), eVoiceCategory);
    QueueHold(mod.m_pCheck.get(), "UnlitY", kMarkerItemId);
    QueueHold(mod.m_pCross.get(), "LitX", kMarkerItemId);
    GameSaveData* save = Current::SaveData();
    if (save == nullptr)
        return;
    if (mod.m_uIndex == ModData::kLogSkin)
        save->Set(GameSaveData::kLogSkin, 0);
    else if (mod.m_uIndex == ModData::kMenuSkin)
        save->Set(GameSaveData::kMenuSkin, hv::HashString("Idle"));
}

void MicroModMenu::QueueBlinks(hv::TileAnimation* marker, char const* lit, char const* unlit)
{
    // Queues kBlinks lit-then-unlit pairs, each held for kBlinkMs. All of them use id 0, the id
    // that SayMod and the toggles pass to TerminateItemID.
    for (int i = 0; i < kBlinks; ++i) {
        QueueHold(marker, lit, 0);
        GetSequencer().AppendItem(new hvfw::WaitSeqItem(kBlinkMs, 0));
        QueueHold(marker, unlit, 0);
        GetSequencer().AppendItem(new hvfw::WaitSeqItem(kBlinkMs, 0));
    }
}

// Example for a switch mod: both markers go dark, then the mod's line, the check blinking, the
// lesson line and the cross blinking, and finally the markers return to the saved state under
// kMarkerItemId. A locked mod gets its locked line plus the common tail; a switchless mod gets
// only its unlocked line.
void MicroModMenu::SayMod(ModData& mod)
{
    GetSequencer().TerminateItemID(0, true);
    if (IsLocked(mod)) {
        QueueVoice(mod.m_sLockedClip.c_str());
        QueueVoice(m_Clips[M4Dialogue::kLockedTail].c_str());
        return;
    }
    if (!mod.m_bHasOnOff) {
        QueueVoice(mod.m_sUnlockedClip.c_str());
        return;
    }
    // A short lesson: what the check does, then what the cross does.
    QueueHold(mod.m_pCheck.get(), "UnlitY", 0);
    QueueHold(mod.m_pCross.get(), "UnlitX", 0);
    QueueVoice(mod.m_sUnlockedClip.c_str());
    QueueBlinks(mod.m_pCheck.get(), "LitY", "UnlitY");
    QueueVoice(m_Clips[M4Dialogue::kLesson].c_str());
    QueueBlinks(mod.m_pCross.get(), "LitX", "UnlitX");
    bool const on = mod.m_uIndex == ModData::kLogSkin ? IsJournalWispSkinEnabled() : IsMainMenuWispSkinEnabled();
    QueueHold(mod.m_pCheck.get(), on ? "LitY" : "UnlitY", kMarkerItemId);
    QueueHold(mod.m_pCross.get(), on ? "UnlitX" : "LitX", kMarkerItemId);
}

void MicroModMenu::ChooseExit(ModData& mod)
{
    // Input is locked first. The mod's line is queued, then a step calling ActivateMusicPlayer or
    // ActivateFennickDiagram, so the scene ends only when the script reaches that step after the
    // voice.
    LockForChoice();
    GetSequencer().TerminateItemID(0, true);
    QueueVoice(mod.m_sUnlockedClip.c_str());
    hvfw::ClassFuncSeqItem::Function leave = mod.m_uIndex == ModData::kMusicPlayer
                                                 ? &hvfw::ClassFunc<MicroModMenu, &MicroModMenu::ActivateMusicPlayer>
                                                 : &hvfw::ClassFunc<MicroModMenu, &MicroModMenu::ActivateFennickDiagram>;
    GetSequencer().AppendItem(new hvfw::ClassFuncSeqItem(leave, this, 0));
}

// A press is matched against each row's icon, check or cross, only when the hit animation is
// visible; the first matching row acts and the loop stops. An unlocked leaving mod leaves on an
// icon or check tap. Otherwise an icon tap speaks, markers on a locked row do nothing, a check tap
// switches on and a cross tap switches off. After a press the base handling still runs. Without
// one, the click-only keys plus Hint go to ClickOrBase.
bool MicroModMenu::HandleInput()
{
    if (IsPaused() || IsInputLocked())
        return true;
    hv::Vector2 press;
    if (MenuControls::NewPress(GetScreen(), press)) {
        hv::Animation* hit = GetAnimationEngine().FindAnimation(press, false);
        if (hit != nullptr && hit->m_bVisible) {
            for (ModData& mod : m_vMods) {
                bool const icon = hit == mod.m_pIcon.get();
                bool const check = hit == mod.m_pCheck.get();
                bool const cross = hit == mod.m_pCross.get();
                if (!icon && !check && !cross)
                    continue;
                bool const leaves = mod.m_uIndex == ModData::kMusicPlayer || mod.m_uIndex == ModData::kFennick;
                if (leaves && !IsLocked(mod) && (icon || check))
                    ChooseExit(mod);
                else if (icon)
                    SayMod(mod);
                else if (IsLocked(mod))
                    ;
                else if (check)
                    ActivateMod(mod);
                else
                    DeactivateMod(mod);
                break;
            }
        }
        return MenuScreen::HandleInput();
    }
    return ClickOrBase(MenuControls::kClickOnlyKeys | hv::Controller::kHint);
}

void MicroModMenu::Activate()
{
    MenuScreen::Activate();
    // Back runs when the back button is the selection. The script is then emptied, whichever
    // button was activated.
    if (GetSelected() != nullptr && GetSelected() == GetBackButton())
        Back();
    GetSequencer().Empty();
}

void MicroModMenu::Back()
{
    // Ignored once input is locked, so Back cannot cut short a leaving mod's script after
    // ChooseExit.
    if (IsInputLocked())
        return;
    PlayNow(kBackSfx, eButtonCategory);
    EndScene(hvfw::ExitReason::eBack);
}

void MicroModMenu::ActivateMusicPlayer()
{
    // Leaves with eSideTrip, either from ChooseExit's queued step or directly from ActivateMod.
    EndScene(hvfw::ExitReason::eSideTrip);
}

void MicroModMenu::ActivateFennickDiagram()
{
    // The requested object is recorded before the finished exit; without save data the scene still
    // ends.
    if (GameSaveData* save = Current::SaveData())
        save->Set(GameSaveData::kA4RequestedObject, kFennickObject);
    EndScene(hvfw::ExitReason::eFinished);
}

} // namespace game
