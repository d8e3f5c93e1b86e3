// The device fixture.
#include "tests/support/DeviceFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Called by nftw for each entry; remove deletes a file or an already emptied folder, and a nonzero
// return stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}
}  // namespace

bool RemoveTree(const std::string& path)
{
    // Refuses an empty path and "/" so a blank root can never delete the filesystem.
    if (path.empty() || path == "/")
        return false;
    // FTW_DEPTH visits a folder's contents before the folder, so it is empty by then; FTW_PHYS
    // removes symbolic links themselves instead of following them.
    return nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

void DeviceTest::SetUp()
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp rewrites the XXXXXX in place, so pattern then holds the created folder's path.
    std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/device-test-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr) << "cannot make a temporary device root";
    m_sRoot = pattern;

    // Reset comes first so that nothing set by an earlier test survives; the title folder can only
    // be made once the root is known.
    device::Reset();
    device::SetRoot(m_sRoot);
    device::SetClockMode(device::ClockMode::Manual);
    device::SetModel(device::Model::Tablet);
    m_sTitleFolder = MakeFolder("Title");
    device::SetTitleFolder(m_sTitleFolder);
    device::SetPackageId("TestPackage");
}

void DeviceTest::TearDown()
{
    device::Reset();
    // The root stays empty when mkdtemp failed, and then there is nothing to remove.
    if (!m_sRoot.empty())
        RemoveTree(m_sRoot);
}

std::string DeviceTest::MakeFolder(const std::string& relative) const
{
    std::string full = m_sRoot + "/" + relative;
    std::string partial;
    std::stringstream parts(relative);
    std::string part;
    partial = m_sRoot;
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        partial += "/" + part;
        // Each prefix is made in turn, for example "a" and then "a/b" for "a/b"; errors such as an
        // existing folder are ignored.
        mkdir(partial.c_str(), 0777);
    }
    return full;
}

std::string DeviceTest::WriteFile(const std::string& relative, const std::string& contents) const
{
    size_t slash = relative.rfind('/');
    if (slash != std::string::npos)
        MakeFolder(relative.substr(0, slash));
    std::string full = m_sRoot + "/" + relative;
    // trunc replaces any earlier contents; a failed open or write is not reported.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << contents;
    return full;
}

std::string DeviceTest::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::unique_ptr<Tarvex::Vesk::VeskOpenGLConfig> DeviceTest::OpenHeadlessDisplay(device::Model model)
{
    device::SetModel(model);
    return std::unique_ptr<Tarvex::Vesk::VeskOpenGLConfig>(new Tarvex::Vesk::VeskOpenGLConfig(2, 14));
}
