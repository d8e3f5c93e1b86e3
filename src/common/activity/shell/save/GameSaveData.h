#ifndef GAME_SHELL_GAMESAVEDATA_H
#define GAME_SHELL_GAMESAVEDATA_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "engine/core/HashString.h"
#include "framework/curriculum/SaveField.h"
#include "framework/curriculum/SaveGameData.h"
#include "src/common/activity/shell/save/QuestData.h"

namespace game {

// The player's whole progress: the 1,888-byte little-endian image of "/SaveGame.bin".
// The framework's part (its fields are FrameworkData::kFields) comes first; the game's
// part follows, laid out by the table below. Game code reads and writes fields in place:
//   save.Set(GameSaveData::kCurrentZone, 2);
//   if (save.IsSet(GameSaveData::kZoneUnlocked, z)) ...
// An index past a field reads 0 and writes nothing, with a diagnostic.
class GameSaveData {
public:
    typedef hvfw::SaveGameData<8, 35, 45, 1> FrameworkData;
    typedef hvfw::SaveField SaveField;

    static constexpr uint32_t kSize = 1888;
    static constexpr uint32_t kIdent = 0x00524150;

    static constexpr uint16_t kZones = 5;
    static constexpr uint16_t kA4Objects = 36;     // diagram objects 0 to 35; 36: none
    static constexpr uint16_t kFacts = 40;
    static constexpr uint16_t kFactRecordSize = 16;
    static constexpr uint16_t kDiagrams = 44;
    static constexpr uint16_t kQuests = 20;
    static constexpr uint16_t kRandomLists = 8;    // 0-5 the heroine's lines, 6 the regalia, 7 the A3 levels
    static constexpr uint16_t kBarrels = 10;
    static constexpr uint16_t kPredictionsPerZone = 12;
    static constexpr uint16_t kAchievements = 8;
    static constexpr uint16_t kTapestryScenes = 6;  // scene ids 39 to 44
    static constexpr uint16_t kMiniGames = 4;       // riding, archery, path building, labelled diagrams
    static constexpr uint32_t kRuneStonesPerZone = 20;

    // Riding runner (A1).
    static constexpr SaveField kA1ShowHowToPlay = SaveField::Of<uint8_t>("A1ShowHowToPlay", 316).Flag().Init(1);
    // Milliseconds, lower is better; kept in activity mode.
    static constexpr SaveField kA1BestTime = SaveField::Of<uint32_t>("A1BestTime", 320).Init(1000000);
    static constexpr SaveField kA1BestScore = SaveField::Of<uint32_t>("A1BestScore", 324);
    // Archery (A2).
    static constexpr SaveField kA2ShowHowToPlay = SaveField::Of<uint8_t>("A2ShowHowToPlay", 328).Flag().Init(1);
    static constexpr SaveField kA2BestScore = SaveField::Of<uint32_t>("A2BestScore", 332);
    // Largest values the archery scene's two round counters reached.
    static constexpr SaveField kA2MostHits = SaveField::Of<uint32_t>("A2MostHits", 336);
    static constexpr SaveField kA2MostBullseyes = SaveField::Of<uint32_t>("A2MostBullseyes", 340);
    // Path building (A3).
    static constexpr SaveField kA3ShowHowToPlay = SaveField::Of<uint8_t>("A3ShowHowToPlay", 344).Flag().Init(1);
    // Seconds, lower is better.
    static constexpr SaveField kA3BestTime = SaveField::Of<uint32_t>("A3BestTime", 348).Init(1000000);
    static constexpr SaveField kA3BestScore = SaveField::Of<uint32_t>("A3BestScore", 352);
    // n > 0: story level n next (three exist); -1: the bonus map; 0: the normal order.
    static constexpr SaveField kA3LevelRequest = SaveField::Of<int32_t>("A3LevelRequest", 356).Range(-1, 3, 0);
    // Labelled diagrams (A4).
    static constexpr SaveField kA4ShowHowToPlay = SaveField::Of<uint8_t>("A4ShowHowToPlay", 360).Flag().Init(1);
    static constexpr SaveField kA4ListSeed = SaveField::Of<uint32_t>("A4ListSeed", 364);
    // The object list checks the position when it is restored.
    static constexpr SaveField kA4ListPosition = SaveField::Of<uint32_t>("A4ListPosition", 368);
    static constexpr SaveField kA4RequestedObject =
        SaveField::Of<uint32_t>("A4RequestedObject", 372).Range(0, kA4Objects, kA4Objects).Init(kA4Objects);
    // Per object.
    static constexpr SaveField kA4Requested = SaveField::Of<uint8_t>("A4Requested", 376, kA4Objects).Flag();
    static constexpr SaveField kA4Completed = SaveField::Of<uint8_t>("A4Completed", 412, kA4Objects).Flag();
    // The journal shows these.
    static constexpr SaveField kA4CompletedInActivity =
        SaveField::Of<uint8_t>("A4CompletedInActivity", 448, kA4Objects).Flag();
    // Since the last level change, without and with a wrong drop; both cleared by a level change.
    static constexpr SaveField kA4CompletedClean = SaveField::Of<uint8_t>("A4CompletedClean", 484, kA4Objects).Flag();
    static constexpr SaveField kA4CompletedWithMiss =
        SaveField::Of<uint8_t>("A4CompletedWithMiss", 520, kA4Objects).Flag();
    static constexpr SaveField kA4CompletedAtLevel2 =
        SaveField::Of<uint8_t>("A4CompletedAtLevel2", 556, kA4Objects).Flag();

    // Journal and menus.
    static constexpr SaveField kJournalTutorialDone = SaveField::Of<uint8_t>("JournalTutorialDone", 592).Flag();
    static constexpr SaveField kBadgeMenuIntroPlayed = SaveField::Of<uint8_t>("BadgeMenuIntroPlayed", 593).Flag();
    // Set by scene routing, cleared when a quest starts.
    static constexpr SaveField kJournalSparklePending = SaveField::Of<uint8_t>("JournalSparklePending", 594).Flag();

    // The adventure, per zone. The area index is checked against the zone's level when it loads.
    static constexpr SaveField kZoneAreaIndex = SaveField::Of<uint32_t>("ZoneAreaIndex", 596, kZones);
    // The heroine's position (16.16); all three 0: place her at the spawn point "Tamsra_0".
    static constexpr SaveField kHeroineX = SaveField::Of<int32_t>("HeroineX", 616, kZones, 12);
    static constexpr SaveField kHeroineY = SaveField::Of<int32_t>("HeroineY", 620, kZones, 12);
    static constexpr SaveField kHeroineZ = SaveField::Of<int32_t>("HeroineZ", 624, kZones, 12);
    static constexpr SaveField kCurrentZone = SaveField::Of<uint32_t>("CurrentZone", 676).Range(0, kZones - 1, 0);
    // One bit per rune stone found.
    static constexpr SaveField kRuneStones =
        SaveField::Of<uint32_t>("RuneStones", 680, kZones).Mask((1u << kRuneStonesPerZone) - 1);
    static constexpr SaveField kStoryNotBegun = SaveField::Of<uint8_t>("StoryNotBegun", 700).Flag().Init(1);
    static constexpr SaveField kJournalUnlocked = SaveField::Of<uint8_t>("JournalUnlocked", 701).Flag();
    static constexpr SaveField kBowUnlocked = SaveField::Of<uint8_t>("BowUnlocked", 702).Flag();
    static constexpr SaveField kZoneUnlocked = SaveField::Of<uint8_t>("ZoneUnlocked", 703, kZones).Flag().Init(1, 0);
    // One bit per shooting target hit; the bits of targets a zone lacks start set, so
    // 0xFF means all hit.
    static constexpr SaveField kTargetsHit = SaveField::Of<uint8_t>("TargetsHit", 708, kZones).Init(0xFE, 0xE0);

    // Extras.
    static constexpr SaveField kGoMomGo = SaveField::Of<uint8_t>("GoMomGo", 713).Flag().KeptByPartialReset();
    // 15 arrows a round in activity mode.
    static constexpr SaveField kExtraArrows = SaveField::Of<uint8_t>("ExtraArrows", 714).Flag();
    // The main menu's background sequence.
    static constexpr SaveField kMenuSkin = SaveField::Of<uint32_t>("MenuSkin", 716)
                                               .OneOf(hv::HashString("Idle"), hv::HashString("WhispModSkin"))
                                               .Init(hv::HashString("Idle"));
    static constexpr SaveField kLogSkin = SaveField::Of<uint8_t>("LogSkin", 720).Flag();
    // Unlocks the path-building bonus map.
    static constexpr SaveField kTripletMap = SaveField::Of<uint8_t>("TripletMap", 721).Flag();

    // Journal facts: one 16-byte record each, read as five interleaved fields.
    static constexpr SaveField kFactNotFound =
        SaveField::Of<uint8_t>("FactNotFound", 724, kFacts, kFactRecordSize).Flag().Init(1);
    static constexpr SaveField kFactReserved = SaveField::Of<uint8_t>("FactReserved", 725, kFacts, kFactRecordSize).Zero();
    // Set each time the fact's clips have all been heard and a new order starts.
    static constexpr SaveField kFactAllHeard = SaveField::Of<uint8_t>("FactAllHeard", 726, kFacts, kFactRecordSize).Flag();
    // Only compared with clip indices, never used as one; -1: none yet.
    static constexpr SaveField kFactLastClip =
        SaveField::Of<int32_t>("FactLastClip", 728, kFacts, kFactRecordSize).Init(-1);
    // The fact's clip list checks the position when it is restored.
    static constexpr SaveField kFactPosition = SaveField::Of<uint32_t>("FactPosition", 732, kFacts, kFactRecordSize);
    static constexpr SaveField kFactSeed = SaveField::Of<uint32_t>("FactSeed", 736, kFacts, kFactRecordSize).InitSeed();
    // Diagrams completed in the story.
    static constexpr SaveField kDiagramDone =
        SaveField::Of<uint8_t>("DiagramDone", 1364, kDiagrams).Flag().KeptByPartialReset();

    // Quests: condition bits, then progress ({in progress, complete}, see QuestData).
    static constexpr SaveField kQuestConditions = SaveField::Of<uint64_t>("QuestConditions", 1408, kQuests);
    static constexpr SaveField kQuestInProgress =
        SaveField::Of<uint8_t>("QuestInProgress", 1568, kQuests, 2).Flag().KeptByPartialReset();
    static constexpr SaveField kQuestComplete =
        SaveField::Of<uint8_t>("QuestComplete", 1569, kQuests, 2).Flag().KeptByPartialReset();
    // Shuffled lists {position, seed}; each list checks its position when it is restored.
    static constexpr SaveField kListPosition = SaveField::Of<uint32_t>("ListPosition", 1608, kRandomLists, 8);
    static constexpr SaveField kListSeed = SaveField::Of<uint32_t>("ListSeed", 1612, kRandomLists, 8).InitSeed();
    // Zone 1's guards quest: barrel k broken, by the barrel's level index. The guards
    // quest and the barrels both use these bytes (breaking a barrel deals with a guard).
    static constexpr SaveField kGuardsBarrelBroken = SaveField::Of<uint8_t>("GuardsBarrelBroken", 1672, kBarrels).Flag();
    // Index kPredictionsPerZone * zone + question.
    static constexpr SaveField kPredictionCorrect =
        SaveField::Of<uint8_t>("PredictionCorrect", 1682, kZones * kPredictionsPerZone).Flag();
    // Above 14 earns an achievement.
    static constexpr SaveField kHintPresses = SaveField::Of<uint32_t>("HintPresses", 1744);
    // Above 9 earns an achievement.
    static constexpr SaveField kJournalOpenings = SaveField::Of<uint32_t>("JournalOpenings", 1748);
    static constexpr SaveField kZoneVisitedAfterStory =
        SaveField::Of<uint8_t>("ZoneVisitedAfterStory", 1752, kZones).Flag();
    static constexpr SaveField kAchievementReported =
        SaveField::Of<uint8_t>("AchievementReported", 1757, kAchievements).Flag();
    // Since the last visit of the main menu.
    static constexpr SaveField kNewJournalContent = SaveField::Of<uint8_t>("NewJournalContent", 1765).Flag();

    // The mini-game the adventure launched, replayed to the quest when it restarts.
    static constexpr SaveField kLaunchHash = SaveField::Of<uint32_t>("LaunchHash", 1768);
    static constexpr SaveField kLaunchGame = SaveField::Of<uint32_t>("LaunchGame", 1772).Range(0, kMiniGames - 1, 0);
    static constexpr SaveField kLaunchObject =
        SaveField::Of<uint32_t>("LaunchObject", 1776).Range(0, kA4Objects, kA4Objects);
    // Scene routing reads a diagram index here and checks it.
    static constexpr SaveField kLaunchExtra = SaveField::Of<uint32_t>("LaunchExtra", 1780);
    static constexpr SaveField kLaunchResult = SaveField::Of<uint8_t>("LaunchResult", 1784).Flag();

    // Per zone: the last two sensor boxes the heroine passed (16.16).
    static constexpr SaveField kSensorLastX = SaveField::Of<int32_t>("SensorLastX", 1788, kZones, 8).KeptByPartialReset();
    static constexpr SaveField kSensorLastY = SaveField::Of<int32_t>("SensorLastY", 1792, kZones, 8).KeptByPartialReset();
    static constexpr SaveField kSensorPrevX = SaveField::Of<int32_t>("SensorPrevX", 1828, kZones, 8).KeptByPartialReset();
    static constexpr SaveField kSensorPrevY = SaveField::Of<int32_t>("SensorPrevY", 1832, kZones, 8).KeptByPartialReset();
    // Index scene id - 39.
    static constexpr SaveField kTapestrySeen = SaveField::Of<uint8_t>("TapestrySeen", 1868, kTapestryScenes).Flag();
    static constexpr SaveField kPlaceAtSpawn = SaveField::Of<uint8_t>("PlaceAtSpawn", 1874, kZones).Flag();
    // The second zone's closing ride.
    static constexpr SaveField kClosingRideLaunched = SaveField::Of<uint8_t>("ClosingRideLaunched", 1879).Flag();
    // Read and cleared by scene routing.
    static constexpr SaveField kZoneComplete = SaveField::Of<uint8_t>("ZoneComplete", 1880, kZones).Flag();

    // The game's part, in offset order. Bytes that no field names are padding: 0 in a
    // new game, kept by a partial reset, never read.
    static constexpr SaveField kFields[] = {
        kA1ShowHowToPlay, kA1BestTime, kA1BestScore, kA2ShowHowToPlay, kA2BestScore, kA2MostHits,
        kA2MostBullseyes, kA3ShowHowToPlay, kA3BestTime, kA3BestScore, kA3LevelRequest, kA4ShowHowToPlay,
        kA4ListSeed, kA4ListPosition, kA4RequestedObject, kA4Requested, kA4Completed, kA4CompletedInActivity,
        kA4CompletedClean, kA4CompletedWithMiss, kA4CompletedAtLevel2, kJournalTutorialDone,
        kBadgeMenuIntroPlayed, kJournalSparklePending, kZoneAreaIndex, kHeroineX, kHeroineY, kHeroineZ,
        kCurrentZone, kRuneStones, kStoryNotBegun, kJournalUnlocked, kBowUnlocked, kZoneUnlocked, kTargetsHit,
        kGoMomGo, kExtraArrows, kMenuSkin, kLogSkin, kTripletMap, kFactNotFound, kFactReserved, kFactAllHeard,
        kFactLastClip, kFactPosition, kFactSeed, kDiagramDone, kQuestConditions, kQuestInProgress,
        kQuestComplete, kListPosition, kListSeed, kGuardsBarrelBroken, kPredictionCorrect, kHintPresses,
        kJournalOpenings, kZoneVisitedAfterStory, kAchievementReported, kNewJournalContent, kLaunchHash,
        kLaunchGame, kLaunchObject, kLaunchExtra, kLaunchResult, kSensorLastX, kSensorLastY, kSensorPrevX,
        kSensorPrevY, kTapestrySeen, kPlaceAtSpawn, kClosingRideLaunched, kZoneComplete,
    };
    static constexpr size_t kFieldCount = std::size(kFields);

    // Any field of either part.
    int64_t Get(SaveField const& field, uint32_t index = 0) const
    {
        return field.End() <= kSize ? field.Read(Bytes(), index) : 0;
    }
    bool IsSet(SaveField const& field, uint32_t index = 0) const { return Get(field, index) != 0; }
    void Set(SaveField const& field, uint32_t index, int64_t value)
    {
        if (field.End() <= kSize)
            field.Write(Bytes(), index, value);
    }
    void Set(SaveField const& field, int64_t value) { Set(field, 0, value); }

    QuestData GetQuest(uint32_t quest) const;
    void SetQuest(uint32_t quest, QuestData const& data);

    uint8_t const* Bytes() const { return reinterpret_cast<uint8_t const*>(this); }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }

    // The record whose first member framework is.
    static GameSaveData* Of(FrameworkData* framework) { return reinterpret_cast<GameSaveData*>(framework); }

    FrameworkData framework;
    uint8_t game[kSize - FrameworkData::kSize];
};

static_assert(std::is_standard_layout<GameSaveData>::value && std::is_trivially_copyable<GameSaveData>::value,
              "the record is its byte image");
static_assert(sizeof(GameSaveData) == GameSaveData::kSize && offsetof(GameSaveData, game) == GameSaveData::FrameworkData::kSize,
              "the game's part follows the framework's directly");
static_assert(hvfw::SaveField::IsSoundLayout(GameSaveData::kFields, GameSaveData::kFieldCount,
                                             GameSaveData::FrameworkData::kSize, GameSaveData::kSize),
              "game save fields overlap, are out of order or leave the record");

} // namespace game

#endif
