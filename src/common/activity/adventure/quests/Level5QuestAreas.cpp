// The castle's base quest dressing each area it is entered, from its own bits, the
// other castle quests' bits and the zone's rune stones.
#include "src/common/activity/adventure/quests/Level5Quest.h"

#include <vector>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/AnimationListener.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/interactables/Barrel.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"

namespace game {

namespace {

// The story quests whose bits dress the castle.
typedef GetToTheTripletsQuest Triplets;
typedef OpenTheTrophyRoomQuest Trophy;
typedef GetToTheTapestryRoomQuest Tapestry;

constexpr uint32_t kL5aWardrobe = hv::HashString("Wardrobe");
constexpr uint32_t kL5aMirror = hv::HashString("Mirror");
constexpr uint32_t kL5aChair = hv::HashString("Chair");
constexpr uint32_t kL5aBookRed = hv::HashString("BookRed");
constexpr uint32_t kL5aChairSlot = hv::HashString("ChairSlot");
constexpr uint32_t kL5aChest = hv::HashString("Chest");
constexpr uint32_t kL5aRsWardrobe = hv::HashString("rsWardrobe");
constexpr uint32_t kL5aSoundFX = hv::HashString("SoundFX");

// Parks the character's animation on the named sequence. A null character or one without an
// animation is skipped.
void L5aHold(AdventureCharacter* character, char const* sequence)
{
    if (character != nullptr)
        if (hv::TileAnimation* anim = character->GetTileAnimation())
            anim->Hold(hv::HashString(sequence));
}

// Starts the named sequence; the same null tolerance as L5aHold.
void L5aPlay(AdventureCharacter* character, char const* sequence)
{
    if (character != nullptr)
        if (hv::TileAnimation* anim = character->GetTileAnimation())
            anim->Play(hv::HashString(sequence), 0);
}

// Leaves the object visible but stops it from being highlighted or touched.
void L5aUntouchable(AdventureCharacter* character)
{
    if (character == nullptr)
        return;
    character->DisableHighlighting();
    character->DisableInteraction();
}

} // namespace

void Level5Quest::SetUpTorches()
{
    // Torch0 to Torch10, eleven names, are made inert on every entry; missing ones are skipped.
    for (int n = 0; n <= 10; ++n)
        L5aUntouchable(GetAgentFromScene<AdventureCharacter>(NumberedHash("Torch", n)));
}

void Level5Quest::SetUpBarrels()
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return;
    std::vector<Barrel*> barrels;
    // Barrels are collected from both the global arena and the current area before any of them is
    // enabled or disabled.
    for (hvfw::Arena* arena : {scene->GetGlobalArena(), scene->GetCurrentArena()}) {
        if (arena == nullptr)
            continue;
        for (hv::Agent* agent : arena->GetAgents())
            if (Barrel* barrel = dynamic_cast<Barrel*>(agent))
                barrels.push_back(barrel);
    }
    for (Barrel* barrel : barrels) {
        // Only barrels named b0 to b5 are dressed here. For "b3" the loop stops at k = 3; any
        // other name reaches k = 6 and is skipped.
        int k = 0;
        while (k <= 5 && barrel->GetName() != NumberedHash("b", k))
            ++k;
        if (k > 5)
            continue;
        Bit bit = Bit::None();
        // A barrel counts as broken only if its index maps to a bit and that bit is set. A barrel
        // at index 6 to 10 is therefore never broken here.
        bool const broken = BarrelBit(static_cast<int>(barrel->GetIndex()), bit) && Bits().Has(bit);
        // Barrels b1, b2 and b4 hide a rune stone. It shows only after its barrel is broken and
        // until it is found.
        if (k == 1 || k == 2 || k == 4) {
            if (RuneStone* stone = GetAgentFromScene<RuneStone>(barrel->GetTarget()))
                EnableAgentFromScene(barrel->GetTarget(), !stone->IsFound() && broken);
            else
                hv::AutomationPrintf("Level5Quest: barrel b%d hides no rune stone\n", k);
        }
        // A broken barrel stays gone on every later entry.
        EnableAgentFromScene(barrel->GetName(), !broken);
    }
}

void Level5Quest::SetUpArea(int area)
{
    QuestBits<Triplets> const triplets(GetParent());
    QuestBits<Trophy> const trophy(GetParent());
    QuestBits<Tapestry> const tapestry(GetParent());
    // Each area is dressed only from saved bits, so re-entering an area reproduces its state.
    // Areas 3 and any above 7 get nothing here.
    switch (area) {
    case 0: {
        L5aHold(GetAgentFromScene<AdventureInteractable>(kL5aWardrobe),
                Bits().Has(kWardrobeOpen) ? "Dresser_Open" : "Dresser_Closed");
        if (tapestry.Has(Tapestry::kPathGameWon))
            EnableAgentFromScene("Triplets", false);
        AdventureCharacter* chest = GetAgentFromScene<AdventureInteractable>(kL5aChest);
        // With the chest still on the shelf, the chair slot stays hidden until the chair is
        // placed. With the chair placed and the chest open, the chest shows open and the slot
        // becomes inert. A chest on the floor shows its ground pose.
        if (!tapestry.Has(Tapestry::kChestOnFloor)) {
            if (!Bits().Has(kChairPlaced)) {
                EnableAgentFromScene(kL5aChairSlot, false);
            } else if (chest != nullptr && tapestry.Has(Tapestry::kChestOpen)) {
                L5aHold(chest, "ChestOnShelfOpen");
                L5aUntouchable(GetAgentFromScene<AdventureCharacter>(kL5aChairSlot));
            }
        } else {
            L5aHold(chest, tapestry.Has(Tapestry::kChestOpen) ? "ChestOnGroundOpen" : "ChestOnGround");
        }
        if (tapestry.Has(Tapestry::kBracket1Down))
            L5aHold(GetAgentFromScene<AdventureInteractable>("Bracket1"), "BracketOnGround");
        if (tapestry.Has(Tapestry::kBracket2Down))
            L5aHold(GetAgentFromScene<AdventureInteractable>("Bracket2"), "BracketOnGround");
        RuneStone* stone = GetAgentFromScene<RuneStone>(kL5aRsWardrobe);
        // The stone stays hidden until the wardrobe has been opened once, and again after it has
        // been found. When the wardrobe has never been opened, the second test stops at its first
        // operand, so a missing stone is never dereferenced.
        if (Bits().Has(kWardrobeOpened) && stone == nullptr)
            hv::AutomationPrintf("Level5Quest: no rsWardrobe in the castle; its step is skipped\n");
        else if (!Bits().Has(kWardrobeOpened) || stone->IsFound())
            EnableAgentFromScene(kL5aRsWardrobe, false);
        break;
    }
    case 1: {
        if (AdventureCharacter* table = Need("Table")) {
            table->DisableHighlighting();
            table->SetTouchSFX("");
        }
        if (tapestry.Has(Tapestry::kLibraryOpen))
            L5aHold(GetAgentFromScene<AdventureInteractable>("LibraryDoor"), "Door_Open");
        // The chair is gone from area 1 once it has been taken, and also once it has been placed.
        if (Bits().Has(kChairTaken) || Bits().Has(kChairPlaced))
            EnableAgentFromScene(kL5aChair, false);
        if (triplets.Has(Triplets::kMeatTaken))
            EnableAgentFromScene("Dinner_Meat", false);
        if (AdventureCharacter* mirror = GetAgentFromScene<AdventureInteractable>(kL5aMirror)) {
            L5aHold(mirror, "Mirror");
            mirror->DisableHighlighting();
        }
        if (triplets.Has(Triplets::kDoorOpen)) {
            AdventureCharacter* door = Need("TripletsDoor");
            hv::TileAnimation* anim = door != nullptr ? door->GetTileAnimation() : nullptr;
            if (anim != nullptr) {
                // GetTotalFrames is read only after the first Hold has made the opening sequence
                // current. A 24-frame opening is therefore parked on frame 23, showing the door
                // open.
                uint32_t const opening = hv::HashString("TripletsDoor_CA");
                anim->Hold(opening, 0, false, false);
                anim->Hold(opening, static_cast<int32_t>(anim->GetTotalFrames()) - 1, false, false);
                door->DisableMultiTapSound();
            }
        }
        break;
    }
    case 2:
        // The library triplets appear only after the path game is won. Once it is won, the
        // bookshelf stops highlighting.
        if (!tapestry.Has(Tapestry::kPathGameWon))
            EnableAgentFromScene("TripletsLibrary", false);
        else if (AdventureCharacter* shelf = GetAgentFromScene<AdventureCharacter>("Bookshelf"))
            shelf->DisableHighlighting();
        break;
    case 4: {
        if (AdventureCharacter* gate = Need("MoatGate"))
            gate->DelayedEnableHighlighting();
        if (AdventureCharacter* moat = Need("Moat"))
            moat->EnableHighlighting();
        AdventureCharacter* bush = Need("MumBearBush");
        // Once the bear is hidden, she is removed and the bush rustles on entry.
        if (triplets.Has(Triplets::kBearHidden)) {
            EnableAgentFromScene("MumBear", false);
            L5aPlay(bush, "BushRustle_CA");
        }
        if (bush != nullptr && bush->GetTileAnimation() != nullptr) {
            // The listener watches the bush's "SoundFX" markers and calls AnimListenerCallback. It
            // holds this quest's pointer, and the quest owns it and drops it on the next
            // transition.
            m_pBushListener.reset(new hvfw::AnimationListener(bush->GetTileAnimation()));
            m_pBushListener->AddCallbackType(kL5aSoundFX);
            m_pBushListener->AddListener(boost::bind(&Level5Quest::AnimListenerCallback, this,
                                                     boost::placeholders::_1, boost::placeholders::_2,
                                                     boost::placeholders::_3));
        }
        break;
    }
    case 5: {
        if (AdventureCharacter* dog = GetAgentFromScene<AdventureCharacter>("Dog")) {
            // A won trophy game removes the dog. Otherwise, once the meat is given, the dog eats;
            // with the key already taken it eats without one and becomes inert.
            if (trophy.Has(Trophy::kGameWon)) {
                EnableAgentFromScene("Dog", false);
            } else if (triplets.Has(Triplets::kMeatGiven)) {
                if (triplets.Has(Triplets::kHasKey)) {
                    L5aPlay(dog, "Dog_eat_NoKey_Loop_CA");
                    L5aUntouchable(dog);
                } else {
                    L5aPlay(dog, "Dog_eat_Key_Loop_CA");
                }
            }
        }
        if (tapestry.Has(Tapestry::kHasRedBook))
            EnableAgentFromScene(kL5aBookRed, false);
        if (triplets.Has(Triplets::kHasKey))
            L5aPlay(Need("Dog"), "Dog_Idles_NoKey");
        if (trophy.Has(Trophy::kTrophyDoorOpen))
            L5aPlay(Need("TrophyDoor"), "Door_Opened");
        if (trophy.Has(Trophy::kKeyDugOut))
            L5aUntouchable(Need("Flagstone"));
        break;
    }
    case 6:
        // The cursed charms are disabled on every entry to area 6, whatever the bits say.
        EnableAgentFromScene("CursedCharms", false);
        if (tapestry.Has(Tapestry::kTapestryDoorFree))
            L5aHold(GetAgentFromScene<AdventureInteractable>("TapestryRoomDoor"), "TapestryRoomDoor_Open");
        break;
    case 7:
        if (AdventureCharacter* tapestry = Need("Tapestry"))
            tapestry->DelayedEnableHighlighting();
        break;
    default:
        break;
    }
}

} // namespace game
