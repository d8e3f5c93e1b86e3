/*
 * Tests the settings registry. The checks cover creating and destroying its single instance, how
 * registration fixes bounds and steps for each type, and how values are stored and read back
 * across types. They also cover change callbacks, category ordering and lookup by name, and
 * printing. Each setting keeps its value, bounds and step as Fixed, and the tests compare their
 * raw forms.
 */
#include "engine/core/Settings.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

using hv::Fixed;
using hv::Setting;
using hv::Settings;

class SettingsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh registry, and TearDown destroys it so registrations do not carry into
    // the next test.
    void SetUp() override
    {
        Settings::Create();
        s = Settings::s_pSettings;
    }
    void TearDown() override { Settings::Destroy(); }
    Settings* s = nullptr;
};

TEST_F(SettingsTest, CreateIsIdempotentAndDestroyClears)
{
    Settings* first = Settings::s_pSettings;
    Settings::Create();
    EXPECT_EQ(Settings::s_pSettings, first);
    Settings::Destroy();
    EXPECT_EQ(Settings::s_pSettings, nullptr);
    // Destroy without an instance is expected to do nothing.
    Settings::Destroy();  // harmless without a registry
    // Recreates the registry so the fixture's TearDown has one to destroy and s does not point at
    // freed memory.
    Settings::Create();
    s = Settings::s_pSettings;
}

TEST_F(SettingsTest, RegistrationBoundsAndSteps)
{
    struct Case { const char* what; Setting* p; uint32_t type; Fixed value, min, max, step; };
    // A zero step becomes a tenth of the range, raised to 1 for integers: a range of 100 gives 10,
    // while 5 gives 0.5, which becomes 1. Integer steps lose their sign, real steps keep it, and
    // swapped bounds are exchanged. For a real in [0, 1], the tenth is the raw value 6553, rounded
    // down.
    const Case cases[] = {
        {"u32 step 0 is a tenth of the range", s->RegisterU32("a", 5, 0, 100, 0, "c"), Setting::kU32,
         Fixed(5), Fixed(0), Fixed(100), Fixed(10)},
        {"u32 tenth below 1 is raised", s->RegisterU32("b", 1, 0, 5, 0, "c"), Setting::kU32,
         Fixed(1), Fixed(0), Fixed(5), Fixed(1)},
        {"swapped bounds are put right", s->RegisterU32("c", 3, 10, 0, 2, "c"), Setting::kU32,
         Fixed(3), Fixed(0), Fixed(10), Fixed(2)},
        {"real step 0", s->RegisterReal("d", Fixed(0.5), Fixed(0), Fixed(1), Fixed(0), "c"), Setting::kReal,
         Fixed(0.5), Fixed(0), Fixed(1), Fixed::FromRaw(6553)},
        {"negative real step stays", s->RegisterReal("e", Fixed(0), Fixed(-1), Fixed(1), Fixed(-0.25), "c"),
         Setting::kReal, Fixed(0), Fixed(-1), Fixed(1), Fixed(-0.25)},
        {"negative integer step turns positive", s->RegisterS32("f", -2, -10, 10, -3, "c"), Setting::kS32,
         Fixed(-2), Fixed(-10), Fixed(10), Fixed(3)},
        {"s16", s->RegisterS16("g", -1, 5, -5, 0, "c"), Setting::kS16, Fixed(-1), Fixed(-5), Fixed(5), Fixed(1)},
        {"u16", s->RegisterU16("h", 7, 0, 50, 0, "c"), Setting::kU16, Fixed(7), Fixed(0), Fixed(50), Fixed(5)},
        {"char ignores its step", s->RegisterChar("i", 'B', 'A', 'Z', 5, "c"), Setting::kChar,
         Fixed('B'), Fixed('A'), Fixed('Z'), Fixed(1)},
        {"bool", s->RegisterBool("j", true, "c"), Setting::kBool, Fixed(1), Fixed(0), Fixed(1), Fixed(1)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.p, nullptr) << c.what;
        // Comparing raw values checks the exact stored bits.
        EXPECT_EQ(c.p->m_uType, c.type) << c.what;
        EXPECT_EQ(c.p->m_rValue.GetRaw(), c.value.GetRaw()) << c.what;
        EXPECT_EQ(c.p->m_rMin.GetRaw(), c.min.GetRaw()) << c.what;
        EXPECT_EQ(c.p->m_rMax.GetRaw(), c.max.GetRaw()) << c.what;
        EXPECT_EQ(c.p->m_rStep.GetRaw(), c.step.GetRaw()) << c.what;
    }
}

TEST_F(SettingsTest, ValuesKeepSixteenBits)
{
    s->RegisterU32("u", 0, 0, 100, 1, "1.Global");
    s->RegisterReal("r", Fixed(0), Fixed(-10), Fixed(10), Fixed(1), "1.Global");

    // 100000 is 0x186A0; only the low 16 bits, 0x86A0, are kept, and because bit 15 is set the
    // value reads back sign-extended as 0xFFFF86A0.
    s->SetU32Value("u", 100000);
    EXPECT_EQ(s->GetU32Value("u"), 0xFFFF86A0u);  // bit 15 spreads into the upper half
    s->SetU32Value("u", 250);                      // not clamped to the range
    EXPECT_EQ(s->GetU32Value("u"), 250u);

    s->SetRealValue("r", Fixed(-1.5));
    EXPECT_EQ(s->GetU32Value("r"), 0xFFFFFFFEu);   // the shift rounds down
    s->SetRealValue("r", Fixed(-1));
    EXPECT_EQ(s->GetU16Value("r"), 65535u);
    EXPECT_EQ(s->GetS16Value("r"), -1);
    EXPECT_EQ(s->GetS32Value("r"), -1);
    EXPECT_EQ(s->GetRealValue("r"), Fixed(-1));
    // Any nonzero value reads as true.
    EXPECT_TRUE(s->GetBoolValue("r"));

    // Setters of any type work on a setting registered as another type, and each value reads back
    // through the matching getter.
    s->SetCharValue("r", 'x');
    EXPECT_EQ(s->GetCharValue("r"), 'x');
    s->SetS16Value("r", -300);
    EXPECT_EQ(s->GetS16Value("r"), -300);
    s->SetU16Value("r", 40000);
    EXPECT_EQ(s->GetU16Value("r"), 40000u);
    s->SetBoolValue("r", false);
    EXPECT_FALSE(s->GetBoolValue("r"));

    // Unregistered names read as zero and ignore writes.
    s->SetU32Value("missing", 3);
    EXPECT_EQ(s->GetU32Value("missing"), 0u);
    EXPECT_FALSE(s->GetBoolValue("missing"));
    EXPECT_EQ(s->GetRealValue("missing"), Fixed(0));
    EXPECT_EQ(s->GetCharValue("missing"), '\0');
}

struct Recorder
{
    int calls = 0;
    const char* lastName = nullptr;
    hv::SettingChangedNotifier* pNotifier = nullptr;
    static void OnChanged(void* object, char const* name)
    {
        Recorder* r = static_cast<Recorder*>(object);
        ++r->calls;
        r->lastName = name;
        // Changing it again from inside the callback must not recurse.
        Settings::s_pSettings->SetU32Value(name, 99);
    }
};

TEST_F(SettingsTest, NotificationOnlyOnChangeAndWithoutReentry)
{
    Recorder rec;
    // The third field is the flag held while the callback runs; it must be false again once the
    // callback returns.
    hv::SettingChangedNotifier notifier = {&rec, &Recorder::OnChanged, false};
    s->RegisterU32("n", 1, 0, 100, 1, "c", &notifier);

    s->SetU32Value("n", 1);  // same value: no call
    EXPECT_EQ(rec.calls, 0);
    // The change triggers one call; the callback's own write of 99 updates the value but does not
    // call back again.
    s->SetU32Value("n", 2);
    EXPECT_EQ(rec.calls, 1);
    EXPECT_STREQ(rec.lastName, "n");
    EXPECT_EQ(s->GetU32Value("n"), 99u);
    EXPECT_FALSE(notifier.m_bInCallback);

    hv::SettingChangedNotifier noObject = {nullptr, &Recorder::OnChanged, false};
    s->RegisterBool("quiet", false, "c", &noObject);
    s->SetBoolValue("quiet", true);  // a notifier without an object is never called
    EXPECT_EQ(rec.calls, 1);

    // The menu's step clamps to the range and notifies like the setters.
    Setting* p = s->Find("n");
    p->m_rValue = Fixed(98);
    // Stepping up from 98 by 1 reaches 99, a change, so the callback runs; its write of 99 is then
    // no change.
    p->Step(true);
    EXPECT_EQ(s->GetU32Value("n"), 99u);
    EXPECT_EQ(rec.calls, 2);
    p->m_rValue = Fixed(100);
    // At 100 a step up is clamped to the maximum, the value stays the same, and no callback
    // follows.
    p->Step(true);
    EXPECT_EQ(s->GetU32Value("n"), 100u);
    EXPECT_EQ(rec.calls, 2);
}

TEST_F(SettingsTest, CategoriesInByteOrderAndLookupOrder)
{
    // Three settings share the name "dup" across two categories.
    Setting* debug = s->RegisterBool("dup", false, "2.Debug");
    Setting* global = s->RegisterBool("dup", true, "1.Global");
    Setting* global2 = s->RegisterBool("dup", false, "1.Global");
    s->RegisterBool("q", false, "!Quests");
    s->RegisterBool("adv", false, "A0.Adventure");
    // The setting found is the first one registered in "1.Global", even though the "2.Debug" one
    // was registered earlier, because "1.Global" comes first in byte order.
    EXPECT_EQ(s->Find("dup"), global);
    EXPECT_NE(s->Find("dup"), global2);
    EXPECT_NE(s->Find("dup"), debug);
    EXPECT_EQ(s->Find(nullptr), nullptr);

    std::vector<std::string> order;
    for (auto const& category : s->GetCategories())
        order.push_back(category.first);
    // Names sort by byte value: '!' (0x21) before the digits (0x30 to 0x39), which come before
    // capitals, so "!Quests" leads and "A0.Adventure" ends.
    EXPECT_EQ(order, (std::vector<std::string>{"!Quests", "1.Global", "2.Debug", "A0.Adventure"}));
    EXPECT_EQ(s->GetCategoryCount(), 4u);
    EXPECT_EQ(s->GetSettingCount("1.Global"), 2u);
    // Index 1 in "1.Global" is the second setting registered there.
    EXPECT_EQ(s->GetSetting("1.Global", 1), global2);
    EXPECT_EQ(s->GetSetting("1.Global", 2), nullptr);  // past the end: no throw
    EXPECT_EQ(s->GetSetting("nope", 0), nullptr);
}

TEST_F(SettingsTest, PrintValue)
{
    struct Case { Setting* p; const char* text; };
    const Case cases[] = {
        {s->RegisterBool("b", true, "c"), "TRUE"},
        {s->RegisterBool("b0", false, "c"), "FALSE"},
        {s->RegisterU32("u", 45, 0, 100, 1, "c"), "45"},
        {s->RegisterS32("s", -7, -10, 10, 1, "c"), "-7"},
        {s->RegisterReal("r", Fixed(0.5), Fixed(0), Fixed(1), Fixed(0), "c"), "0.500000"},
        {s->RegisterChar("ch", 'Q', 'A', 'Z', 1, "c"), "Q"},
    };
    for (const Case& c : cases) {
        char buffer[20];
        // Filling with 'z' first shows the output is terminated, rather than relying on a zeroed
        // buffer.
        std::memset(buffer, 'z', sizeof buffer);
        c.p->PrintValue(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text);
    }
    char tiny[3];
    // A 3-byte buffer holds two characters and the terminator, so FALSE prints as "FA".
    cases[1].p->PrintValue(tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "FA");  // cut to the buffer
}

} // namespace
