#ifndef TESTS_ENGINE_FILES_FILESFIXTURE_H
#define TESTS_ENGINE_FILES_FILESFIXTURE_H

#include "tests/support/DeviceFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace filestest {

inline bool Exists(std::string const& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The whole file, or "<missing>" when there is none.
inline std::string Contents(std::string const& path)
{
    if (!Exists(path))
        return "<missing>";
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A package id whose characters 16 to 21 are the given key.
inline std::string PackageIdFor(std::string const& key)
{
    return "addon.package.id" + key;
}

} // namespace filestest

// A title folder plus the add-ons the player has installed, listed in this order:
//   CCC003, AAA001, BBB002   the three ordinary add-ons (k3, k1, k2)
//   DDD004                   recorded, but has no "Files" folder
//   (21-character id)        ignored
//   FFF006 twice             two packages sharing a key: the later one counts
//   (no meta.inf)            ignored
//   GGG007                   a folder path longer than 63 bytes
class AddOnTest : public DeviceTest {
protected:
    void SetUp() override;

    // Installs a package for player 1: <root>/Downloads/<folder> with a meta.inf.
    std::string AddPackage(std::string const& folder, std::string const& packageId,
                           bool withFiles, std::string const& shortName = "Short");
    // Writes <package>/Files/<name>.
    void AddFile(std::string const& package, std::string const& name);
    // Writes <title>/<name>.
    void AddTitleFile(std::string const& name);

    std::string m_k1, m_k2, m_k3, m_noFiles, m_shortId, m_dupEarly, m_dupLate, m_noMeta, m_long;
};

#endif
