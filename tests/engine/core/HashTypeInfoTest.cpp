/*
 * Checks the engine's 32-bit string hash against fixed djb2 values through its string, buffer and
 * incremental entry points. It then checks the type records that HV_DEFINE_RTTI builds, and the
 * downcasts and IsA tests that use them. The hierarchy is a four-level chain below RTTIBase plus a
 * class that inherits RTTIBase second, so a downcast from the base must move the pointer.
 */
#include "engine/core/HashString.h"
#include "engine/core/TypeInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(HashString, Djb2Constants)
{
    // Each id follows h = h * 33 + byte from 5381, wrapping at 32 bits; for "a" that is 5381 * 33
    // + 97 = 177670 = 0x2B606.
    struct Case { const char* text; uint32_t id; };
    const Case cases[] = {
        {"", 5381u},
        {"a", 0x2B606u},
        {"abc", 0xB885C8Bu},
        {"Path", 0x7C8A99D2u},
        {"Scene", 0xE14F7B3u},
        {"Agent", 0xCD17034u},
        {"Collision", 0x5C651AB1u},
        {"\xE9", 0x2B68Eu},  // bytes are unsigned
    };
    // Three entry points must agree on each case: the C string, the std::string overload, and
    // appending the text to the starting value 5381.
    for (const Case& c : cases) {
        EXPECT_EQ(hv::HashString(c.text), c.id) << c.text;
        EXPECT_EQ(hv::HashString(std::string(c.text)), c.id) << c.text;
        EXPECT_EQ(hv::HashAppend(5381u, c.text), c.id) << c.text;
    }
    // A null pointer hashes like the empty string, to the starting value.
    EXPECT_EQ(hv::HashString(nullptr), 5381u);
}

TEST(HashString, AppendAndBuffers)
{
    EXPECT_EQ(hv::HashAppend(hv::HashString("Coll"), "ision"), hv::HashString("Collision"));
    // Appending one char continues the same recurrence, so "Rig" followed by '3' equals "Rig3".
    EXPECT_EQ(hv::HashAppend(hv::HashString("Rig"), '3'), hv::HashString("Rig3"));
    EXPECT_EQ(hv::HashAppend(1234u, ""), 1234u);
    // From 0 the result is just the byte, 0xE9 = 233, which shows the char is taken as unsigned
    // rather than as -23.
    EXPECT_EQ(hv::HashAppend(0u, '\xE9'), 0xE9u);

    const unsigned char bytes[] = {'a', 'b', 'c', 0xE9};
    EXPECT_EQ(hv::HashBuffer(bytes, 3), 0xB885C8Bu);
    EXPECT_EQ(hv::HashBuffer(bytes, 0), 5381u);
    EXPECT_EQ(hv::HashBufferAppend(77u, bytes, 0), 77u);
    // Hashing "ab" and then appending the third byte gives the same value as hashing "abc" whole.
    EXPECT_EQ(hv::HashBufferAppend(hv::HashString("ab"), bytes + 2, 1), 0xB885C8Bu);
    // Wraps in 32 bits: a long name must still match the incremental form.
    const char* longName = "ThisIsAVeryLongNameThatOverflowsManyTimes";
    EXPECT_EQ(hv::HashString(longName),
              hv::HashBuffer(reinterpret_cast<unsigned char const*>(longName), 41));
    // HashString must be constexpr for this static_assert to compile.
    static_assert(hv::HashString("Agent") == 0xCD17034u, "usable at compile time");
}

// A small hierarchy like the engine's; the window-like class has another base
// first, so the downcast must adjust the pointer.
struct OtherBase { virtual ~OtherBase() {} int pad = 0; };

class TAgent : public hv::RTTIBase
{
    HV_DECLARE_RTTI
    virtual ~TAgent() {}
};
class TEntity : public TAgent { HV_DECLARE_RTTI };
class TCharacter : public TEntity { HV_DECLARE_RTTI };
class THero : public TCharacter { HV_DECLARE_RTTI };
// OtherBase comes first, so the RTTIBase subobject sits at a nonzero offset inside TWindow.
class TWindow : public OtherBase, public hv::RTTIBase
{
    HV_DECLARE_RTTI
    virtual ~TWindow() {}
};

// Each record's id is hashed from the quoted name, which may differ from the class name, and its
// parent link points at the named base's record.
HV_DEFINE_RTTI(TAgent, "TAgent", hv::RTTIBase)
HV_DEFINE_RTTI(TEntity, "TEntity", TAgent)
HV_DEFINE_RTTI(TCharacter, "TCharacter", TEntity)
HV_DEFINE_RTTI(THero, "THero", TCharacter)
HV_DEFINE_RTTI(TWindow, "hv::TWindow", hv::RTTIBase)

TEST(TypeInfo, RecordsAndDowncasts)
{
    // The root record has id 0 and no parent, which ends every parent chain.
    EXPECT_EQ(hv::RTTIBase::typeInfo.m_uId, 0u);
    EXPECT_EQ(hv::RTTIBase::typeInfo.m_pParent, nullptr);
    EXPECT_STREQ(hv::RTTIBase::typeInfo.m_pName, "RTTIBase");
    EXPECT_EQ(TEntity::typeInfo.m_uId, hv::HashString("TEntity"));
    EXPECT_EQ(TEntity::typeInfo.m_pParent, &TAgent::typeInfo);

    TEntity entity;
    TCharacter character;
    THero hero;
    TWindow window;

    // An entity sits above TCharacter, so the downcast gives null, while a hero two levels below
    // passes.
    EXPECT_EQ(hv::dynamic_downcast<TCharacter>(&entity), nullptr);
    EXPECT_EQ(hv::dynamic_downcast<TCharacter>(&character), &character);
    EXPECT_EQ(hv::dynamic_downcast<TCharacter>(&hero), &hero);
    EXPECT_EQ(hv::dynamic_downcast<TCharacter>(static_cast<hv::RTTIBase*>(nullptr)), nullptr);
    EXPECT_EQ(hv::dynamic_downcast<TEntity>(&window), nullptr);

    hv::RTTIBase* pWindowBase = &window;
    // This confirms the base pointer really is offset, so the next check proves the downcast
    // undoes the adjustment.
    EXPECT_NE(static_cast<void*>(pWindowBase), static_cast<void*>(&window));
    EXPECT_EQ(hv::dynamic_downcast<TWindow>(pWindowBase), &window);

    hv::RTTIBase const* pConst = &hero;
    EXPECT_EQ(hv::dynamic_downcast<TAgent>(pConst), &hero);

    for (hv::RTTIBase* p : std::initializer_list<hv::RTTIBase*>{&entity, &character, &hero, &window})
        EXPECT_TRUE(p->IsA<hv::RTTIBase>());
    EXPECT_TRUE(hero.IsA<TEntity>());
    EXPECT_FALSE(entity.IsA<THero>());
}

} // namespace
