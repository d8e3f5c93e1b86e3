// Package meta information: valid files, missing files and damaged ones.
#include "NQM/CMetaInfo.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DeviceMetaInfoTest : public DeviceTest {};

// One table row holds the file's text and the values the getters must return. Every invalid row
// expects 0 and empty strings, so a rejected file exposes none of the values read before its
// fault; for example, "repeated key" reads ProductId=1 yet expects 0.
struct MetaCase {
    const char* name;
    const char* contents;   // null: no meta.inf at all
    bool valid;
    uint32_t productId;
    const char* packageId;
    const char* shortName;
    const char* partNumber;
    const char* version;
};

// The product id rows bracket 32 bits: 0xFFFFFFFF is accepted, while 4294967296, one more, is
// refused, as is -1.
const MetaCase kCases[] = {
    {"complete",
     "ProductId=12345\nPartNumber=PN-1\nPackageVersion=1.2.3\nPackageId=ABCDEFGHIJKLMNOPQRSTUV\nShortName=Extra\n",
     true, 12345, "ABCDEFGHIJKLMNOPQRSTUV", "Extra", "PN-1", "1.2.3"},
    {"hex id, comments, blanks, spaces, CRLF, '=' in a value",
     "# a package\r\n\r\n  ProductId = 0xFFFFFFFF \r\nPackageId=P1\r\nShortName = a=b \r\n", true, 0xFFFFFFFFu, "P1",
     "a=b", "", ""},
    {"byte-order mark and unknown keys", "\xEF\xBB\xBFProductId=7\nPackageId=Q\nColour=blue\n", true, 7, "Q", "", "",
     ""},
    {"UTF-8 short name", "ProductId=1\nPackageId=X\nShortName=Caf\xC3\xA9\n", true, 1, "X", "Caf\xC3\xA9", "", ""},
    {"missing file", nullptr, false, 0, "", "", "", ""},
    {"empty file", "", false, 0, "", "", "", ""},
    {"line without '='", "ProductId=1\nPackageId=X\njunk\n", false, 0, "", "", "", ""},
    {"empty key", "ProductId=1\nPackageId=X\n=value\n", false, 0, "", "", "", ""},
    {"product id not a number", "ProductId=12a\nPackageId=X\n", false, 0, "", "", "", ""},
    {"product id past 32 bits", "ProductId=4294967296\nPackageId=X\n", false, 0, "", "", "", ""},
    {"negative product id", "ProductId=-1\nPackageId=X\n", false, 0, "", "", "", ""},
    {"no product id", "PackageId=X\n", false, 0, "", "", "", ""},
    {"empty package id", "ProductId=1\nPackageId=\n", false, 0, "", "", "", ""},
    {"repeated key", "ProductId=1\nPackageId=X\nPackageId=Y\n", false, 0, "", "", "", ""},
    {"text that is not UTF-8", "ProductId=1\nPackageId=X\nShortName=\xFF\xFE\n", false, 0, "", "", "", ""},
    {"binary garbage", "\x01\x02\x7F\x03\n", false, 0, "", "", "", ""},
};

TEST_F(DeviceMetaInfoTest, ReadsTheTable)
{
    int index = 0;
    for (const MetaCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh folder (pkg0, pkg1 and so on), so no row reads a file left by
        // another.
        const std::string folder = MakeFolder("pkg" + std::to_string(index++));
        if (c.contents != nullptr)
            WriteFile(folder.substr(Root().size() + 1) + "/meta.inf", c.contents);
        NQM::CMetaInfo info{Glib::ustring(folder)};
        EXPECT_EQ(info.IsValid(), c.valid);
        EXPECT_EQ(info.GetProductId(), c.productId);
        // raw() gives the bytes of the ustring, which are compared with the UTF-8 bytes in the
        // table.
        EXPECT_EQ(info.GetPackageId().raw(), c.packageId);
        EXPECT_EQ(info.GetShortName().raw(), c.shortName);
        EXPECT_EQ(info.GetPartNumber().raw(), c.partNumber);
        EXPECT_EQ(info.GetPackageVersion().raw(), c.version);
    }
}

TEST_F(DeviceMetaInfoTest, AFolderNamedMetaInfIsNotAFile)
{
    // meta.inf is made a folder, and CMetaInfo is given its parent, pkg.
    const std::string folder = MakeFolder("pkg/meta.inf");
    NQM::CMetaInfo info{Glib::ustring(Root() + "/pkg")};
    EXPECT_FALSE(info.IsValid());
}

}  // namespace
