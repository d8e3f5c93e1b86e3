// The font manager: fonts shared by name and size and counted, looked up by key for
// GetFont and by address for ReleaseFont, deleted with the last release or with the
// manager, and loaded again when asked for after that.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "engine/text/FontManager.h"
#include "tests/engine/text/TextTestSupport.h"

namespace {

using hv::Font;
using hv::FontData;
using hv::FontManager;

class FontManagerTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // Two files share one name at sizes 12 and 10, so the manager has to key on both. The
        // size-10 font has a single glyph, 'A', with an advance of 4, and the measuring check
        // below uses it to tell the two fonts apart.
        Write("VUDevev", 12, texttest::Letters());
        Write("VUDevev", 10, texttest::BoxFont({{'A', 3, 4, 0}}));
        FontManager::Create();
    }
    void TearDown() override
    {
        // Destroying the manager unloads its fonts and deletes their textures, as the destroy test
        // checks, so it runs before the base fixture's own teardown.
        FontManager::Destroy();
        TextTest::TearDown();
    }
    static FontManager& Manager() { return *FontManager::sm_pInstance; }
    // GetFontData returns null for a font the manager no longer holds, so Count reads 0 there
    // instead of needing a null check at every call.
    static uint32_t Count(Font const* f)
    {
        FontData const* d = Manager().GetFontData(f);
        return d != nullptr ? d->m_uRefCount : 0;
    }
};

TEST_F(FontManagerTest, SharesEachNameAndSizeAndCountsItsUsers)
{
    // Two requests with the same name and size return one Font and raise its count to 2. The
    // size-10 request makes a second, separate entry.
    Font* a = Manager().GetFont("VUDevev", 12);
    Font* b = Manager().GetFont("VUDevev", 12);
    Font* small = Manager().GetFont("VUDevev", 10);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(small, a);
    EXPECT_EQ(a->GetHeight(), 8);
    EXPECT_EQ(small->MeasureText("A", nullptr).x, hv::Fixed(4));
    EXPECT_EQ(Manager().GetFontCount(), 2u);

    FontData const* d = Manager().GetFontData(a);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->m_szName, "VUDevev");
    EXPECT_EQ(d->m_uSize, 12u);
    EXPECT_EQ(d->m_pFont.get(), a);
    EXPECT_EQ(d->m_uRefCount, 2u);
    // The key hash is taken over the "name_size" text, here "VUDevev_12".
    EXPECT_EQ(d->m_uKeyHash, hv::HashString("VUDevev_12"));

    Manager().ReleaseFont(a);
    EXPECT_EQ(Count(a), 1u);
    EXPECT_EQ(Manager().GetFont("VUDevev", 12), a) << "still shared";
    // The GetFont just above raised the count back to 2, so these two releases are what bring it
    // to zero and remove the entry.
    Manager().ReleaseFont(a);
    Manager().ReleaseFont(b);
    EXPECT_EQ(Manager().GetFontData(a), nullptr);
    EXPECT_EQ(Manager().GetFontCount(), 1u);
    Manager().ReleaseFont(small);
    EXPECT_EQ(Manager().GetFontCount(), 0u);

    // Asked for again after the last release: a fresh load.
    device::ClearDebugLines();
    // Once the entry is gone, the same request reads the files again and starts a new count at 1.
    Font* again = Manager().GetFont("VUDevev", 12);
    EXPECT_TRUE(again->IsLoaded());
    EXPECT_EQ(Count(again), 1u);
    Manager().ReleaseFont(again);
}

TEST_F(FontManagerTest, MissingFontsAreSharedEmptyFonts)
{
    // A name with no file still gets a non-null, unloaded Font. It is entered in the table like
    // any other, so the second request shares it and the load is tried only once.
    Font* missing = Manager().GetFont("Nowhere", 9);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_EQ(missing->MeasureText("AB", nullptr), hv::Vector2());
    EXPECT_EQ(Manager().GetFont("Nowhere", 9), missing);
    EXPECT_EQ(Logged("Font: cannot find Nowhere_9.fdata"), 1) << "looked for once";
    EXPECT_EQ(Count(missing), 2u);

    // A null name is a name of its own, and a pointer the manager never gave out
    // changes nothing.
    Font* unnamed = Manager().GetFont(nullptr, 3);
    ASSERT_NE(unnamed, nullptr);
    // A null name and an empty name reach the same size-3 entry.
    EXPECT_EQ(Manager().GetFont("", 3), unnamed);
    // This Font was built directly, not taken from the manager, so its address matches no entry.
    // ReleaseFont logs once for it and once for null, and changes no count.
    Font stranger("VUDevev", 12);
    Manager().ReleaseFont(&stranger);
    Manager().ReleaseFont(nullptr);
    EXPECT_EQ(Logged("ReleaseFont of a font it does not hold"), 2);
    EXPECT_EQ(Manager().GetFontCount(), 2u);
    EXPECT_EQ(Count(missing), 2u);
}

TEST_F(FontManagerTest, NamesAreKeyedByTheirFirstThirtyCharacters)
{
    // "%s_%u" cut to 30 characters: these two differ only after that.
    std::string const longA = std::string(30, 'x') + "A";
    std::string const longB = std::string(30, 'x') + "B";
    // Both keys, cut to 30 characters, are the same 30 x's, so the size suffix is cut off
    // entirely. The second request shares the first entry, and the hash covers only the x's.
    Font* a = Manager().GetFont(longA.c_str(), 12);
    Font* b = Manager().GetFont(longB.c_str(), 12);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Count(a), 2u);
    EXPECT_EQ(Manager().GetFontData(a)->m_uKeyHash, hv::HashString(std::string(30, 'x').c_str()));

    std::string const longer(40, 'n');
    Font* c = Manager().GetFont(longer.c_str(), 1);
    // The stored name keeps 31 characters, more than the 30 the key uses.
    EXPECT_EQ(std::string(Manager().GetFontData(c)->m_szName), std::string(31, 'n'));
    EXPECT_EQ(Manager().GetFontCount(), 2u);
}

TEST_F(FontManagerTest, DestroyingTheManagerReleasesEveryReference)
{
    Font* a = Manager().GetFont("VUDevev", 12);
    Manager().GetFont("VUDevev", 12);
    Manager().GetFont("VUDevev", 10);
    // The texture id is read before Destroy so GL can be asked about it afterwards.
    uint32_t const texture = a->GetTexture().GetTextureId();
    ASSERT_NE(texture, 0u);
    ASSERT_TRUE(glIsTexture(texture));
    FontManager::Destroy();
    EXPECT_EQ(FontManager::sm_pInstance, nullptr);
    EXPECT_FALSE(glIsTexture(texture)) << "the font was unloaded and deleted";
    // Destroy drops its entries without going through ReleaseFont, so nothing is logged.
    EXPECT_EQ(Logged("ReleaseFont"), 0);
    FontManager::Destroy(); // twice is harmless

    FontManager::Create();
    FontManager* first = FontManager::sm_pInstance;
    // Create while an instance exists keeps the existing one.
    FontManager::Create();
    EXPECT_EQ(FontManager::sm_pInstance, first);
}

} // namespace
