// The player profile file.
#include "ProfileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// Bad lines named in a report; the rest are counted.
const size_t kNamedLines = 8;
// Damaged profiles kept beside the file before a write is refused.
const int kMaxKeptAside = 100;

std::string ProfileSummary(const ProfileStore::Profile& p)
{
    const std::string grade = p.grade == 255 ? "no grade" : "grade " + std::to_string(p.grade);
    const size_t n = p.badges.size();
    const std::string badges = n == 0 ? "no badges" : std::to_string(n) + (n == 1 ? " badge" : " badges");
    return grade + " and " + badges;
}

std::atomic<int> s_iKeepAsideFault{static_cast<int>(KeepAsideFault::None)};

KeepAsideFault CurrentFault()
{
    return static_cast<KeepAsideFault>(s_iKeepAsideFault.load());
}

int LinkFile(const std::string& from, const std::string& to)
{
    if (CurrentFault() != KeepAsideFault::None) {
        errno = EPERM;
        return -1;
    }
    return link(from.c_str(), to.c_str());
}

bool WriteAll(int fd, const char* data, size_t size)
{
    if (CurrentFault() == KeepAsideFault::NoLinksNorCopies) {
        errno = ENOSPC;
        return false;
    }
    return WriteWhole(fd, data, size);
}

std::string KeptName(const std::string& path, int n)
{
    return path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
}

void Discard(int fd, const std::string& temp)
{
    const int saved = errno;
    unlink(temp.c_str());
    close(fd);
    errno = saved;
}

// A whole copy of the file at path in a new file beside it, synced; its descriptor (temp
// set to its name), or -1 with errno set. It is named and locked as the atomic writer's
// temporaries of path are, so one left by a process that died is removed by the next
// rewrite of path, and one still open is not; it stays open until it has its name.
int CopyBeside(const std::string& path, std::string& temp)
{
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    temp = path + ".tmpXXXXXX";
    const int out = mkostemp(&temp[0], O_CLOEXEC);
    if (out < 0) {
        const int saved = errno;
        close(in);
        errno = saved;
        return -1;
    }
    bool ok = flock(out, LOCK_EX | LOCK_NB) == 0;
    struct stat st;
    if (ok && fstat(in, &st) == 0)
        fchmod(out, st.st_mode & 07777); // as a link would have them; not every storage keeps them
    char buffer[65536];
    while (ok) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buffer, static_cast<size_t>(n));
    }
    ok = ok && fsync(out) == 0;
    const int saved = errno;
    close(in);
    if (!ok) {
        errno = saved;
        Discard(out, temp);
        return -1;
    }
    return out;
}

// Renames from to to, never over a file already there (EEXIST then). Where the kernel or
// the file system cannot rename without replacing, the name is looked at first: every
// writer of profiles in this process holds the profile lock, so only another process on
// the same storage could take it in between.
int RenameNoReplace(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT)
        return -1;
    return std::rename(from.c_str(), to.c_str());
}

// The name a file was kept under lasts once the folder is synced.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
} // namespace

void SetKeepAsideFault(KeepAsideFault fault)
{
    s_iKeepAsideFault.store(static_cast<int>(fault));
}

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
    Damage damage;
    size_t number = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        ++damage.lines;
        const int gradeBefore = p.grade;
        if (!ReadLine(line, p)) {
            damage.unreadable.push_back(number);
            if (damage.texts.size() < kNamedLines)
                damage.texts.push_back(line);
            continue;
        }
        if (line.compare(0, 6, "grade=") == 0) {
            // The last grade is the one read; an earlier one of another value would be
            // lost by a rewrite.
            if (!damage.grades.empty() && p.grade != gradeBefore)
                p.keepAside = true;
            damage.grades.push_back(number);
        }
    }
    if (!damage.unreadable.empty())
        p.keepAside = true;
    if (read == PlainFileRead::Read)
        ReportDamage(path, text, damage, p);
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

void ProfileStore::ReportDamage(const std::string& path, const std::string& text, const Damage& d, const Profile& p)
{
    // The device writes every line whole, ending in a line end, and one grade at most:
    // anything else was cut or damaged, and the child's grade and badges may be wrong
    // from here on.
    std::vector<std::string> parts;
    if (text.empty())
        parts.push_back("empty");
    else if (d.lines == 0)
        parts.push_back("no grade or badge line");
    if (!d.unreadable.empty()) {
        std::string named;
        for (size_t i = 0; i < d.texts.size(); ++i)
            named += std::string(i == 0 ? ": " : ", ") + "line " + std::to_string(d.unreadable[i]) + " " +
                     QuotedLine(d.texts[i]);
        if (d.unreadable.size() > d.texts.size())
            named += " and " + std::to_string(d.unreadable.size() - d.texts.size()) + " more";
        parts.push_back(std::to_string(d.unreadable.size()) + " of " + std::to_string(d.lines) +
                        " lines unreadable" + named);
    }
    if (d.grades.size() > 1) {
        const size_t n = d.grades.size();
        std::string lines;
        for (size_t i = 0; i < n && i < kNamedLines; ++i)
            lines += std::string(i == 0 ? "" : i + 1 == n ? " and " : ", ") + std::to_string(d.grades[i]);
        if (n > kNamedLines)
            lines += " and " + std::to_string(n - kNamedLines) + " more";
        parts.push_back("grade stands " + (n == 2 ? std::string("twice") : std::to_string(n) + " times") +
                        " (lines " + lines + "), line " + std::to_string(d.grades.back()) + "'s is read");
    }
    if (!text.empty() && text.back() != '\n')
        parts.push_back("its last line cut short");
    if (parts.empty())
        return;
    std::string damage;
    for (const std::string& part : parts)
        damage += (damage.empty() ? "" : "; ") + part;
    ReportDeviceFile(path, "damaged (" + damage + "); read as " + ProfileSummary(p));
}

std::string ProfileStore::KeepAside(const std::string& path, std::string& why)
{
    // A link where the storage makes them: the bytes kept are the file's own, and made
    // whole or not at all. Where it refuses them, a whole copy, synced beside the file
    // before it takes a name, so no name holds a part of one. A name already taken (an
    // earlier damaged profile) is never replaced: the next one is tried.
    std::string noLink;
    std::string temp;
    int copy = -1;
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        const std::string kept = KeptName(path, n);
        if (noLink.empty()) {
            if (LinkFile(path, kept) == 0) {
                SyncFolderOf(kept);
                return kept;
            }
            if (errno == EEXIST)
                continue;
            noLink = std::strerror(errno);
            copy = CopyBeside(path, temp);
        }
        if (copy >= 0 && RenameNoReplace(temp, kept) == 0) {
            close(copy);
            SyncFolderOf(kept);
            return kept;
        }
        const int noCopy = errno;
        if (copy < 0 || noCopy != EEXIST) {
            why = "cannot be kept aside as " + kept + " (no link: " + noLink + "; no copy: " + std::strerror(noCopy) +
                  ")";
            if (copy >= 0)
                Discard(copy, temp);
            return std::string();
        }
    }
    if (copy >= 0)
        Discard(copy, temp);
    why = "cannot be kept aside: " + std::to_string(kMaxKeptAside) + " damaged profiles are kept beside it already";
    return std::string();
}

bool ProfileStore::Write(int32_t player, const Profile& profile)
{
    if (profile.unread || !MakeFolders(PlayerFolder(player)))
        return false;
    const std::string path = Path(player);
    std::string kept;
    if (profile.keepAside) {
        std::string why;
        kept = KeepAside(path, why);
        if (kept.empty()) {
            ReportDeviceFile(path, why + "; not rewritten");
            return false;
        }
    }
    FILE* f = fopenAtomic(path.c_str(), "w");
    bool ok = f != nullptr && std::fprintf(f, "grade=%d\n", profile.grade) > 0;
    for (uint32_t b : profile.badges)
        ok = ok && std::fprintf(f, "badge=%u\n", b) > 0;
    if (!ok && f != nullptr)
        fabandonAtomic(f);
    if (!ok || fcloseAtomic(f) != 0) {
        // The damaged file is still in its place: the name kept aside for it is not needed.
        if (!kept.empty())
            unlink(kept.c_str());
        return false;
    }
    if (!kept.empty())
        ReportDeviceFile(path, "damaged; kept whole as " + kept + ", rewritten as " + ProfileSummary(profile));
    return true;
}

bool SetGrade(int32_t player, int grade)
{
    if (!NQM::IsValidPlayer(player))
        return false;
    std::lock_guard<std::mutex> lock(ProfileStore::Mutex());
    ProfileStore::Profile p = ProfileStore::Read(player);
    p.grade = (grade < 0 || grade > 255) ? 255 : grade;
    return ProfileStore::Write(player, p);
}

std::vector<uint32_t> Badges(int32_t player)
{
    return ProfileStore::Read(player).badges;
}

} // namespace device
