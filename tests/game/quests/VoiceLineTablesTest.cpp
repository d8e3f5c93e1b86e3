// Every quest's voice-line table holds the clips listed for it, in their order, and nothing more: a
// clip typed wrong, two entries swapped, a line dropped or one added shows here, before any script plays it.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate2KeyQuest.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/Level4Quest.h"
#include "src/common/activity/adventure/quests/Level5Quest.h"
#include "src/common/activity/adventure/quests/MumsPrideQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/quests/WispHuntQuest.h"

namespace {

using namespace game;

// Line pairs one member of a voice-line table with the clip text that member must hold. Table is
// part of the type, so a list built for one table cannot name a member of another: the
// pointer-to-member types would differ and the list's initializer would not compile.
template <class Table>
struct Line {
    // Pointer to a std::string member of Table. A member of any other type cannot be named here,
    // so a table entry that is not a string breaks the build instead of the test run.
    std::string Table::*member;
    // Expected clip text. EXPECT_EQ compares it with the member's std::string by content,
    // character by character, so a changed letter, digit or suffix shows as a mismatch.
    char const* clip;
};

// The lines given are the whole table, in its order: each member holds its clip and lies after the one
// before it, and the table has room for no other member.
template <class Table>
void ExpectTable(char const* name, std::vector<Line<Table>> const& lines)
{
    // Default-constructed, so each member is checked at the value it gets from the table's own
    // initializers before any quest code writes to it. A const object needs those initial values
    // from a constructor or member initializers; a table that leaves any member without one would
    // not compile here.
    Table const table;
    // The size check stops the table from holding anything beyond the listed strings. For
    // Level5QuestVOs with three lines, sizeof must equal 3 * sizeof(std::string). An extra member
    // of any nonzero size, a base class with data, or a virtual function adding a hidden pointer
    // makes the sizes differ. An empty list can never pass, because every complete type is at
    // least one byte.
    EXPECT_EQ(sizeof(Table), lines.size() * sizeof(std::string)) << name << " holds other members";
    // Address of the previous entry's member. It stays null until the first entry is read, so the
    // order check starts from the second entry.
    std::string const* previous = nullptr;
    // Entries are read in vector order. In the multi-column lists below, that means left to right,
    // then row by row.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The member pointer is applied to the table object, giving a reference to that member's
        // string. Its address is used below for the order check.
        std::string const& clip = table.*(lines[i].member);
        // EXPECT rather than ASSERT, so the loop keeps going after a mismatch and reports every
        // wrong clip in one run. The message gives the table name and the zero-based entry index.
        EXPECT_EQ(clip, lines[i].clip) << name << " entry " << i;
        // The first entry has no predecessor, so no order is checked for it.
        if (previous != nullptr) {
            // std::less gives a strict total order on pointers even where built-in < does not have
            // to. Members with the same access sit at rising addresses in declaration order, so a
            // strictly rising sequence means the list follows the declarations. Naming the same
            // member twice gives equal addresses and fails here. With the size check, N rising
            // members filling N strings' worth of room leaves no member unlisted.
            EXPECT_TRUE(std::less<std::string const*>()(previous, &clip)) << name << " entry " << i << " out of order";
        }
        // Remembered so the next entry's member can be checked to lie after this one.
        previous = &clip;
    }
}

// Each braced block checks one table. The braces scope the alias T and the vector, so every block
// can reuse both names without clashing with its neighbours.
TEST(VoiceLineTablesTest, TheFirstZonesQuests)
{
    {
        using T = Level1QuestVOs;
        // A single entry. The size check then requires Level1QuestVOs to be exactly one
        // std::string, so any second member fails.
        std::vector<Line<T>> const lines = {
            {&T::wardrobeEmpty, "KVHRVS0029"},
        };
        // The name string is used only in failure messages. It is not matched against the type, so
        // it has to be kept in step with T by hand.
        ExpectTable("Level1QuestVOs", lines);
    }
    {
        using T = MumsPrideQuestVOs;
        // Entries follow the member declarations, not the numbers in their names.
        // bookFoundNarrator2 comes twentieth and bookFoundNarrator1 twenty-eighth. Moving them
        // into numeric order would make the address check fail unless the members were reordered
        // to match.
        std::vector<Line<T>> const lines = {
            {&T::openingToMum, "KVHRVS0033b"},
            {&T::stylusTutorial1, "KVNAVS0061"},
            {&T::stylusTutorial2, "KVNAVS0062"},
            {&T::afterFirstBearNoise, "KVHRVS0034"},
            {&T::afterSecondBearNoise, "KVHRVS0035"},
            {&T::mumTapped, "KVHR0299"},
            {&T::hintTakeCrown, "KVNAVS0063"},
            {&T::bedBeforeCrown, "KVHRVS0036"},
            {&T::crownInSatchel, "KVHRVS0037"},
            {&T::crownInSatchelNarrator, "KVNAVS0064"},
            {&T::satchelShown, "KVNAVS0065"},
            {&T::hintGiveCrown, "KVNAVS0066"},
            {&T::crownGiven, "KVHRVS0038"},
            {&T::crownGivenNarrator, "KVNAVS0067"},
            {&T::crownGivenLast, "KVHRVS0039"},
            {&T::afterCrownGiven, "KVHRVS0040"},
            {&T::hintAfterCrown, "KVNAVS0068"},
            {&T::beforeMouseOut, "KVHRVS0041"},
            {&T::hintTapMouse, "KVNAVS0069"},
            {&T::bookFoundNarrator2, "KVNAVS0070a"},
            {&T::mouseTappedNarrator1, "KVNAVS0070b"},
            {&T::mouseTappedNarrator2, "KVNAVS0071"},
            {&T::mouseTappedNarrator3, "KVNAVS0072"},
            {&T::mouseTappedHeroine1, "KVHRVS0042"},
            {&T::mouseTappedHeroine2, "KVHRVS0043"},
            {&T::hintBetweenQuests, "KVNA0894"},
            {&T::openingLast, "KVNAVS0067b"},
            {&T::bookFoundNarrator1, "KVNA0893"},
            {&T::bookFoundHeroine, "KVHRVS0039b"},
        };
        // With 29 entries, MumsPrideQuestVOs must be exactly 29 * sizeof(std::string).
        ExpectTable("MumsPrideQuestVOs", lines);
    }
    {
        using T = BackHallQuestVOs;
        // Each member is checked on its own, so a clip may appear in several tables.
        // stylusTutorial here holds the same clip as stylusTutorial2 in the table above.
        std::vector<Line<T>> const lines = {
            {&T::backHallEntered, "KVHRVS0044"},
            {&T::backHallEnteredNarrator, "KVNAVS0073"},
            {&T::backDoorLocked, "KVHRVS0044b"},
            {&T::backDoorLockedNarrator, "KVNA0895"},
            {&T::backDoorLockedAside, "KVHRVS0045"},
            {&T::hintSearchWardrobes, "KVNA0896"},
            {&T::mumTappedBeforeKey, "KVHRVS0046"},
            {&T::keyOutOfReach, "KVHRVS0047"},
            {&T::keyTappedWithoutBow1, "KVHRVS0048"},
            {&T::keyOutOfReachNarrator, "KVNA0895b"},
            {&T::keyTappedWithoutBow2, "KVHRVS0049"},
            {&T::hintFindWorkbench, "KVNA0897"},
            {&T::keyTappedWithBow1, "KVHRVS0050"},
            {&T::keyTappedWithBow2, "KVHRVS0051"},
            {&T::wardrobeStuck, "KVHRVS0052"},
            {&T::tapQuickly, "KVNAVS0074"},
            {&T::bowFoundInWardrobe, "KVHRVS0053"},
            {&T::hintTakeBow, "KVNA0898"},
            {&T::brokenBowTaken, "KVHRVS0054"},
            {&T::brokenBowAside1, "KVHRVS0055"},
            {&T::brokenBowAside2, "KVHRVS0056"},
            {&T::hintMendBow, "KVNA0899"},
            {&T::brokenBowAside3, "KVHRVS0057"},
            {&T::hintBowOnWorkbench, "KVNAVS0075"},
            {&T::workbenchNarrator, "KVNAVS0076"},
            {&T::targetMultiTapped, "KVNAVS0077"},
            {&T::stylusTutorial, "KVNAVS0062"},
            {&T::bowMendedNarrator, "KVNAVS0078"},
            {&T::archeryNarrator, "KVNAVS0079"},
            {&T::bowOnWorkbench, "KVHRVS0058"},
            {&T::bowMended, "KVHRVS0059"},
            {&T::archeryWon, "KVHRVS0060"},
            {&T::hintShootKey, "KVNA0900"},
            {&T::beforeKeyShot, "KVHRVS0061"},
            {&T::keyShotDown, "KVHRVS0062"},
            {&T::hintPickUpKey, "KVNA0901"},
            {&T::keyOnFloor, "KVHRVS0063"},
            {&T::keyTaken, "KVHRVS0064"},
            {&T::keyTakenAside, "KVHRVS0065"},
            {&T::backDoorWithKey, "KVNAVS0080"},
            {&T::workbenchWithoutBow, "KVNA0898b"},
            {&T::hintSearchWardrobesElsewhere, "KVNA0896b"},
            {&T::wardrobeRoomEntered, "KVNA0896c"},
            {&T::hintUseKey, "KVNAVS0080b"},
            {&T::targetWithoutBow, "KVNA0889"},
        };
        // Checks BackHallQuestVOs against all 45 entries. Every member must match its clip, the
        // members must rise in address, and the total size must be 45 strings.
        ExpectTable("BackHallQuestVOs", lines);
    }
    {
        using T = GetRidOfTheGuardsVOs;
        // Two entries per row, read left to right. Clips may repeat inside one table.
        // recipeReadNarrator and area9DoorAfterRecipe share one clip, as do hintFillCauldron and
        // cauldronNotFull, and each pair counts as two entries. tripletsTalk2 and rubTutorial2
        // come before their "1" partners because that is the declaration order.
        std::vector<Line<T>> const lines = {
            {&T::openingHeroine, "KVHRVS0066"},      {&T::openingNarrator1, "KVNAVS0081"},
            {&T::openingNarrator2, "KVNAVS0082"},    {&T::openingNarrator3, "KVNAVS0083"},
            {&T::openingNarrator4, "KVNAVS0084"},    {&T::hintFindGuards, "KVNAVS0085"},
            {&T::guardsSpotted, "KVHRVS0067"},       {&T::hintBeforeArea6, "KVNA0902"},
            {&T::atBackGate, "KVHRVS0068"},          {&T::backGateTapped, "KVHRVS0069"},
            {&T::area6Entered, "KVHRVS0070"},        {&T::dinnerTooEarly, "KVHRVS0071"},
            {&T::dinnerAside, "KVHRVS0072"},         {&T::hintReadRecipe, "KVNA0903"},
            {&T::kitchenEntered, "KVHRVS0073"},      {&T::tripletsReached, "KVHRVS0074"},
            {&T::tripletsTalk2, "KVHRVS0075"},       {&T::tripletsTalk1, "KVHRVS0076"},
            {&T::area9DoorBeforeRecipe, "KVNA0904"}, {&T::recipeReadNarrator, "KVNA0905"},
            {&T::recipeRead, "KVHRVS0078"},          {&T::area9DoorAfterRecipe, "KVNA0905"},
            {&T::tripletsAgree, "KVHRVS0080"},       {&T::storeRoomEntered, "KVHRVS0081"},
            {&T::ingredientsMissing, "KVNA0906"},    {&T::meatMissing, "KVNA0907"},
            {&T::carrotMissing, "KVNA0908"},         {&T::andTheLastIngredient, "KVNA0668"},
            {&T::garlicMissing, "KVNA0909"},         {&T::ingredientsMissingEnd, "KVNA0910"},
            {&T::hintFillCauldron, "KVNA0911"},      {&T::cauldronAside, "KVHRVS0088"},
            {&T::stirNarrator, "KVNAVS0077"},        {&T::barrelEmpty, "KVHRVS0029"},
            {&T::barrelAside, "KVHRVS0089"},         {&T::barrelMultiTapFailed, "KVNAVS0086"},
            {&T::cauldronNotFull, "KVNA0911"},       {&T::stewAside, "KVHRVS0091"},
            {&T::rubTutorial2, "KVNAVS0062"},        {&T::rubTutorial1, "KVNAVS0087"},
            {&T::stewCooked, "KVHRVS0092"},          {&T::stewOnTable, "KVHRVS0093"},
            {&T::stewOnTableNarrator, "KVNAVS0088"}, {&T::hintStewOnTable, "KVNA1011"},
            {&T::guardsRunToEat, "KVHRVS0095"},      {&T::backGateAfterBell, "KVHRVS0096"},
            {&T::mumAfterBell1, "KVHRVS0097"},       {&T::mumAfterBell2, "KVHRVS0098"},
            {&T::cakeTapped, "KVHRVS0030"},          {&T::hintBackToMum, "KVNA0912"},
            {&T::tripletsPathDone, "KVNA0905b"},
        };
        // A layout change that keeps the clip texts but swaps two members in the table is still
        // caught, because the order check compares their addresses.
        ExpectTable("GetRidOfTheGuardsVOs", lines);
    }
}

// Same block pattern as above: one scoped alias and one entry list per table, each passed to
// ExpectTable.
TEST(VoiceLineTablesTest, TheSecondZonesQuests)
{
    {
        using T = WispHuntQuestVOs;
        // bearHeroine1, bearHeroine1Again and bearHeroine1Third all hold one clip. The test needs
        // one entry for each of them, so removing any of the three members breaks the size check.
        std::vector<Line<T>> const lines = {
            {&T::openingHeroine1, "KVHR0010"},
            {&T::openingHeroine2, "KVHR0011"},
            {&T::hintBeforeWitch, "KVNA0914"},
            {&T::onTheWayToWitch, "KVHR0012"},
            {&T::witchHeroine1, "KVHR0013"},
            {&T::witch1, "KVWI0001"},
            {&T::witch2, "KVWI0002"},
            {&T::witchHeroine2, "KVHR0014"},
            {&T::witch3, "KVWI0003"},
            {&T::bearHeroine1, "KVHR0015b"},
            {&T::bearHeroine1Again, "KVHR0015b"},
            {&T::bearHeroine1Third, "KVHR0015b"},
            {&T::bearHeroine2, "KVHR0016"},
            {&T::hintDuringHunt, "KVNA0246"},
            {&T::counterLead, "KVNA0247"},
            {&T::counterTail, "KVNA0248"},
            {&T::counterAside, "KVNA0249"},
            {&T::lastWisp, "KVHR0018"},
            {&T::touchBear, "KVHR0300"},
            {&T::hintBeforeBear, "KVNA0915"},
        };
        // The size check makes WispHuntQuestVOs exactly these 20 strings.
        ExpectTable("WispHuntQuestVOs", lines);
    }
    {
        using T = FindTheRingQuestVOs;
        // Repeated clips appear several times here. spiderDone and spiderDoneAgain share one;
        // hintRingInTree2 and hintRingInTree2Again share another; hintTakeRingToWitch matches
        // hintMeetWitch; afterCatch matches hintSpiderDiagram. Each is still a separate member
        // with its own entry and address.
        std::vector<Line<T>> const lines = {
            {&T::opening, "KVHR0019"},
            {&T::hintMeetWitch, "KVNA0916"},
            {&T::witchFirst1, "KVHR0020"},
            {&T::witchFirst2, "KVWI0004"},
            {&T::witchFirst3, "KVHR0021"},
            {&T::witchFirst4, "KVWI0005"},
            {&T::mumTapped, "KVHR0301"},
            {&T::witchAgain1, "KVWI0006"},
            {&T::witchAgain2, "KVHR0043"},
            {&T::witchAgain3, "KVWI0052"},
            {&T::hintGoToTree, "KVNA0917"},
            {&T::onTheWayToTree, "KVHR0022"},
            {&T::treeReached, "KVHR0023"},
            {&T::hintInspectHorsefly, "KVNA0918"},
            {&T::treeAside1, "KVHR0024"},
            {&T::treeAside2, "KVHR0025"},
            {&T::horseflyInspected, "KVHR0026"},
            {&T::hintFindFlower, "KVNA0919"},
            {&T::charmsAppear, "KVHR0028"},
            {&T::charmsAside, "KVHR0029"},
            {&T::flowerAside, "KVHR0030"},
            {&T::hintCatchHorsefly, "KVNA0920"},
            {&T::horseflyAside, "KVHR0031"},
            {&T::horseflyWithFlower, "KVNA0250"},
            {&T::hintSowSeeds, "KVNA1022"},
            {&T::horseflyCaught, "KVHR0032"},
            {&T::hintSpiderDiagram, "KVNA0921"},
            {&T::spiderAside, "KVHR0033"},
            {&T::hintRingInTree1, "KVNA0922"},
            {&T::hintRingInTree2, "KVNA0251"},
            {&T::spiderDone, "KVHR0034"},
            {&T::spiderDoneAgain, "KVHR0034"},
            {&T::ringFalls, "KVHR0035"},
            {&T::hintRingInTree2Again, "KVNA0251"},
            {&T::hintTakeRingToWitch, "KVNA0916"},
            {&T::ringTaken, "KVHR0036"},
            {&T::ringToWitch, "KVHR0037"},
            {&T::witchGetsRing, "KVWI0007"},
            {&T::afterCatch, "KVNA0921"},
            {&T::hintRingFallen, "KVNA0251c"},
        };
        // Checks FindTheRingQuestVOs in full. A missing, extra or reordered member fails even when
        // every listed clip text is right.
        ExpectTable("FindTheRingQuestVOs", lines);
    }
    {
        using T = TheMagicGardenQuestVOs;
        // reminderHeroine holds the same clip as witchAgain2 in the previous table. Sharing across
        // tables is allowed, because each ExpectTable call builds and checks only its own table.
        std::vector<Line<T>> const lines = {
            {&T::opening1, "KVHR0038"},
            {&T::opening2, "KVWI0008"},
            {&T::opening3, "KVHR0039"},
            {&T::opening4, "KVWI0009"},
            {&T::opening5, "KVHR0040"},
            {&T::opening6, "KVWI0010"},
            {&T::openingWeedShown, "KVWI0011"},
            {&T::mumTapped, "KVHR0302"},
            {&T::weedsAside, "KVHR0041"},
            {&T::hintPullWeeds, "KVNA0923"},
            {&T::stoneCircleEntered, "KVHR0042"},
            {&T::witchFirst1, "KVWI0012"},
            {&T::reminderHeroine, "KVHR0043"},
            {&T::witchFirst2, "KVWI0013"},
            {&T::weedPulledAside, "KVHR0044"},
            {&T::thirdWeed, "KVHR0045"},
            {&T::hintGoToWitch, "KVNA0916"},
            {&T::seedsAside, "KVHR0046"},
            {&T::seeds1, "KVWI0014"},
            {&T::seeds2, "KVHR0047"},
            {&T::seeds3, "KVWI0015"},
            {&T::seedsGivenAside, "KVHR0048"},
            {&T::hintPlantSeeds, "KVNA0924"},
            {&T::weedsReminder1, "KVWI0016"},
            {&T::weedsReminder2, "KVWI0017"},
            {&T::hintSowSeeds, "KVNA1022"},
            {&T::hintTapSeedIn, "KVNA0252"},
            {&T::firstSeedTappedIn, "KVHR0049"},
            {&T::allSeedsTappedIn, "KVHR0050"},
            {&T::snow1, "KVWI0018"},
            {&T::snow2, "KVHR0051"},
            {&T::snow3, "KVWI0019"},
            {&T::snowAside, "KVHR0052"},
            {&T::hintMeltSnow1, "KVNA0925"},
            {&T::hintMeltSnow2, "KVNA0926"},
            {&T::snowReminder1, "KVWI0020"},
            {&T::snowReminder2, "KVWI0021"},
            {&T::snowMeltAside, "KVHR0053"},
            {&T::cupOfWater, "KVHR0054"},
            {&T::stoneCircleTask1, "KVWI0022"},
            {&T::stoneCircleTask2, "KVHR0056"},
            {&T::stoneCircleTask3, "KVWI0023"},
            {&T::stoneCircleReminder1, "KVWI0024"},
            {&T::stoneCircleReminder2, "KVWI0025"},
            {&T::stoneCircleAside, "KVHR0057"},
            {&T::hintMakeMagicWater, "KVNA0927"},
            {&T::magicWater, "KVHR0058"},
            {&T::magicWaterAside, "KVHR0059"},
            {&T::watering1, "KVWI0026"},
            {&T::watering2, "KVHR0060"},
            {&T::watering3, "KVWI0027"},
            {&T::wateringReminder1, "KVWI0028"},
            {&T::wateringReminder2, "KVWI0029"},
            {&T::wateringAside, "KVHR0061"},
            {&T::hintWaterSpots, "KVNA0928"},
            {&T::lastSpotWatered, "KVHR0062"},
            {&T::bloomingAside, "KVHR0063"},
            {&T::magicStone1, "KVHR0064"},
            {&T::magicStone2, "KVWI0030"},
            {&T::magicStone3, "KVHR0065"},
            {&T::magicStone4, "KVWI0031"},
            {&T::magicStone5, "KVHR0066"},
            {&T::magicStone6, "KVWI0032"},
            {&T::ending1, "KVWI0033"},
            {&T::ending2, "KVHR0067"},
            {&T::endingAside, "KVHR0068"},
            {&T::hintRideWithMum, "KVNA0929"},
            {&T::zoneClosing1, "KVHR0069"},
            {&T::ride1, "KVHR0070"},
            {&T::ride2, "KVHR0071"},
            {&T::zoneClosing2, "KVHR0072"},
            {&T::zoneClosing3, "KVHR0073"},
        };
        // The longest list in this test. One dropped line in TheMagicGardenQuestVOs fails both the
        // size check and the clip checks of every entry after it, since the later entries would
        // then name members that sit one slot off in the list.
        ExpectTable("TheMagicGardenQuestVOs", lines);
    }
}

// Same block pattern as above, for another group of quest tables.
TEST(VoiceLineTablesTest, TheThirdZonesQuests)
{
    {
        using T = FeedMumQuestVOs;
        // Names with numbers (intro1 to intro4) and names like introLast are all just members.
        // Only their listed position and address order matter to the check.
        std::vector<Line<T>> const lines = {
            {&T::intro1, "KVHR0076"},
            {&T::intro2, "KVHR0077"},
            {&T::intro3, "KVHR0078"},
            {&T::intro4, "KVHR0079"},
            {&T::introLast, "KVHR0080"},
            {&T::mumBeforeFish, "KVHR0303"},
            {&T::hintSalmon, "KVNA0930"},
            {&T::salmonDone, "KVHR0082"},
            {&T::salmonAside, "KVHR0083"},
            {&T::hintVines, "KVNA0931"},
            {&T::vinesAside, "KVHR0084"},
            {&T::vinesNoticed, "KVHR0085"},
            {&T::hintPond, "KVNA0932"},
            {&T::pondAside1, "KVHR0086"},
            {&T::pondAside2, "KVHR0087"},
            {&T::pondReached, "KVHR0088"},
            {&T::stickFound, "KVHR0088b"},
            {&T::stickAside, "KVHR0090"},
            {&T::hintFrogDiagram, "KVNA0933"},
            {&T::frogAside, "KVHR0091"},
            {&T::frogDone, "KVHR0092"},
            {&T::hintFrogOnStick, "KVNA0934"},
            {&T::frogOnStickAside, "KVHR0093"},
            {&T::stickTakenAside, "KVHR0094"},
            {&T::hintPickStick, "KVNA0934b"},
            {&T::hintStickOnVines, "KVNA0935"},
            {&T::stickOnVinesAside, "KVHR0095"},
            {&T::vinesDownAside, "KVHR0096"},
            {&T::hintRubVines, "KVNA0345"},
            {&T::hintTakeVines, "KVNA0345b"},
            {&T::vinesTaken, "KVHR0097"},
            {&T::vinesOnCreek, "KVNA0936b"},
            {&T::hintFish, "KVNA0936"},
            {&T::fishingAside1, "KVHR0098"},
            {&T::fishingAside2, "KVHR0099"},
            {&T::hintGiveFish, "KVNA0937"},
            {&T::fishCaughtAside, "KVHR0100"},
            {&T::mumAfterFish, "KVHR0101"},
            {&T::end1, "KVHR0102"},
            {&T::end2, "KVHR0103"},
        };
        // With 40 entries, FeedMumQuestVOs must be exactly 40 * sizeof(std::string).
        ExpectTable("FeedMumQuestVOs", lines);
    }
    {
        using T = GetThatKitBackQuestVOs;
        // holeInspected and holeInspectedAlt hold different clips that differ only by a suffix.
        // The exact string comparison keeps the two from being swapped.
        std::vector<Line<T>> const lines = {
            {&T::wispsAppear, "KVHR0104"},
            {&T::mumTapped, "KVHR0304"},
            {&T::hintWisps, "KVNA0914"},
            {&T::hintWitch, "KVNA0938"},
            {&T::witchTalk1, "KVWI0034"},
            {&T::witchTalk2, "KVHR0077b"},
            {&T::witchTalk3, "KVWI0035"},
            {&T::witchTalk4, "KVHR0107"},
            {&T::hintHole, "KVNA0939"},
            {&T::holeInspected, "KVHR0109"},
            {&T::holeInspectedAlt, "KVHR0109_alt"},
            {&T::hintClover, "KVNA0940"},
            {&T::archeryStarts, "KVHR0112"},
            {&T::archeryWon, "KVHR0113"},
            {&T::hintCloverToHole, "KVNA0941"},
            {&T::hintKit, "KVNA0942"},
            {&T::cloverOnHole, "KVHR0116"},
            {&T::kitObtained, "KVHR0118"},
            {&T::hintDone, "KVNA0916"},
            {&T::witchBeforeClover, "KVWI0035b"},
        };
        // Checks GetThatKitBackQuestVOs. witchBeforeClover comes last in the list, so its member
        // must be declared after hintDone.
        ExpectTable("GetThatKitBackQuestVOs", lines);
    }
    {
        using T = TheWitchesWishesQuestVOs;
        // dragPromptCopy, the first entry, and dragPrompt, near the end, hold the same clip. Both
        // are separate members, so both need their own entry in declaration order.
        std::vector<Line<T>> const lines = {
            {&T::dragPromptCopy, "KVNA0346b"},
            {&T::opening1, "KVWI0036"},
            {&T::opening2, "KVHR0120"},
            {&T::opening3, "KVWI0037"},
            {&T::opening4, "KVHR0121"},
            {&T::opening5, "KVWI0038"},
            {&T::mumBeforeEnd, "KVHR0305"},
            {&T::hintFirstWish, "KVNA0943"},
            {&T::hintCrackStones, "KVNA0346"},
            {&T::rockCracked, "KVHR0124"},
            {&T::geodeCracked, "KVHR0125"},
            {&T::firstReminder1, "KVWI0039"},
            {&T::reminderHeroine, "KVHR0043"},
            {&T::firstReminder2, "KVWI0040"},
            {&T::firstWishAside, "KVHR0126"},
            {&T::witchRefusesRocks, "KVWI0041"},
            {&T::firstGranted1, "KVWI0042"},
            {&T::firstGranted2, "KVHR0127"},
            {&T::berriesAside, "KVHR0128"},
            {&T::bushRubFailed, "KVNA0347"},
            {&T::blueBushShaken, "KVHR0129"},
            {&T::redBushShaken, "KVHR0130"},
            {&T::secondReminder1, "KVWI0043"},
            {&T::secondReminder2, "KVWI0044"},
            {&T::secondWishAside, "KVHR0131"},
            {&T::hintSecondWish, "KVNA0944"},
            {&T::witchRefusesBlueBerries, "KVWI0045"},
            {&T::secondGranted1, "KVWI0046"},
            {&T::secondGranted2, "KVHR0132"},
            {&T::thirdReminder1, "KVWI0047"},
            {&T::thirdReminder2, "KVWI0048"},
            {&T::nestsAside, "KVHR0133"},
            {&T::hintThirdWish, "KVNA0945"},
            {&T::allNestsTaken, "KVHR0134"},
            {&T::thirdGranted1, "KVWI0049"},
            {&T::thirdGranted2, "KVHR0135"},
            {&T::thirdGranted3, "KVWI0050"},
            {&T::thirdGranted4, "KVHR0137"},
            {&T::thirdGranted5, "KVWI0051"},
            {&T::thirdGranted6, "KVHR0138"},
            {&T::hintAfterThirdWish, "KVNA0929"},
            {&T::leavingAside, "KVHR0139"},
            {&T::leaving, "KVHR0140"},
            {&T::dragPrompt, "KVNA0346b"},
            {&T::hintGoToWitch, "KVNA0916"},
        };
        // Checks all 45 entries of TheWitchesWishesQuestVOs, including the two members that repeat
        // one clip.
        ExpectTable("TheWitchesWishesQuestVOs", lines);
    }
}

// Same block pattern as above, for another group of quest tables.
TEST(VoiceLineTablesTest, TheFourthZonesQuests)
{
    {
        using T = Level4VOs;
        // As with the first single-entry table, Level4VOs must be exactly one std::string in size.
        std::vector<Line<T>> const lines = {
            {&T::firstSensorBox, "KVHR0144"},
        };
        // The name in the message is Level4VOs, with no "Quest" in it, matching the type alias
        // above.
        ExpectTable("Level4VOs", lines);
    }
    {
        using T = GetTheGate1KeyQuestVOs;
        // oneRock to fiveRocks must hold distinct clips in this exact order. Any of them swapped
        // in the table shows as a clip mismatch at its index.
        std::vector<Line<T>> const lines = {
            {&T::intro1, "KVHR0145"},
            {&T::intro2, "KVHR0146"},
            {&T::mumTapped, "KVHR0306"},
            {&T::hintGateUnseen, "KVNA0946b"},
            {&T::altarRoom, "KVHR0150"},
            {&T::firstAreaOne, "KVHR0151"},
            {&T::gateSeen, "KVHR0152"},
            {&T::gateLocked, "KVNA0947"},
            {&T::pillarNoticed, "KVHR0154"},
            {&T::rockHint, "KVNA0948"},
            {&T::pillarTapped, "KVHR0156"},
            {&T::arrowBounced, "KVHR0157"},
            {&T::arrowBouncedNarrator, "KVNA0251b"},
            {&T::alcoveTapped, "KVHR0158"},
            {&T::oneRock, "KVHR0161"},
            {&T::twoRocks, "KVHR0162"},
            {&T::threeRocks, "KVHR0163"},
            {&T::fourRocks, "KVHR0164"},
            {&T::fiveRocks, "KVHR0165"},
            {&T::hintTakeKey, "KVNA0949"},
            {&T::hintUseKey, "KVNA0950"},
        };
        // Checks GetTheGate1KeyQuestVOs against all 21 entries.
        ExpectTable("GetTheGate1KeyQuestVOs", lines);
    }
    {
        using T = PlaceTheRegaliaQuestVOs;
        // Two entries per row, read left to right. The pairs are only formatting: order comes from
        // the vector, not from the columns.
        std::vector<Line<T>> const lines = {
            {&T::hintAltarUnseen, "KVNA0946"},  {&T::mumReached, "KVHR0307"},
            {&T::plateSinks, "KVHR0170"},       {&T::charmsWake, "KVHR0171"},
            {&T::archeryWon, "KVHR0172"},       {&T::wallTapped, "KVHR0173"},
            {&T::altarFirst, "KVHR0174"},       {&T::hintNotAllCarried, "KVNA0951"},
            {&T::batDiagramPassed, "KVHR0176"}, {&T::batsBlock, "KVNA0952"},
            {&T::askMum, "KVHR0178"},           {&T::batsFled, "KVHR0180"},
            {&T::rodTaken, "KVHR0182"},         {&T::crownTaken, "KVHR0183"},
            {&T::orbTaken, "KVHR0184"},         {&T::allTaken, "KVHR0185"},
            {&T::hintAllCarried, "KVNA0953"},   {&T::altarAllCarried, "KVHR0186"},
            {&T::onePlaced, "KVHR0187"},        {&T::twoPlaced, "KVHR0188"},
            {&T::threePlaced, "KVHR0189"},      {&T::wrongArrangement, "KVHR0190"},
            {&T::wallLifts, "KVHR0191"},
        };
        // The size check makes PlaceTheRegaliaQuestVOs exactly these 23 strings.
        ExpectTable("PlaceTheRegaliaQuestVOs", lines);
    }
    {
        using T = GetTheGate2KeyQuestVOs;
        // hintSowSeeds, the last entry, holds the same clip used by hintSowSeeds in two earlier
        // tables. Matching member names across tables are unrelated, since each Line is tied to
        // its own table type.
        std::vector<Line<T>> const lines = {
            {&T::hintTileUntapped, "KVNA1042"},
            {&T::mumBeforeTablet, "KVHR0308"},
            {&T::tileFirst, "KVHR0193"},
            {&T::hintMouseHole, "KVNA0954"},
            {&T::mouseHoleNoticed, "KVHR0196"},
            {&T::hintGrainDiagram, "KVNA0955"},
            {&T::barrelMultiTapFail, "KVHR0199"},
            {&T::hintFeedMouse, "KVNA0956"},
            {&T::mouseAte, "KVHR0202"},
            {&T::hintMouseOnTile, "KVNA0957"},
            {&T::snakeChased, "KVHR0204"},
            {&T::tileMultiTapFail, "KVHR0205"},
            {&T::hintBreakTile, "KVNA0428"},
            {&T::hintOpenGate, "KVNA0950"},
            {&T::hintTablet, "KVNA0946"},
            {&T::charmsAppear, "KVHR0209"},
            {&T::archeryWon, "KVHR0210"},
            {&T::tablet1, "KVHR0211"},
            {&T::tablet2, "KVHR0212"},
            {&T::tabletShake, "KVHR0213"},
            {&T::tabletLast, "KVHR0213b"},
            {&T::hintBackToMum, "KVNA0929"},
            {&T::mumEnd1, "KVHR0215"},
            {&T::mumEnd2, "KVHR0216"},
            {&T::hintSowSeeds, "KVNA1022"},
        };
        // Checks GetTheGate2KeyQuestVOs against all 25 entries.
        ExpectTable("GetTheGate2KeyQuestVOs", lines);
    }
}

// Same block pattern as above, for another group of quest tables.
TEST(VoiceLineTablesTest, TheFifthZonesQuests)
{
    {
        using T = Level5QuestVOs;
        // Three entries, so Level5QuestVOs must be exactly three std::strings, in this order.
        std::vector<Line<T>> const lines = {
            {&T::mirror, "KVHR0219"},
            {&T::trophyDoorFirst, "KVHR0233"},
            {&T::trophyDoorLater, "KVNA0959b"},
        };
        // The worked size example used in ExpectTable: three lines require sizeof(Level5QuestVOs)
        // to equal 3 * sizeof(std::string).
        ExpectTable("Level5QuestVOs", lines);
    }
    {
        using T = GetToTheTripletsQuestVOs;
        // Three entries per row, read left to right and then down. Each row therefore holds three
        // consecutive members of the table.
        std::vector<Line<T>> const lines = {
            {&T::arrival1, "KVHR0220"},       {&T::arrival2, "KVHR0221"},        {&T::mumWorried, "KVHR0222"},
            {&T::moatBeforeBush, "KVHR0223"}, {&T::drawbridge, "KVHR0224"},      {&T::hintBush, "KVNA0958"},
            {&T::bushHide, "KVHR0298"},       {&T::bushHidden, "KVHR0226"},      {&T::bushAgain, "KVHR0227"},
            {&T::moatAfterBush, "KVHR0228"},  {&T::gateFirstBefore, "KVHR0229"}, {&T::gateFirstAfter, "KVHR0230"},
            {&T::hintDoor, "KVNA0959"},       {&T::libraryLocked, "KVHR0232"},   {&T::dogDanced, "KVHR0235"},
            {&T::doorLocked, "KVHR0237"},     {&T::hintMeat, "KVNA0960"},        {&T::hintFeed, "KVNA0961"},
            {&T::dogEats, "KVHR0240"},        {&T::keyWon, "KVHR0241"},          {&T::wrongDoorB, "KVNA0964"},
            {&T::hintKey, "KVNA0962"},        {&T::trophyWrongKey, "KVNA0963"},  {&T::libraryWrongKey, "KVNA0965"},
            {&T::doorNeedsKey, "KVNA0966"},   {&T::doorUnlocked, "KVHR0245"},    {&T::knock, "KVNA0503"},
            {&T::knocked, "KVHR0246"},        {&T::doorOpen, "KVHR0247"},
        };
        // Checks GetToTheTripletsQuestVOs against all 29 entries.
        ExpectTable("GetToTheTripletsQuestVOs", lines);
    }
    {
        using T = OpenTheTrophyRoomQuestVOs;
        // libraryWrongKey holds the same clip as libraryWrongKey in the table above, and
        // tripletsAgain later reappears in the next table. Each table is still checked only
        // against its own list.
        std::vector<Line<T>> const lines = {
            {&T::tripletsAgree, "KVHR0248"},  {&T::hintTriplets, "KVNA0967"},   {&T::tripletsGame, "KVHR0250"},
            {&T::gameWonA, "KVHR0251"},       {&T::gameWonB, "KVHR0252"},       {&T::tripletsAgain, "KVHR0253"},
            {&T::hintFlagstone, "KVNA0968"},  {&T::dirtpileFail, "KVHR0255"},   {&T::boneFound, "KVHR0256"},
            {&T::flagstoneFirst, "KVHR0257"}, {&T::hintDig, "KVNA0504"},        {&T::hintKeyLies, "KVNA0949b"},
            {&T::keyTaken, "KVHR0261"},       {&T::hintTrophyDoor, "KVNA0969"}, {&T::libraryWrongKey, "KVNA0965"},
            {&T::wrongKey, "KVNA0970"},       {&T::chestWrongKey, "KVNA0971"},  {&T::chestOutOfReach, "KVHR0264"},
            {&T::hintTryDoor, "KVNA0967b"},
        };
        // The size check makes OpenTheTrophyRoomQuestVOs exactly these 19 strings.
        ExpectTable("OpenTheTrophyRoomQuestVOs", lines);
    }
    {
        using T = GetToTheTapestryRoomQuestVOs;
        // Three entries per row, read left to right and then down. chestOutOfReach and
        // tripletsAgain repeat clips from the previous table; libraryWrongKeyA repeats
        // libraryWrongKey's clip under a different member name.
        std::vector<Line<T>> const lines = {
            {&T::hintChestKey, "KVNA0972"}, {&T::tapestryDoorLocked, "KVHR0266"}, {&T::chestKeyTaken, "KVHR0267"},
            {&T::hintChair, "KVNA0973"},    {&T::hintAfterChair, "KVNA0974"},     {&T::libraryWrongKeyA, "KVNA0965"},
            {&T::wrongKeyB, "KVNA0975"},    {&T::tapestryWrongKeyA, "KVNA0976"},  {&T::chestOutOfReach, "KVHR0264"},
            {&T::chairAside, "KVHR0271"},   {&T::climbChair, "KVHR0273"},         {&T::hintChest, "KVNA0977"},
            {&T::chestOpens, "KVHR0275"},   {&T::libraryKeyWrongB, "KVNA0978"},   {&T::shelfFirst, "KVHR0277"},
            {&T::hintShelf, "KVNA0979"},    {&T::cushionLifted, "KVHR0279"},      {&T::slotTaken, "KVNA0980"},
            {&T::wrongOrder, "KVHR0281"},   {&T::shelfOpens, "KVHR0282"},         {&T::shelfOpen, "KVHR0283"},
            {&T::hintTriplets, "KVNA0981"}, {&T::tripletsGame, "KVHR0285"},       {&T::tripletsLift, "KVHR0286"},
            {&T::tripletsGive, "KVHR0287"}, {&T::tripletsAgain, "KVHR0253"},      {&T::hintCharms, "KVNA0982"},
            {&T::charmsAppear, "KVHR0289"}, {&T::archeryWon, "KVHR0290"},         {&T::hintTapestry, "KVNA0983"},
            {&T::sewingKit, "KVHR0292"},    {&T::lastLine, "KVHR0293"},           {&T::hintLibraryDoor, "KVNA0978b"},
        };
        // Checks GetToTheTapestryRoomQuestVOs against all 33 entries, one std::string each, in
        // declaration order.
        ExpectTable("GetToTheTapestryRoomQuestVOs", lines);
    }
}

} // namespace
