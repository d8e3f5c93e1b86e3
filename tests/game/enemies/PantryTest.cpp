/*
 * Tests the pantry door, the hanging meat and the mouse drawn with it. setPantryOpened and
 * setPantryClosed change the opened flag at once and queue door, sound and meat steps on the
 * pantry's own sequencer. The snap methods change door and meat at once and queue nothing.
 * RunScript ticks the pantry until that sequencer drains, logging each door sequence when it first
 * shows, together with the meat's visibility at that moment. A table checks which queued step ids
 * make a call refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "src/common/activity/adventure/interactables/MeatPantry.h"
#include "src/common/activity/adventure/interactables/MeatPantryFactory.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// Door sequences the log knows; any other hash is skipped, not logged.
char const* const kPantryNames[] = {"StoreRoom_Pantry_Closed", "StoreRoom_Pantry_Open", "StoreRoom_Pantry_Opened",
                                    "StoreRoom_Pantry_Close"};

class PantryTest : public enemytest::EnemyTest {
protected:
    game::MeatPantry* MakePantry() { return Make<game::MeatPantry>("InteractivesZone1"); }

    // Steps until the pantry's script is done, noting each door sequence shown and
    // whether the meat was visible when it first showed.
    struct DoorLog {
        std::vector<std::string> shown;
        std::vector<bool> meat;
    };
    static DoorLog RunScript(game::MeatPantry& p, int max = 100)
    {
        DoorLog log;
        // Starting from the current hash means the sequence already showing is not logged, only
        // later changes.
        uint32_t last = p.GetTileAnimation()->GetCurrentSequenceHash();
        // Stops when the sequencer is empty or after max ticks, so a pantry with nothing queued
        // logs nothing.
        for (int i = 0; i < max && !p.GetSequencer().IsEmpty(); ++i) {
            Tick(p);
            uint32_t const now = p.GetTileAnimation()->GetCurrentSequenceHash();
            if (now == last)
                continue;
            last = now;
            for (char const* n : kPantryNames) {
                if (hv::HashString(n) == now) {
                    log.shown.push_back(n);
                    // Sampling the meat on the tick a sequence first shows tells whether it
                    // appeared before or after the door moved.
                    log.meat.push_back(p.getMeatVisible());
                }
            }
        }
        return log;
    }
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        // Start records only, each cut after the source's last '/'.
        for (device::AudioRecord const& r : device::AudioRecords()) {
            if (r.kind == device::AudioRecord::Kind::Start)
                heard.push_back(r.source.substr(r.source.find_last_of('/') + 1));
        }
        return heard;
    }
};

TEST_F(PantryTest, TheMouseShowsInFrontOfTheDoorAndTheMeatStartsHidden)
{
    EnterZone(5);
    game::MeatPantry* p = MakePantry();
    EXPECT_EQ(game::MeatPantryFactory().GetElementTypeId(), hv::HashString("MeatPantry"));
    EXPECT_FALSE(p->getPantryOpened());
    EXPECT_TRUE(p->GetMouse()->m_bVisible);
    EXPECT_TRUE(p->GetMouse()->GetLoop());
    EXPECT_FALSE(p->getMeatVisible());
    // Mouse and meat both sit the same raw amount below the door's depth.
    hv::Fixed const door = p->GetTileAnimation()->GetDepth();
    EXPECT_EQ(p->GetMouse()->GetDepth(), door - hv::Fixed::FromRaw(6553));
    EXPECT_EQ(p->GetMeat()->GetDepth(), door - hv::Fixed::FromRaw(6553));
    EXPECT_EQ(p->GetMouse()->GetCurrentSequenceHash(), hv::HashString("StoreRoom_Pantry_Mouse"));
    EXPECT_EQ(p->GetMeat()->GetCurrentSequenceHash(), hv::HashString("Hanging_Meat"));
}

TEST_F(PantryTest, OpeningShowsTheMeatOnceOpenClosingHidesItFirst)
{
    EnterZone(5);
    game::MeatPantry* p = MakePantry();
    device::ClearAudioRecords();
    p->setPantryOpened(true);
    EXPECT_TRUE(p->getPantryOpened()); // at once
    DoorLog open = RunScript(*p);
    EXPECT_EQ(open.shown, (std::vector<std::string>{"StoreRoom_Pantry_Open", "StoreRoom_Pantry_Opened"}));
    // The meat is still hidden as the door starts opening and shown once the opened sequence is
    // up.
    EXPECT_EQ(open.meat, (std::vector<bool>{false, true}));
    EXPECT_TRUE(p->GetTileAnimation()->GetLoop());
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX_WardrobeOpen.ogg"});

    device::ClearAudioRecords();
    p->setPantryClosed();
    EXPECT_FALSE(p->getPantryOpened());
    DoorLog close = RunScript(*p);
    EXPECT_EQ(close.shown, (std::vector<std::string>{"StoreRoom_Pantry_Close", "StoreRoom_Pantry_Closed"}));
    // On closing, the meat is hidden before the door starts moving, so both samples are false.
    EXPECT_EQ(close.meat, (std::vector<bool>{false, false}));
    EXPECT_TRUE(p->GetTileAnimation()->GetLoop());
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX_WardrobeClose.ogg"});
}

TEST_F(PantryTest, OpeningAndClosingAtOnceRunOneAfterTheOther)
{
    EnterZone(5);
    game::MeatPantry* p = MakePantry();
    p->setPantryOpened(true);
    // The close call is accepted even with the opening still queued, and the two scripts run back
    // to back, hence the larger cap of 200 ticks.
    p->setPantryClosed();
    DoorLog log = RunScript(*p, 200);
    EXPECT_EQ(log.shown, (std::vector<std::string>{"StoreRoom_Pantry_Open", "StoreRoom_Pantry_Opened",
                                                   "StoreRoom_Pantry_Close", "StoreRoom_Pantry_Closed"}));
    EXPECT_FALSE(p->getPantryOpened());
    EXPECT_FALSE(p->getMeatVisible());
}

// One row of the refusal table.
struct PantryBlock {
    char const* what;
    bool open;       // the pantry's flag before the call
    int queuedId;    // a meat step queued with this id first (-1: none)
    bool opening;    // the call: setPantryOpened (else setPantryClosed)
    bool accepted;
};

class PantryBlockTest : public PantryTest, public ::testing::WithParamInterface<PantryBlock> {};

TEST_P(PantryBlockTest, AScriptIsRefusedWhileItsStepsAreQueuedOrTheDoorIsAlreadyThatWay)
{
    EnterZone(5);
    PantryBlock const& c = GetParam();
    game::MeatPantry* p = MakePantry();
    // snapOpen sets the flag and door without queuing, so the only queued step is the row's own.
    if (c.open)
        p->snapOpen();
    if (c.queuedId >= 0)
        p->setMeatVisible(true, static_cast<uint32_t>(c.queuedId));
    // Sums what HasSeqID reports for ids 0 to 2; a rise after the call means the call queued
    // something.
    uint32_t const before = p->GetSequencer().HasSeqID(0) + p->GetSequencer().HasSeqID(1) + p->GetSequencer().HasSeqID(2);
    if (c.opening)
        p->setPantryOpened(false);
    else
        p->setPantryClosed();
    uint32_t const after = p->GetSequencer().HasSeqID(0) + p->GetSequencer().HasSeqID(1) + p->GetSequencer().HasSeqID(2);
    // Per the rows, opening is refused behind a queued id-1 step and closing behind an id-2 step.
    // Other ids do not block. Either call is refused when the door already stands that way.
    EXPECT_EQ(after > before, c.accepted) << c.what;
    // A refused call leaves the flag as it was; an accepted one sets it at once to the way asked.
    EXPECT_EQ(p->getPantryOpened(), c.accepted ? c.opening : c.open) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ids, PantryBlockTest,
    ::testing::Values(PantryBlock{"opening a closed pantry", false, -1, true, true},
                      PantryBlock{"opening an open one", true, -1, true, false},
                      PantryBlock{"opening behind a queued id-1 step", false, 1, true, false},
                      PantryBlock{"opening behind an id-0 step", false, 0, true, true},
                      PantryBlock{"opening behind an id-2 step", false, 2, true, true},
                      PantryBlock{"closing an open pantry", true, -1, false, true},
                      PantryBlock{"closing a closed one", false, -1, false, false},
                      PantryBlock{"closing behind a queued id-2 step", true, 2, false, false},
                      PantryBlock{"closing behind an id-1 step", true, 1, false, true}));

TEST_F(PantryTest, SnapsChangeTheDoorAtOnceWithoutASound)
{
    EnterZone(5);
    game::MeatPantry* p = MakePantry();
    device::ClearAudioRecords();
    p->snapOpen();
    EXPECT_TRUE(p->getPantryOpened());
    EXPECT_EQ(p->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("StoreRoom_Pantry_Opened"));
    // Snapping jumps straight to frame 0 of the opened sequence, with no opening animation and no
    // queued step.
    EXPECT_EQ(p->GetTileAnimation()->GetCurrentFrame(), 0);
    p->snapMeatVisible(true);
    EXPECT_TRUE(p->getMeatVisible());
    p->snapClosed();
    EXPECT_FALSE(p->getPantryOpened());
    EXPECT_EQ(p->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("StoreRoom_Pantry_Closed"));
    EXPECT_TRUE(p->GetSequencer().IsEmpty());
    // Neither snap starts a sound.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(PantryTest, TheDoorTheMeatAndTheMouseAreHitInsideTheirRectanglesEdgesIncluded)
{
    EnterZone(5);
    game::MeatPantry* p = MakePantry();
    uint32_t const current = hv::TileAnimation::CurrentSequence;
    hv::Rectangle const door = p->GetTileAnimation()->GetRect(hv::HashString("PantryDoor"), -1, current);
    hv::Rectangle const meat = p->GetMeat()->GetRect(game::AdventureCharacter::kBoundsSeries, -1, current);
    hv::Rectangle const mouse = p->GetMouse()->GetRect(game::AdventureCharacter::kBoundsSeries, -1, current);
    // Sizes the rows rely on: a 32-wide door, 10-wide meat and a 10-high mouse.
    ASSERT_EQ(door.right - door.left, hv::Fixed(32));
    ASSERT_EQ(meat.right - meat.left, hv::Fixed(10));
    ASSERT_EQ(mouse.bottom - mouse.top, hv::Fixed(10));
    hv::Fixed const one(1);
    struct Row {
        char const* what;
        hv::Vector2 p;
        bool door, meat, mouse;
    };
    // Each rectangle counts its edges: a corner hits and one unit past it misses. The meat's
    // bottom-right corner is also inside the door, and the meat is hit though hidden. The mouse's
    // lower corner lies outside the door.
    for (Row const& r : {Row{"door's corner", hv::Vector2(door.left, door.top), true, false, false},
                         Row{"outside the door", hv::Vector2(door.left - one, door.top), false, false, false},
                         Row{"meat's corner", hv::Vector2(meat.right, meat.bottom), true, true, false},
                         Row{"beside the meat", hv::Vector2(meat.right + one, meat.bottom), true, false, false},
                         Row{"mouse's corner, below the door", hv::Vector2(mouse.left, mouse.bottom), false, false, true},
                         Row{"below the mouse", hv::Vector2(mouse.left, mouse.bottom + one), false, false, false}}) {
        EXPECT_EQ(p->getCollidesWithPantryDoor(r.p), r.door) << r.what;
        EXPECT_EQ(p->getCollidesWithMeat(r.p), r.meat) << r.what << " (the meat is hidden)";
        EXPECT_EQ(p->getCollidesWithMouse(r.p), r.mouse) << r.what;
    }
}

} // namespace
