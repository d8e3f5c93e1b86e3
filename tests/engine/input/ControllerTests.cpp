// Controllers: raw bits through the button maps and screen 0's orientation to the
// triggered, held and released words; snapshots; script controllers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/ScriptController.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::ButtonMap;
using hv::Controller;
using hv::ControllerState;
using hv::ScriptController;

// Raw bits in the order of the expected words below.
constexpr uint32_t kRawBits[12] = {0x001, 0x002, 0x004, 0x008, 0x010, 0x020, 0x040, 0x080, 0x100, 0x200, 0x400, 0x800};

// Every test starts a tablet display first, so screen 0 exists and its orientation is what the
// controller reads when it turns the pad; Turn sets that orientation through ScreenManager.
class ControllerTest : public DisplayTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before StartDisplay can bring up the model's screen.
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
    }
    void Turn(uint32_t orientation) { hv::ScreenManager::Get()->SetOrientation(orientation); }
};

// Sweeps the twelve raw bits through each map and orientation. Orientation 1 swaps the four low
// bits (raw 0x1 reads 0x8), and orientation 3 also swaps 0x40 with 0x80. The sideways map folds
// raw 0x200 and 0x400 into one engine bit, 0x400. The null map reports nothing.
TEST_F(ControllerTest, EveryRawButtonThroughEveryMapAndOrientation)
{
    struct Row {
        char const* map;
        ButtonMap buttons;
        uint32_t orientation;
        // Entry i is the engine word expected for kRawBits[i] under this map and orientation.
        uint32_t reported[12]; // engine bits for each raw bit of kRawBits
    } const rows[] = {
        {"normal", hv::ButtonMapNormal, 0, {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {"normal", hv::ButtonMapNormal, 1, {0x8, 0x4, 0x1, 0x2, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {"normal", hv::ButtonMapNormal, 2, {0x4, 0x8, 0x2, 0x1, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {"normal", hv::ButtonMapNormal, 3, {0x2, 0x1, 0x8, 0x4, 0x10, 0x20, 0x80, 0x40, 0x100, 0x200, 0x400, 0x800}},
        {"sideways",
         hv::ButtonMapSideways,
         0,
         {0x8, 0x4, 0x1, 0x2, 0x10, 0x20, 0x40, 0x80, 0x100, 0x400, 0x400, 0x800}},
        {"sideways",
         hv::ButtonMapSideways,
         1,
         {0x2, 0x1, 0x8, 0x4, 0x10, 0x20, 0x40, 0x80, 0x100, 0x400, 0x400, 0x800}},
        {"sideways",
         hv::ButtonMapSideways,
         3,
         {0x4, 0x8, 0x2, 0x1, 0x10, 0x20, 0x80, 0x40, 0x100, 0x400, 0x400, 0x800}},
        {"null", hv::ButtonMapNull, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (Row const& r : rows) {
        Turn(r.orientation);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(::testing::Message()
                         << r.map << " map, orientation " << r.orientation << ", raw 0x" << std::hex << kRawBits[i]);
            // A fresh controller for each bit, so no previous word from the last bit can turn a
            // press into a hold.
            Controller c;
            c.SetButtonMap(r.buttons);
            uint32_t const bits = r.reported[i];
            // Down, still down, up: triggered, then held, then released.
            c.UpdateButtons(kRawBits[i], true);
            EXPECT_EQ(c.m_uTriggered, bits);
            EXPECT_EQ(c.m_uHeld, 0u);
            c.UpdateButtons(kRawBits[i], true);
            EXPECT_EQ(c.m_uTriggered, 0u);
            EXPECT_EQ(c.m_uHeld, bits);
            c.UpdateButtons(0, true);
            // The release is read through the getter with every mask bit set, after the all-up
            // update.
            EXPECT_EQ(c.GetReleasedButtons(0xFFFFFFFFu), bits);
            EXPECT_EQ(c.m_uHeld, 0u);
            // Without turning, the pad reads as upright whatever the screen does.
            Controller upright;
            upright.SetButtonMap(r.buttons);
            upright.UpdateButtons(kRawBits[i], false);
            // Orientation 0 here is the upright reading that the unturned update has to match.
            uint32_t const uprightBits = Controller::MapButtons(kRawBits[i], r.buttons, 0);
            EXPECT_EQ(upright.m_uTriggered, uprightBits);
        }
    }
}

// Update on a ControllerState turns the pad with screen 0, so at orientation 1 right reads as up.
TEST_F(ControllerTest, UpdateTurnsThePadWithTheScreen)
{
    Turn(1);
    Controller c;
    ControllerState raw;
    raw.m_uButtons = Controller::kRight;
    c.Update(raw);
    EXPECT_EQ(c.m_uTriggered, Controller::kUp);
    // The unturned read of right is a different bit from the kUp stored in the previous word, so
    // nothing is held and right counts as a fresh trigger.
    c.UpdateButtons(Controller::kRight, false);
    EXPECT_EQ(c.m_uHeld, 0u) << "the same button, read unturned, is another bit";
    EXPECT_EQ(c.m_uTriggered, Controller::kRight);
}

// Each step is one update. 0x10 twice goes from triggered to held. 0x30 adds the new 0x20 as
// triggered while 0x10 stays held. 0x20 alone releases 0x10. 0 releases 0x20.
TEST_F(ControllerTest, HeldNeedsTwoUpdatesAndRawBitsOutsideTheMaskAreIgnored)
{
    Controller c;
    struct Step {
        uint32_t raw;
        uint32_t triggered, held, released;
    } const steps[] = {
        {0x10, 0x10, 0, 0}, {0x10, 0, 0x10, 0}, {0x30, 0x20, 0x10, 0}, {0x20, 0, 0x20, 0x10}, {0, 0, 0, 0x20},
    };
    for (Step const& s : steps) {
        c.UpdateButtons(s.raw, true);
        EXPECT_EQ(c.GetTriggeredButtons(0xFFFFFFFFu), s.triggered) << s.raw;
        EXPECT_EQ(c.GetHeldButtons(0xFFFFFFFFu), s.held) << s.raw;
        EXPECT_EQ(c.GetReleasedButtons(0xFFFFFFFFu), s.released) << s.raw;
    }
    // After the final all-up step nothing is triggered, so a narrower mask also reads 0.
    EXPECT_EQ(c.GetTriggeredButtons(0x20), 0u);

    // The subclass only exposes the protected enable mask. A disabled bit is dropped from the raw
    // word before the words are built.
    struct Masked : Controller {
        void Disable(uint32_t bits) { m_uEnableMask &= ~bits; }
    } m;
    m.Disable(0x10);
    m.UpdateButtons(0x30, true);
    EXPECT_EQ(m.m_uTriggered, 0x20u);
    m.Clear();
    m.UpdateButtons(0x10, true);
    EXPECT_EQ(m.m_uTriggered, 0x10u) << "Clear enables every bit again";
}

// SetButtonMap resets the words straight away rather than at the next update, so a held 0x10 is
// gone before any new input arrives.
TEST_F(ControllerTest, ANewMapClearsTheWordsAtOnce)
{
    Controller c;
    c.UpdateButtons(0x10, true);
    c.UpdateButtons(0x10, true);
    ASSERT_EQ(c.m_uHeld, 0x10u);
    c.SetButtonMap(hv::ButtonMapNull);
    EXPECT_EQ(c.m_uHeld, 0u);
    EXPECT_EQ(c.GetButtonState(), 0u);
    // The null map sends every raw value, even all twelve bits, to zero, so the snapshot stays
    // zero.
    for (uint32_t raw : {0xFFFu, 0x10u, 0u}) {
        c.UpdateButtons(raw, true);
        EXPECT_EQ(c.GetButtonState(), 0u);
    }
}

// A snapshot packs four 16-bit words, from high to low: current, previous, triggered and released.
// Held is not stored. It is rebuilt as current AND previous, 0x21 & 0x30 = 0x20.
TEST_F(ControllerTest, SnapshotsKeepSixteenBitWords)
{
    Controller c;
    c.UpdateButtons(0x30, true);
    c.UpdateButtons(0x21, true); // current 0x21, previous 0x30, triggered 0x01, released 0x10
    uint64_t const snap = c.GetButtonState();
    EXPECT_EQ(snap, 0x0021003000010010ull);
    Controller d;
    d.SetButtonState(snap);
    EXPECT_EQ(d.GetButtonState(), snap);
    EXPECT_EQ(d.m_uHeld, 0x20u);
    EXPECT_EQ(d.m_uTriggered, 0x01u);

    // A word wider than 16 bits spills into its neighbour's place, and comes back cut.
    struct Wide : Controller {
        // Writes the current word directly, bypassing the masked update path.
        void SetCurrent(uint32_t v) { m_uCurrent = v; }
    } w;
    w.SetCurrent(0x10001);
    // Only the low 16 bits of 0x10001 survive in the top word, giving 0x0001.
    EXPECT_EQ(w.GetButtonState(), 0x0001000000000000ull);
    // Gives current 0xFFFF, previous 0x1234, triggered 0x0001 and released 0. Held is then 0xFFFF
    // & 0x1234 = 0x1234.
    w.SetButtonState(0xFFFF123400000000ull | 0x10000ull);
    EXPECT_EQ(w.GetButtonState(), 0xFFFF123400010000ull);
    EXPECT_EQ(w.m_uHeld, 0x1234u);
}

// Without mix the device word (kFaceB) plays no part. The script's bits are reported unturned even
// at orientation 1, and the mask argument is ignored.
TEST_F(ControllerTest, ScriptControllerWithoutMixIgnoresTheDevice)
{
    Turn(1);
    ScriptController s(false);
    s.SetButtonPressed(Controller::kRight | Controller::kFaceA, true);
    ControllerState device;
    device.m_uButtons = Controller::kFaceB;
    s.Update(device);
    // Every getter reports the script's bits, whatever the mask; unturned.
    EXPECT_EQ(s.GetTriggeredButtons(0), Controller::kRight | Controller::kFaceA);
    EXPECT_EQ(s.GetHeldButtons(0), 0u);
    s.Update(device);
    EXPECT_EQ(s.GetHeldButtons(0), Controller::kRight | Controller::kFaceA);
    EXPECT_EQ(s.m_uHeld, Controller::kRight | Controller::kFaceA) << "the controller's own words follow the script";
    s.SetButtonPressed(Controller::kFaceA, false);
    s.Update(device);
    // Dropping kFaceA from the script shows up as a release on the next update.
    EXPECT_EQ(s.GetReleasedButtons(0), Controller::kFaceA);
    EXPECT_EQ(device.m_uButtons, Controller::kFaceB);
}

// With mix, the controller's words combine the device word, turned with the screen, and the
// script's bits. The device state passed in stays unchanged.
TEST_F(ControllerTest, ScriptControllerWithMixAddsToTheDeviceAndLeavesItsStateAlone)
{
    Turn(1);
    ScriptController s(true);
    s.SetButtonPressed(Controller::kFaceA, true);
    ControllerState device;
    device.m_uButtons = Controller::kRight;
    device.m_uExtra = 0x8000;
    s.Update(device);
    EXPECT_EQ(device.m_uButtons, Controller::kRight);
    EXPECT_EQ(device.m_uExtra, 0x8000u);
    // The device's right turns with the screen; the mask filters only the controller's words.
    EXPECT_EQ(s.m_uTriggered, Controller::kUp | Controller::kFaceA);
    // The mask filters only the controller's words: with mask 0 only the script's kFaceA remains,
    // and with mask kUp the turned device bit is added back.
    EXPECT_EQ(s.GetTriggeredButtons(Controller::kUp), Controller::kUp | Controller::kFaceA);
    EXPECT_EQ(s.GetTriggeredButtons(0), Controller::kFaceA);

    // In mix mode Clear empties the script state and also the controller's own words.
    s.Clear();
    EXPECT_EQ(s.GetScriptState().m_uButtons, 0u);
    EXPECT_EQ(s.GetTriggeredButtons(0xFFFFFFFFu), 0u) << "with mix, Clear clears the controller too";
}

// SetState runs an update at once. The script words go through it twice, so they end up held
// rather than triggered. The controller's own words see only one change, so kFaceB is triggered
// there.
TEST_F(ControllerTest, SetStateRunsOneUpdateAtOnce)
{
    ScriptController s(false);
    ControllerState state;
    state.m_uButtons = Controller::kFaceB;
    s.SetState(state);
    // The script words were mapped twice: nothing triggered there, both words the bits.
    EXPECT_EQ(s.GetTriggeredButtons(0), 0u);
    EXPECT_EQ(s.GetHeldButtons(0), Controller::kFaceB);
    EXPECT_EQ(s.m_uTriggered, Controller::kFaceB) << "the controller's own words carry the change";
}

} // namespace
