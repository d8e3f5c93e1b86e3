/*
 * Builds the add-on fixture on disk. Each package is a Downloads/<folder> directory under the test
 * root, holding a meta.inf and optionally a Files folder, and is registered with the device for
 * player 1. SetUp installs the packages in the order the header lists, then writes level files
 * whose names repeat across packages and the title, so that lookups can be told apart by content.
 */
#include "tests/engine/core/FilesFixture.h"

using namespace filestest;

std::string AddOnTest::AddPackage(std::string const& folder, std::string const& packageId,
                                  bool withFiles, std::string const& shortName)
{
    std::string relative = "Downloads/" + folder;
    std::string full = MakeFolder(relative);
    // An empty id writes no meta.inf, which is how the nometa package is made.
    if (!packageId.empty())
        WriteFile(relative + "/meta.inf",
                  "ProductId=7\nPackageId=" + packageId + "\nShortName=" + shortName + "\n");
    if (withFiles)
        MakeFolder(relative + "/Files");
    device::AddPackage(1, full);
    return full;
}

void AddOnTest::AddFile(std::string const& package, std::string const& name)
{
    // The package path is absolute, so the root and its separator are stripped first. For example,
    // root "/r" and package "/r/Downloads/pk1" give "Downloads/pk1/Files/name". The contents name
    // the package, so a test can tell which copy it read.
    WriteFile(package.substr(Root().size() + 1) + "/Files/" + name, "from " + package);
}

void AddOnTest::AddTitleFile(std::string const& name)
{
    WriteFile("Title/" + name, "from title");
}

void AddOnTest::SetUp()
{
    DeviceTest::SetUp();
    // CCC003 is installed first, so installation order differs from key order.
    m_k3 = AddPackage("pk3", PackageIdFor("CCC003"), true);
    m_k1 = AddPackage("pk1", PackageIdFor("AAA001"), true);
    m_k2 = AddPackage("pk2", PackageIdFor("BBB002"), true);
    m_noFiles = AddPackage("nofiles", PackageIdFor("DDD004"), false);
    m_shortId = AddPackage("shortid", "addon.package.idEEE00", true);
    m_dupEarly = AddPackage("dup-early", PackageIdFor("FFF006"), true);
    m_dupLate = AddPackage("dup-late", PackageIdFor("FFF006"), true);
    m_noMeta = AddPackage("nometa", "", true);
    m_long = AddPackage("a-package-folder-whose-name-alone-is-longer-than-sixty-three-bytes-0123456789",
                        PackageIdFor("GGG007"), true);

    // shared.fun exists in the title and in k1, k2 and k3, and k1k2.fun exists in two packages,
    // giving every level of overlap.
    AddTitleFile("Levels/shared.fun");
    AddFile(m_k1, "shared.fun");
    AddFile(m_k2, "shared.fun");
    AddFile(m_k3, "shared.fun");
    AddFile(m_k1, "k1k2.fun");
    AddFile(m_k2, "k1k2.fun");
    AddFile(m_k1, "k1.fun");
    AddTitleFile("Levels/title.fun");
    AddTitleFile("Levels/Sub/deep.fun");
    // This file sits beside meta.inf rather than in Files, because this package has no Files
    // folder.
    WriteFile(m_noFiles.substr(Root().size() + 1) + "/nofiles.fun", "beside meta.inf");
    AddFile(m_shortId, "short.fun");
    AddFile(m_dupEarly, "dup.fun");
    AddFile(m_dupEarly, "early.fun");
    AddFile(m_dupLate, "dup.fun");
    AddFile(m_noMeta, "nometa.fun");
    AddFile(m_long, "long.fun");
}
