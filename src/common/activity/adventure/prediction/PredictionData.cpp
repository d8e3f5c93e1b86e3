/*
 * Holds the question bank of the five zones and turns a named question into a ready
 * PredictionData: its voice clips, its animation sound, its logging id and its three answers in
 * shuffled order, with pointers to the correct answer and the wrong ones. Copies relink those
 * pointers to their own answers. SetPredictionOKForBadge records a correct answer in the save. It
 * rebuilds the zone tree from the save to find the question's slot and, once every question of the
 * zone is answered, awards that zone's prediction badge.
 */
#include "src/common/activity/adventure/prediction/PredictionData.h"

#include <iterator>

#include <boost/shared_ptr.hpp>

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/SceneManager.h"
#include "framework/app/Title.h"
#include "framework/curriculum/BadgeManager.h"
#include "src/common/activity/adventure/prediction/CurrentAdventureZone.h"
#include "src/common/activity/adventure/prediction/PredictionComposite.h"
#include "src/common/activity/adventure/prediction/PredictionLeaf.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

// A question's position in its zone's list is its slot in the save and in the badge tree.
// GetNumberOfPredictions must keep the same counts as these lists.
char const* const Zone1Predictions[6] = {"MouseHole", "RaspberryPlant", "PeaPlant", "Bowl", "Bucket", "Arrow"};
char const* const Zone2Predictions[11] = {"Creek",        "Tree_Level",   "Leaf",          "Nest",
                                          "Puddle",       "Branches_Level", "Arrow_Level", "Lichen_Level",
                                          "Acorn_Level",  "Ladybug_Level", "Spider_Level"};
char const* const Zone3Predictions[12] = {"Rock",   "Rock2",  "Hole",   "NestInTallGrass", "Woodpecker_TreeHole",
                                          "Creek",  "Stream", "Plant",  "Cocoon",          "Seedling",
                                          "Frog",   "MumBear"};
char const* const Zone4Predictions[6] = {"Z4_DarkCorner", "Z4_Spiderweb", "Z4_Bat", "Z4_Froglet", "Z4_Acorn", "Z4_Snake"};
char const* const Zone5Predictions[6] = {"Z5_Windowsill", "Z5_Spiderweb",   "Z5_Ice",
                                         "Z5_Bucket_Lid", "Z5_LadybugPupa", "Z5_RedBook"};

namespace {

// One question of the bank; the correct answer first. A locale clip, where given,
// replaces the question's first clip or the feedback in the "en-gb" locale.
struct PdBankRow {
    char const* name;
    char const* questions[2];
    char const* answers[3];
    char const* feedback;
    char const* sfx;
    int32_t loggingId;
    char const* gbFirstQuestion;
    char const* gbFeedback;
};

PdBankRow const kPdZone1Bank[] = {
    {"MouseHole", {"KVNAVS0029", "KVNAVS0030"}, {"Mouse", "Flower", "Butterfly"}, "KVNAVS0035", "", 8, nullptr, nullptr},
    {"RaspberryPlant", {"KVNAVS0029", "KVNAVS0041"}, {"Raspberries", "Onion", "Corn"}, "KVNAVS0045", "", 14, nullptr, nullptr},
    {"PeaPlant", {"KVNAVS0029", "KVNAVS0036"}, {"Peas", "Potatoes", "Garlic"}, "KVNAVS0040", "", 13, nullptr, nullptr},
    {"Bowl", {"KVNAVS0051", nullptr}, {"Ice", "Rocks", "WaterStaySame"}, "KVNAVS0055", "SFX_FreezeWater", 19, nullptr, nullptr},
    {"Bucket", {"KVNAVS0046", nullptr}, {"LessWater", "MoreWater", "SameWater"}, "KVNAVS0050", "SFX_BucketSlosh", 17, nullptr, nullptr},
    {"Arrow", {"KVNAVS0056", nullptr}, {"Flint", "Wood", "Leaves"}, "KVNAVS0058", "", 92, nullptr, nullptr},
};

PdBankRow const kPdZone2Bank[] = {
    {"Creek", {"KVNAVS0029", "KVNA0199"}, {"Salmon", "Rabbit", "Butterfly"}, "KVNA0202", "SFX_FishSplash", 2, nullptr, nullptr},
    {"Tree_Level", {"KVNAVS0029", "KVNA0203"}, {"Lichen", "Bird", "Frog"}, "KVNA0207", "", 3, nullptr, nullptr},
    {"Leaf", {"KVNAVS0029", "KVNA0208"}, {"Caterpillar", "Carrot", "Potato"}, "KVNA0212", "", 6, nullptr, nullptr},
    {"Nest", {"KVNAVS0029", "KVNA0213"}, {"BabyBird", "Fish", "Flower"}, "KVNA0216", "SFX_BabyBirdChirp", 9, nullptr, nullptr},
    {"Puddle", {"KVNAVS0029", "KVNA0217"}, {"Worm", "Fish", "Flower"}, "KVNA0219", "SFX_WormWriggles", 12, nullptr, nullptr},
    {"Branches_Level", {"KVNA0220", nullptr}, {"Branches", "L2_Rocks", "Water"}, "KVNA0223", "", 21, nullptr, nullptr},
    {"Arrow_Level", {"KVNA0224", nullptr}, {"Branches", "Rock", "BladeOfGrass"}, "KVNA0223", "SFX_ArrowHit", 22, nullptr, nullptr},
    {"Lichen_Level", {"KVNA0227", nullptr}, {"OnATree", "OnAFrog", "OnASalmon"}, "KVNA0231", "", 25, nullptr, nullptr},
    {"Acorn_Level", {"KVNA0232", nullptr}, {"Seedling", "Acorn", "YoungOak"}, "KVNA0236", "", 29, nullptr, nullptr},
    {"Ladybug_Level", {"KVNA0237", nullptr}, {"Larva", "Pupa", "Ladybug"}, "KVNA0241", "SFX_LadybugFlies", 32, nullptr, nullptr},
    {"Spider_Level", {"KVNA0242", nullptr}, {"Spider", "Caterpillar", "Moth"}, "KVNA0245", "", 93, nullptr, nullptr},
};

PdBankRow const kPdZone3Bank[] = {
    {"Rock", {"KVNAVS0029", "KVNA0307"}, {"Snake", "Rabbit", "Flower"}, "KVNA0309", "SFX_SlitheringSnake", 1, nullptr, nullptr},
    {"Rock2", {"KVNAVS0029", "KVNA0203"}, {"Lichen", "Fern", "Flower"}, "KVNA0341", "", 4, nullptr, nullptr},
    {"Hole", {"KVNAVS0029", "KVNA0337"}, {"Rabbit", "Bird", "Pig"}, "KVNA0339", "", 5, nullptr, nullptr},
    {"NestInTallGrass", {"KVNAVS0029", "KVNA0213"}, {"Duckling", "Rabbit", "Fish"}, "KVNA0336", "SFX_DucklingPeeps", 10, nullptr, nullptr},
    {"Woodpecker_TreeHole", {"KVNAVS0029", "KVNA0331"}, {"Woodpecker", "Flower", "Badger"}, "KVNA0334", "SFX_WoodPecking", 11, nullptr, nullptr},
    {"Creek", {"KVNAVS0029", "KVNA0199"}, {"Salmon", "Rabbit", "Butterfly"}, "KVNA0202", "SFX_FishSplash", 2, nullptr, nullptr},
    {"Stream", {"KVNA0326", nullptr}, {"Stream_Overflowing", "Stream_Empty", "Stream_Ice"}, "KVNA0330", "SFX_StreamSplash", 20, nullptr, nullptr},
    {"Plant", {"KVNA0321", nullptr}, {"Forest_Sunny", "Forest_Dark", "River"}, "KVNA0325", "", 24, nullptr, nullptr},
    {"Cocoon", {"KVNA0318", nullptr}, {"Butterfly", "Cocoon", "Caterpillar"}, "KVNA0320", "", 27, nullptr, nullptr},
    {"Seedling", {"KVNA0313", nullptr}, {"Young_Oak", "Acorn", "Old_Oak"}, "KVNA0317", "SFX_SeedlingRustle", 30, nullptr, nullptr},
    {"Frog", {"KVNA0237", nullptr}, {"Tadpole", "Froglet", "Frog"}, "KVNA0312", "", 31, nullptr, nullptr},
    {"MumBear", {"KVNA0342", nullptr}, {"Salmon", "Wood", "Rock"}, "KVNA0344", "", 94, nullptr, nullptr},
};

PdBankRow const kPdZone4Bank[] = {
    {"Z4_Rock", {"KVNAVS0029", "KVNA0307"}, {"Snake", "Rabbit", "Flower"}, "KVNA0309", "SFX_SlitheringSnake", 1, nullptr, nullptr},
    {"Z4_DarkCorner", {"KVNAVS0029", "KVNA0414"}, {"Bat", "Badger", "Frog"}, "KVNA0416", "SFX_BatFlaps", 15, nullptr, nullptr},
    {"Z4_Spiderweb", {"KVNAVS0029", "KVNA0417"}, {"Spider", "Bird", "Lichen"}, "KVNA0245", "", 16, nullptr, nullptr},
    {"Z4_Bat", {"KVNA0418", nullptr}, {"InACave", "InAStream", "InANest"}, "KVNA0422", "SFX_BatFlaps", 26, nullptr, nullptr},
    {"Z4_Froglet", {"KVNA0423", nullptr}, {"Frog", "Tadpole", "Froglet"}, "KVNA0424", "SFX_FrogletSwim", 95, nullptr, nullptr},
    {"Z4_Acorn", {"KVNA0232", nullptr}, {"Seedling", "Acorn", "YoungOak"}, "KVNA0236", "SFX_AcornWobble", 29, nullptr, nullptr},
    {"Z4_Snake", {"KVNA0426", nullptr}, {"Snake", "Salmon", "Spider"}, "KVNA0427", "", 96, nullptr, nullptr},
};

PdBankRow const kPdZone5Bank[] = {
    {"Z5_Windowsill", {"KVNAVS0029", "KVNA0489"}, {"Ladybug", "Woodpecker", "Fish"}, "KVNA0490", "SFX_LadybugFlies", 7, nullptr, "KVNA0491"},
    {"Z5_Spiderweb", {"KVNAVS0029", "KVNA0417"}, {"Spider", "Bird", "Lichen"}, "KVNA0245", "", 16, nullptr, nullptr},
    {"Z5_Ice", {"KVNA0492", nullptr}, {"Bucket_Water", "Bucket_Ice", "Bucket_Flower"}, "KVNA0496", "SFX_IceMelts", 18, nullptr, nullptr},
    {"Z5_Bucket_Lid", {"KVNA0497", nullptr}, {"Bucket_Same_Waterline", "Bucket_High_Waterline", "Bucket_Low_Waterline"}, "KVNA0498", "SFX_BucketLid", 23, nullptr, nullptr},
    {"Z5_LadybugPupa", {"KVNA0499", nullptr}, {"Larva", "Spider", "Caterpiller"}, "KVNA0241", "", 28, "KVNA0500", nullptr},
    {"Z5_RedBook", {"KVNA0501", nullptr}, {"Wood", "Leaves", "Rock"}, "KVNA0502", "", 97, nullptr, nullptr},
};

// One zone's rows and the asset name copied into each question loaded from that zone.
struct PdZoneBank {
    PdBankRow const* rows;
    size_t count;
    char const* asset;
};

// Indexed by zero-based zone, in the same order as GetPredictionList.
PdZoneBank const kPdBank[PredictionData::kZones] = {
    {kPdZone1Bank, std::size(kPdZone1Bank), "PredictionsZone1"},
    {kPdZone2Bank, std::size(kPdZone2Bank), "PredictionsZone2"},
    {kPdZone3Bank, std::size(kPdZone3Bank), "PredictionsZone3"},
    {kPdZone4Bank, std::size(kPdZone4Bank), "PredictionsZone4"},
    {kPdZone5Bank, std::size(kPdZone5Bank), "PredictionsZone5"},
};

bool PdIsBritish()
{
    // The comparison is exact, so every other locale keeps the default clips.
    return hvfw::Title::GetLocale() == "en-gb";
}

} // namespace

// Zero-based zone; nullptr outside the listed zones.
char const* const* GetPredictionList(int zone)
{
    switch (zone) {
    case 0: return Zone1Predictions;
    case 1: return Zone2Predictions;
    case 2: return Zone3Predictions;
    case 3: return Zone4Predictions;
    case 4: return Zone5Predictions;
    default: return nullptr;
    }
}

int GetNumberOfPredictions(int zone)
{
    // Must match the sizes of the lists above; 0 for a zone outside them.
    static int const counts[PredictionData::kZones] = {6, 11, 12, 6, 6};
    return zone >= 0 && zone < static_cast<int>(PredictionData::kZones) ? counts[zone] : 0;
}

// A default PredictionData has a logging id of -1 and no correct answer, so IsAskable reports it
// as not askable.
PredictionData::PredictionData()
    : m_pCorrectAnswer(nullptr), m_loggingId(-1), m_bAnsweredCorrectly(false)
{
}

PredictionData::PredictionData(std::string const& name)
    : PredictionData()
{
    // Outside an adventure scene the zone stays -1, and FromBank then fills in only the name.
    int zone = -1;
    uint32_t current = 0;
    if (CurrentAdventureZone(current))
        zone = static_cast<int>(current);
    *this = FromBank(name, zone);
}

// Delegating first leaves the pointers null before the assignment relinks them.
PredictionData::PredictionData(PredictionData const& other)
    : PredictionData()
{
    *this = other;
}

PredictionData::~PredictionData() = default;

PredictionData& PredictionData::operator=(PredictionData const& other)
{
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_questionVOs = other.m_questionVOs;
    m_answers = other.m_answers;
    m_feedbackVOs = other.m_feedbackVOs;
    m_assetName = other.m_assetName;
    m_loggingId = other.m_loggingId;
    m_bAnsweredCorrectly = other.m_bAnsweredCorrectly;
    m_animationSFX = other.m_animationSFX;
    // The other object's pointers point into its own answers, so they are not copied. Relink finds
    // the matching answer in this copy by value.
    Relink(other.m_pCorrectAnswer);
    return *this;
}

// Example: with answers "Rocks", "Ice", "WaterStaySame" and correct pointing at another object's
// "Ice", this object's second answer becomes correct and the other two become wrong. The first
// equal string wins if answers repeat, and a null correct leaves all three wrong.
void PredictionData::Relink(std::string const* correct)
{
    m_wrongAnswers.clear();
    m_pCorrectAnswer = nullptr;
    for (std::string& answer : m_answers) {
        if (correct != nullptr && m_pCorrectAnswer == nullptr && answer == *correct)
            m_pCorrectAnswer = &answer;
        else
            m_wrongAnswers.push_back(&answer);
    }
}

PredictionData PredictionData::FromBank(std::string const& name, int zone)
{
    PredictionData data;
    data.m_name = name;
    // An unknown zone or name yields data holding only the name, with no answers, so IsAskable is
    // false.
    if (zone < 0 || zone >= static_cast<int>(kZones))
        return data;
    PdZoneBank const& bank = kPdBank[zone];
    PdBankRow const* row = nullptr;
    for (size_t i = 0; i < bank.count && row == nullptr; ++i) {
        if (name == bank.rows[i].name)
            row = &bank.rows[i];
    }
    if (row == nullptr)
        return data;

    data.m_assetName = bank.asset;
    // The locale is checked only for rows that carry a locale clip. For example, Z5_Windowsill in
    // "en-gb" gets feedback "KVNA0491" while keeping its usual questions.
    bool const british = (row->gbFirstQuestion != nullptr || row->gbFeedback != nullptr) && PdIsBritish();
    for (size_t i = 0; i < 2; ++i) {
        // Rows with a null second question, such as "Bowl", get a single question clip.
        if (row->questions[i] == nullptr)
            continue;
        data.m_questionVOs.push_back(i == 0 && british && row->gbFirstQuestion != nullptr ? row->gbFirstQuestion
                                                                                          : row->questions[i]);
    }
    data.m_feedbackVOs.push_back(british && row->gbFeedback != nullptr ? row->gbFeedback : row->feedback);
    data.m_animationSFX = row->sfx;
    data.m_loggingId = row->loggingId;

    // The display order: the bank's indexes through a shuffled list.
    hv::RandomExhaustiveList<unsigned int> order;
    // Example: if GetNext yields 2, 0, 1, the answers are stored as the row's third, first and
    // second, and correctAt is 1 because bank index 0 is always the correct answer.
    for (unsigned int i = 0; i < 3; ++i)
        order.Add(i);
    order.Shuffle();
    unsigned int correctAt = 0;
    for (unsigned int k = 0; k < 3; ++k) {
        unsigned int const index = order.GetNext();
        if (index == 0)
            correctAt = k;
        data.m_answers.push_back(row->answers[index]);
    }
    // The pointers are taken only after all three answers are in place, so no later push_back can
    // move a string that is already pointed at.
    data.m_pCorrectAnswer = nullptr;
    data.m_wrongAnswers.clear();
    for (unsigned int k = 0; k < 3; ++k) {
        if (k == correctAt)
            data.m_pCorrectAnswer = &data.m_answers[k];
        else
            data.m_wrongAnswers.push_back(&data.m_answers[k]);
    }
    return data;
}

bool PredictionData::IsAskable() const
{
    // Askable only with at least three answers and a correct one.
    return m_answers.size() >= 3 && m_pCorrectAnswer != nullptr;
}

} // namespace game

namespace game {

void PredictionData::SetPredictionOKForBadge(unsigned int zone, std::string const& name)
{
    // The zone is zero-based and unsigned, so this one test rejects every value past the last
    // zone.
    if (zone >= kZones) {
        hv::AutomationPrintf("Prediction: zone %u has no questions; %s is not recorded\n", zone, name.c_str());
        return;
    }
    GameSaveGame* game = GameSaveGame::s_pSaveGame;
    if (game == nullptr)
        return;
    GameSaveData& save = game->GetData();

    // The tree is built afresh from the save at each answer, so a reset save or another
    // player's answers never linger in it.
    composite::Composite predictionTree;
    for (int z = 0; z < static_cast<int>(kZones); ++z) {
        boost::shared_ptr<PredictionComposite> node(new PredictionComposite());
        char const* const* list = GetPredictionList(z);
        for (int j = 0; j < GetNumberOfPredictions(z); ++j) {
            // Each answer has its own save bit. Zone 2, question 4, for example, is bit 2 *
            // kPredictionsPerZone + 4.
            bool const played = save.IsSet(GameSaveData::kPredictionCorrect,
                                           static_cast<uint32_t>(z) * GameSaveData::kPredictionsPerZone + j);
            node->add(composite::pComponent(new PredictionLeaf(list[j], played, z)));
        }
        predictionTree.add(node);
    }

    // Children were added in zone order, so the zone-th child is this zone's node.
    PredictionComposite* zoneNode = dynamic_cast<PredictionComposite*>(predictionTree.getChild(int(zone)).get());
    PredictionLeaf key(name, false, static_cast<int>(zone));
    // A name missing from the zone's list gives -1, and nothing is saved for it.
    int const slot = zoneNode != nullptr ? zoneNode->GetLeafIndex(&key) : -1;
    if (slot < 0) {
        hv::AutomationPrintf("Prediction: %s is not a listed question of zone %u; no badge slot is marked\n",
                             name.c_str(), zone + 1);
        return;
    }
    // getChild counts every child while GetLeafIndex counts only leaves. The two agree here
    // because every child of the zone node is a leaf.
    PredictionLeaf* leaf = dynamic_cast<PredictionLeaf*>(zoneNode->getChild(slot).get());
    // The answer is saved before the badge checks, so it is kept even when no badge follows.
    save.Set(GameSaveData::kPredictionCorrect, zone * GameSaveData::kPredictionsPerZone + static_cast<uint32_t>(slot), 1);
    // The leaf is marked before HasPlayedOnce runs, so this answer counts toward completing the
    // zone.
    if (leaf != nullptr)
        leaf->SetPlayed(true);

    bool const allAwarded = hv::Settings::s_pSettings != nullptr &&
                            hv::Settings::s_pSettings->GetBoolValue("Award All Badges");
    GameBadge::eGameBadge const badge = static_cast<GameBadge::eGameBadge>(GameBadge::eBadgePredictions + zone);
    hvfw::BadgeManager* badges = hvfw::BadgeManager::sm_pInstance;
    bool earned = false;
    // The badge is read only when it is inside the manager's badge array; otherwise it counts as
    // not earned.
    if (badges != nullptr && badges->GetBadges() != nullptr && badge < badges->GetBadgeCount())
        earned = badges->GetBadges()[badge].m_uEarned != 0;
    // No award when the "Award All Badges" setting is on, when the badge is already earned, or
    // while any question of the zone is still unanswered.
    if (allAwarded || earned || !zoneNode->HasPlayedOnce())
        return;
    if (GameSceneManager* scenes = Current::Scenes())
        scenes->AwardBadge(badge);
}

} // namespace game
