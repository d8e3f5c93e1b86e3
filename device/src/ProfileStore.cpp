// The player profile file.
#include "ProfileStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "AtomicFile.h"
#include "DeviceState.h"
#include "NQM/NQMTypes.h"
#include "PlainFile.h"

namespace device {

namespace {
// A grade and at most a few hundred badges.
const size_t kMaxProfileBytes = 256 * 1024;
} // namespace

std::mutex& ProfileStore::Mutex()
{
    static std::mutex* s_pMutex = new std::mutex;
    return *s_pMutex;
}

std::string ProfileStore::Path(int32_t player)
{
    return PlayerFolder(player) + "/Profile.txt";
}

ProfileStore::Profile ProfileStore::Read(int32_t player)
{
    Profile p;
    // A pipe or a device node in its place reads as a new profile; the next write
    // replaces it.
    std::string text;
    const PlainFileRead read = ReadPlainFile(Path(player), text, kMaxProfileBytes);
    p.unread = read == PlainFileRead::TooLarge || read == PlainFileRead::Unreadable;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        uint32_t value = 0;
        if (!ParsePlainU32(line.substr(eq + 1), value))
            continue;
        if (key == "grade" && value <= 255)
            p.grade = static_cast<int>(value);
        else if (key == "badge")
            p.badges.push_back(value);
    }
    return p;
}

bool ProfileStore::Write(int32_t player, const Profile& profile)
{
    if (profile.unread || !MakeFolders(PlayerFolder(player)))
        return false;
    FILE* f = fopenAtomic(Path(player).c_str(), "w");
    if (f == nullptr)
        return false;
    bool ok = std::fprintf(f, "grade=%d\n", profile.grade) > 0;
    for (uint32_t b : profile.badges)
        ok = ok && std::fprintf(f, "badge=%u\n", b) > 0;
    if (!ok) {
        fabandonAtomic(f);
        return false;
    }
    return fcloseAtomic(f) == 0;
}

void SetGrade(int32_t player, int grade)
{
    if (!NQM::IsValidPlayer(player))
        return;
    std::lock_guard<std::mutex> lock(ProfileStore::Mutex());
    ProfileStore::Profile p = ProfileStore::Read(player);
    p.grade = (grade < 0 || grade > 255) ? 255 : grade;
    ProfileStore::Write(player, p);
}

std::vector<uint32_t> Badges(int32_t player)
{
    return ProfileStore::Read(player).badges;
}

} // namespace device
