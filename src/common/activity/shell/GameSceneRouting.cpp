// The game scene manager's routing: where each exit leads, and what the story records
// on the way. Rules by the current scene, as a table; the menus' choices by their own
// button ids.
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/MenuButtons.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/save/StoryProgress.h"

namespace game {

// Named, not in the unnamed namespace: the routes table (a member) points at these.
struct RouteButtonTarget {
    // The id compared against GetSelectedMenuId(), and the scene id that GetSceneDataFromTable
    // turns into scene data when it matches.
    uint32_t m_uButton;
    uint32_t m_uNext;
};

namespace {

using hvfw::ExitReason;
typedef GameSaveData Save;
typedef SceneIds S;

// These names are looked up by string in the settings, so they must match the title's registered
// setting rows exactly.
char const kQuestCheats[] = "Activate Quest Cheats";
char const kZoneIndex[] = "Zone Index";
char const kQuestIndex[] = "Quest Index";
char const kUnlockAllZones[] = "Unlock All Adventure Zones";
char const kAutoCompleteMiniGames[] = "Automatically Complete Minigames";

// Zone z's diagrams earn badge kFirstDiagramBadge + z.
const uint32_t kFirstDiagramBadge = 19;
// The zones whose closing mini-game is played from the adventure.
const int kFirstMiniGameZone = 2;
// The mini-game loops in RouteActivity and RouteRideDeclined run over zones 2 and 3 inclusive.
const int kLastMiniGameZone = 3;
// The last zone; its completion ends the story.
const int kLastZone = Save::kZones - 1;

// Without a settings object every route flag reads as off, so routing behaves as if no cheat were
// set.
bool IsRouteOn(char const* setting)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(setting);
}

uint32_t NumberOf(char const* setting)
{
    // Without settings this returns 0, which RouteMainMenu's quest arithmetic then uses as it
    // stands.
    return hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(setting) : 0;
}

bool IsRouteFinished(ExitReason::eExitReason reason)
{
    // A finish with no correct answers still counts as finished for the activity routes and the
    // diagram badges.
    return reason == ExitReason::eFinished || reason == ExitReason::eFinishedNoneCorrect;
}

constexpr uint32_t Bit(ExitReason::eExitReason reason)
{
    // One bit per exit reason, so a reason's value must be below 32 to fit the route masks. For
    // example, Bit(eBack) | Bit(eLeave) keeps the record's answer for those two reasons only.
    return 1u << static_cast<unsigned>(reason);
}

// kNoReason keeps no reason, so the row's rule always runs; kEveryReason lets the record answer
// every exit.
const uint32_t kNoReason = 0;
const uint32_t kEveryReason = ~0u;

// The adventure button is not listed here, so ButtonRoute leaves the record's answer for it and
// RouteMainMenu then decides.
RouteButtonTarget const kMainMenuButtons[] = {
    {MainMenuButtons::eActivityButton, S::eActivityPicker},
    {MainMenuButtons::eExtrasButton, S::eMicroModMenu},
    {MainMenuButtons::eBadgesButton, S::eBadgeMenu},
    {MainMenuButtons::eJournalButton, S::eJournalModes},
    // The adventure button's target depends on the story: its rule.
};

RouteButtonTarget const kActivityPickerButtons[] = {
    {ActivityPickerButtons::kA2Id, S::eIntroA2}, {ActivityPickerButtons::kA1Id, S::eIntroA1},
    {ActivityPickerButtons::kA3Id, S::eIntroA3}, {ActivityPickerButtons::kA4Id, S::eIntroA4},
    {ActivityPickerButtons::kBackId, S::eMainMenu},
};

// The array's length, taken at compile time, so each row's button count always follows its table.
template <size_t N>
constexpr uint32_t CountOf(RouteButtonTarget const (&)[N])
{
    return N;
}

} // namespace

// Collects what a routing decision does beyond choosing a scene. GetNextScene applies it after the
// route is settled, and PlanNextScene throws it away. The defaults apply nothing.
struct GameSceneManager::RouteEffects {
    bool m_bPickQuest = false;
    uint32_t m_uPickQuest = 0;
    bool m_bSetMode = false;
    GameMode m_eMode = eStoryMode;
    // The "Game" context opened with this text; null for none.
    char const* m_pGameEnter = nullptr;
    // Badge ids, awarded in the order they were pushed.
    std::vector<uint32_t> m_vBadges;
    bool m_bLogZoneAccesses = false;
};

struct GameSceneManager::SceneRoute {
    uint32_t m_uScene;
    bool m_bStoryModeOnly;      // in the other modes the record's answer stands
    uint32_t m_uKeptReasons;    // reasons whose record's answer stands, as bits
    RouteButtonTarget const* m_pButtons; // the selected button's target, when listed
    uint32_t m_uButtonCount;
    RouteRule m_pRule;          // then this, when there is one
};

// Searched in order; a scene without a row ends by its record.
GameSceneManager::SceneRoute const GameSceneManager::s_aRoutes[] = {
    {S::eMainMenu, false, Bit(ExitReason::eBack) | Bit(ExitReason::eLeave), kMainMenuButtons,
     CountOf(kMainMenuButtons), &GameSceneManager::RouteMainMenu},
    {S::eActivityPicker, false, Bit(ExitReason::eBack), kActivityPickerButtons, CountOf(kActivityPickerButtons),
     nullptr},
    {S::eMicroModMenu, false, kEveryReason, nullptr, 0, nullptr},
    // Quitting the zone picker leads where back does; only a choice picks a zone.
    {S::eZonePicker, false, Bit(ExitReason::eBack) | Bit(ExitReason::eLeave), nullptr, 0,
     &GameSceneManager::RouteZonePicker},
    {S::eAdventure, false, kNoReason, nullptr, 0, &GameSceneManager::RouteAdventure},
    {S::eActivity1, true, kNoReason, nullptr, 0, &GameSceneManager::RouteActivity},
    {S::eActivity2, true, kNoReason, nullptr, 0, &GameSceneManager::RouteActivity},
    {S::eActivity3, true, kNoReason, nullptr, 0, &GameSceneManager::RouteActivity},
    {S::eActivity4, true, kNoReason, nullptr, 0, &GameSceneManager::RouteActivity},
    {S::ePlayAgainA1, true, kEveryReason & ~Bit(ExitReason::eMenuBack), nullptr, 0,
     &GameSceneManager::RouteRideDeclined},
    {S::eJournalModes, true, kNoReason, nullptr, 0, &GameSceneManager::RouteJournal},
};

// With no save, the record's answer is returned unchanged. Otherwise Route may change the save's
// own record, since GetData's result binds to a non-const reference, and the collected effects are
// applied afterwards.
hvfw::SceneData GameSceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        hvfw::SceneData const result = hvfw::SceneManager::GetNextScene(reason);
        // A move to the settings scene is not logged.
        if (result.m_uId != hvfw::FrameworkSceneData::kSettings)
            hv::AutomationPrintf("GameSceneManager: no save game; scene %u ends by its record\n", GetSceneId());
        return result;
    }
    RouteEffects effects;
    hvfw::SceneData const result = Route(reason, save->GetData(), effects);
    // Effects run only after the rule has finished, so PickQuest and the badge awards see the
    // record as the rule left it.
    ApplyEffects(effects);
    return result;
}

// A dry run. The rule works on a copy of the record and its effects are discarded, so the caller
// learns the destination while the story stays unchanged.
hvfw::SceneData GameSceneManager::PlanNextScene(ExitReason::eExitReason reason)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr)
        return hvfw::SceneManager::GetNextScene(reason);
    GameSaveData scratch = save->GetData();
    RouteEffects ignored;
    return Route(reason, scratch, ignored);
}

hvfw::SceneData GameSceneManager::Route(ExitReason::eExitReason reason, GameSaveData& data, RouteEffects& effects)
{
    // The record's answer is the starting point. The settings scene overrides every row and rule.
    hvfw::SceneData result = hvfw::SceneManager::GetNextScene(reason);
    if (result.m_uId == hvfw::FrameworkSceneData::kSettings)
        return result;
    uint32_t const current = GetSceneId();
    // The first row for the current scene decides; any later row for the same scene is never
    // reached.
    for (SceneRoute const& route : s_aRoutes) {
        if (route.m_uScene != current)
            continue;
        // Story-only rows keep the record's answer in other modes, before reasons or buttons are
        // looked at.
        if (route.m_bStoryModeOnly && m_eGameMode != eStoryMode)
            return result;
        if ((route.m_uKeptReasons & Bit(reason)) != 0)
            return result;
        // The button table runs first and the rule may then override it. For example, the main
        // menu's badges button yields eBadgeMenu, and RouteMainMenu's default case leaves that in
        // place.
        if (route.m_pButtons != nullptr)
            result = ButtonRoute(route, result);
        if (route.m_pRule != nullptr)
            (this->*route.m_pRule)(result, reason, data, effects);
        return result;
    }
    return result;
}

// A linear search where the first matching button wins.
hvfw::SceneData GameSceneManager::ButtonRoute(SceneRoute const& route, hvfw::SceneData const& result)
{
    uint32_t const button = GetSelectedMenuId();
    for (uint32_t i = 0; i < route.m_uButtonCount; ++i)
        if (route.m_pButtons[i].m_uButton == button)
            return GetSceneDataFromTable(route.m_pButtons[i].m_uNext);
    // A button the table does not list leaves the record's answer.
    return result;
}

void GameSceneManager::ApplyEffects(RouteEffects const& effects)
{
    if (effects.m_bPickQuest) {
        PickQuest(effects.m_uPickQuest);
        // Picking a quest also clears the story-not-begun flag, so the adventure button no longer
        // leads to the zone 1 intro.
        if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
            save->GetData().Set(Save::kStoryNotBegun, 0);
    }
    if (effects.m_bSetMode)
        SetGameMode(effects.m_eMode);
    if (effects.m_pGameEnter != nullptr)
        LogGameEnter(effects.m_pGameEnter);
    for (uint32_t badge : effects.m_vBadges)
        AwardRoutingBadge(badge);
    if (effects.m_bLogZoneAccesses)
        LogZoneAccesses();
}

// The adventure button checks quest cheats first, then a story not yet begun (unless all zones are
// unlocked, which leads to the zone 1 intro), and otherwise leads to the zone picker. Each of
// those paths enters story mode and logs "SM".
void GameSceneManager::RouteMainMenu(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData& data,
                                     RouteEffects& effects)
{
    switch (GetSelectedMenuId()) {
    case MainMenuButtons::eAdventureButton:
        if (IsRouteOn(kQuestCheats)) {
            effects.m_bPickQuest = true;
            // Four quest slots per zone. For example, zone index 2 and quest index 3 give 4 * (2 -
            // 1) + 3 = 7; zone 1, quest 1 gives 1.
            effects.m_uPickQuest = 4u * (NumberOf(kZoneIndex) - 1u) + NumberOf(kQuestIndex);
            result = GetSceneDataFromTable(eAdventure);
        } else if (data.IsSet(Save::kStoryNotBegun) && !IsRouteOn(kUnlockAllZones)) {
            result = GetSceneDataFromTable(eZone1Intro);
        } else {
            result = GetSceneDataFromTable(eZonePicker);
        }
        effects.m_bSetMode = true;
        effects.m_eMode = eStoryMode;
        effects.m_pGameEnter = "SM";
        break;
    case MainMenuButtons::eActivityButton:
    // The journal's scene comes from the button table. Because the journal's own row is
    // story-only, its exit in activity mode keeps the record's answer.
    case MainMenuButtons::eJournalButton:
        effects.m_bSetMode = true;
        effects.m_eMode = eActivityMode;
        effects.m_pGameEnter = "AM";
        break;
    // Every other button keeps the table's or the record's answer and leaves the mode alone.
    default:
        break;
    }
}

// Back and leave are kept by the table row, so this rule runs for any other exit and defaults to
// the adventure. Only a button inside the zone range changes the record.
void GameSceneManager::RouteZonePicker(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData& data,
                                       RouteEffects& effects)
{
    result = GetSceneDataFromTable(eAdventure);
    uint32_t const button = GetSelectedMenuId();
    // This check treats the zone buttons as one contiguous id range from zone 0 through the last
    // zone.
    if (button >= ZonePickerButtons::ButtonOfZone(0) &&
        button <= ZonePickerButtons::ButtonOfZone(ZonePickerButtons::kZones - 1)) {
        int const zone = ZonePickerButtons::ZoneOfButton(button);
        data.Set(Save::kCurrentZone, zone);
        // The middle zones end on their last quest; a finished zone replays it.
        if (zone >= kFirstMiniGameZone && zone <= kLastMiniGameZone && data.IsSet(Save::kZoneComplete, zone))
            data.SetQuest(StoryProgress::QuestOf(zone, 3), QuestData(true, false));
        QuestData const last = data.GetQuest(StoryProgress::QuestOf(zone, 3));
        QuestData const first = data.GetQuest(StoryProgress::QuestOf(zone, 1));
        // The zone restarts from its intro when its last quest is complete or its first quest was
        // never started. Otherwise the adventure resumes where it stands.
        if (last.complete || (!first.inProgress && !first.complete)) {
            StoryProgress::RestartZone(data, zone);
            result = GetSceneDataFromTable(ZoneIntro(zone));
        }
    }
    // Set for every exit that reaches this rule, zone chosen or not.
    effects.m_bLogZoneAccesses = true;
}

void GameSceneManager::RouteAdventure(hvfw::SceneData& result, ExitReason::eExitReason reason, GameSaveData& data,
                                      RouteEffects&)
{
    // A side trip goes to the scene stored in m_uSideTripScene; any other exit except a finish
    // returns to the main menu.
    if (reason == ExitReason::eSideTrip) {
        result = GetSceneDataFromTable(m_uSideTripScene);
        return;
    }
    if (reason != ExitReason::eFinished) {
        result = GetSceneDataFromTable(eMainMenu);
        return;
    }
    // Completing the last zone ends on the outro before zones 0 and 1 are checked.
    if (StoryProgress::TakeZoneComplete(data, kLastZone)) {
        result = GetSceneDataFromTable(eZone5Outro);
        return;
    }
    // Both checks run. If both zones report completion, zone 2's unlock decides the result. If
    // neither does, the record's answer stands.
    if (StoryProgress::TakeZoneComplete(data, 0))
        result = UnlockZone(data, 1);
    if (StoryProgress::TakeZoneComplete(data, 1))
        result = UnlockZone(data, 2);
}

void GameSceneManager::RouteActivity(hvfw::SceneData& result, ExitReason::eExitReason reason, GameSaveData& data,
                                     RouteEffects& effects)
{
    // The title shutting down leaves the story as it stands.
    if (reason == ExitReason::eLeave)
        return;
    // Starts from the stored launch result. It becomes true on a finish or when mini-games
    // auto-complete; on the give-up branch it stays as stored.
    bool won = data.IsSet(Save::kLaunchResult);
    if (IsRouteFinished(reason) || IsRouteOn(kAutoCompleteMiniGames)) {
        won = true;
        // Finishing unlocks the zone after each mini-game zone that reports completion, so zone 2
        // leads to 3 and zone 3 to 4. If both report, the later one decides the result.
        for (int zone = kFirstMiniGameZone; zone <= kLastMiniGameZone; ++zone)
            if (StoryProgress::TakeZoneComplete(data, zone))
                result = UnlockZone(data, zone + 1);
    } else {
        // Given up: the zone's closing mini-game waits to be played again.
        for (int zone = kFirstMiniGameZone; zone <= kLastMiniGameZone; ++zone)
            if (StoryProgress::TakeZoneComplete(data, zone))
                data.SetQuest(StoryProgress::QuestOf(zone, 3), QuestData(true, false));
        if (StoryProgress::ReturnFromClosingRide(data, won))
            result = GetSceneDataFromTable(eAdventure);
    }
    // Stored so that RouteRideDeclined and later activity exits read the outcome.
    data.Set(Save::kLaunchResult, won ? 1 : 0);

    // Only a finished fourth activity records a diagram, numbered by the launch's extra value.
    // Every zone whose picture parts are complete adds its badge; for example, zone 2 earns badge
    // 19 + 2 = 21.
    if (GetSceneId() == eActivity4 && IsRouteFinished(reason)) {
        StoryProgress::RecordFinishedDiagram(data, static_cast<uint32_t>(data.Get(Save::kLaunchExtra)));
        for (int zone = 0; zone < Save::kZones; ++zone)
            if (PicturePartsCompletedInZone(zone))
                effects.m_vBadges.push_back(kFirstDiagramBadge + static_cast<uint32_t>(zone));
    }
}

// Its row keeps the record's answer for every reason except eMenuBack, so this runs only for
// eMenuBack and only in story mode.
void GameSceneManager::RouteRideDeclined(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData& data,
                                         RouteEffects&)
{
    bool const won = data.IsSet(Save::kLaunchResult);
    // A return from the closing ride takes priority and goes back to the adventure.
    if (StoryProgress::ReturnFromClosingRide(data, won)) {
        result = GetSceneDataFromTable(eAdventure);
        return;
    }
    for (int zone = kFirstMiniGameZone; zone <= kLastMiniGameZone; ++zone) {
        // Only the first completed mini-game zone is handled. It unlocks the next zone when the
        // stored result is a win; otherwise the record's answer stands.
        if (StoryProgress::TakeZoneComplete(data, zone)) {
            if (won)
                result = UnlockZone(data, zone + 1);
            return;
        }
    }
}

// Runs only in story mode and for every exit reason.
void GameSceneManager::RouteJournal(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData&, RouteEffects&)
{
    // Opened from the adventure, it returns there.
    result = GetSceneDataFromTable(eAdventure);
}

hvfw::SceneData GameSceneManager::UnlockZone(GameSaveData& data, int zone)
{
    // Leads to the zone's intro when StoryProgress::UnlockZone reports success, and to the main
    // menu otherwise.
    return GetSceneDataFromTable(StoryProgress::UnlockZone(data, zone) ? ZoneIntro(zone) : eMainMenu);
}

// ---------------------------------------------------------------------------------
// Story bookkeeping, on the save game's record

void GameSceneManager::ClearQuestsInZone(int zone)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        // Without a save, this only logs and changes nothing. PickQuest and
        // SetTamsraPositionByQuest below simply do nothing in that case.
        hv::AutomationPrintf("GameSceneManager::ClearQuestsInZone(%d): no save\n", zone);
        return;
    }
    StoryProgress::ClearQuestsInZone(save->GetData(), zone);
}

void GameSceneManager::PickQuest(uint32_t quest)
{
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        StoryProgress::PickQuest(*save, quest);
}

void GameSceneManager::SetTamsraPositionByQuest(uint32_t quest)
{
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        StoryProgress::SetTamsraPositionByQuest(save->GetData(), quest);
}

} // namespace game
