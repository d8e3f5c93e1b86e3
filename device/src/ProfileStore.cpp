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
    const std::string path = Path(player);
    std::string text;
    const PlainFileRead read = ReadPlainFile(path, text, kMaxProfileBytes);
    p.unread = read == PlainFileRead::TooLarge || read == PlainFileRead::Unreadable;
    size_t lines = 0;
    size_t unreadable = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        ++lines;
        if (!ReadLine(line, p))
            ++unreadable;
    }
    if (read == PlainFileRead::Read)
        ReportDamage(path, text, lines, unreadable, p);
    return p;
}

bool ProfileStore::ReadLine(const std::string& line, Profile& p)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    const std::string key = line.substr(0, eq);
    uint32_t value = 0;
    if (!ParsePlainU32(line.substr(eq + 1), value))
        return false;
    if (key == "grade" && value <= 255)
        p.grade = static_cast<int>(value);
    else if (key == "badge")
        p.badges.push_back(value);
    else
        return false;
    return true;
}

void ProfileStore::ReportDamage(const std::string& path, const std::string& text, size_t lines, size_t unreadable,
                                const Profile& p)
{
    // The device writes every line whole, ending in a line end: anything else was cut
    // or damaged, and the child's grade and badges may be wrong from here on.
    std::string damage;
    if (text.empty())
        damage = "empty";
    else if (lines == 0)
        damage = "no grade or badge line";
    if (unreadable != 0)
        damage = std::to_string(unreadable) + " of " + std::to_string(lines) + " lines unreadable";
    if (!text.empty() && text.back() != '\n')
        damage += std::string(damage.empty() ? "" : ", ") + "its last line cut short";
    if (damage.empty())
        return;
    const std::string grade = p.grade == 255 ? "no grade" : "grade " + std::to_string(p.grade);
    const size_t n = p.badges.size();
    const std::string badges = n == 0 ? "no badges" : std::to_string(n) + (n == 1 ? " badge" : " badges");
    ReportDeviceFile(path, "damaged (" + damage + "); read as " + grade + " and " + badges);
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
