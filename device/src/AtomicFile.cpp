// Atomic file writing: temporary beside the target, flush, fsync, rename.
#include "AtomicFile.h"
#include "PlainFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Pending {
    std::string temp;
    std::string target;
};

std::mutex& PendingMutex()
{
    static std::mutex* s_pMutex = new std::mutex;
    return *s_pMutex;
}

std::map<FILE*, Pending>& PendingFiles()
{
    static std::map<FILE*, Pending>* s_pFiles = new std::map<FILE*, Pending>;
    return *s_pFiles;
}

bool TakePending(FILE* file, Pending& out)
{
    std::lock_guard<std::mutex> lock(PendingMutex());
    auto it = PendingFiles().find(file);
    if (it == PendingFiles().end())
        return false;
    out = it->second;
    PendingFiles().erase(it);
    return true;
}

// Copies the target's contents into the temporary; a missing target gives an empty file.
bool CopyExisting(const char* path, int fd)
{
    int in = open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno == ENOENT;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!device::WriteWhole(fd, buffer, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    close(in);
    return ok && lseek(fd, 0, SEEK_SET) == 0;
}

// A temporary is "<path>.tmp" and six letters or digits that mkostemp picks.
const char kTempMark[] = ".tmp";
const char kTempRandom[] = "XXXXXX";

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

void SyncFolderOf(const std::string& path)
{
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool IsTemporaryOf(const std::string& name, const std::string& entry)
{
    const std::string stem = name + kTempMark;
    if (entry.size() != stem.size() + sizeof kTempRandom - 1 || entry.compare(0, stem.size(), stem) != 0)
        return false;
    return std::all_of(entry.begin() + stem.size(), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporaries that writes of this path left behind when their process
// died. A writer that is still at work holds a lock on its temporary, so only the
// orphans can be locked here, and nothing but this path's own temporaries is looked at.
void RemoveStaleTemporaries(const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty())
        return;
    DIR* dir = opendir(FolderOf(path).c_str());
    if (dir == nullptr)
        return;
    const int folder = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        if (!IsTemporaryOf(name, entry->d_name))
            continue;
        int fd = openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folder, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// Makes the temporary for path, locked for as long as it stays open; -1 on failure.
int MakeTemporary(const std::string& path, std::string& temp)
{
    // One thread at a time, so no thread takes another's fresh temporary for an orphan
    // before it is locked.
    std::lock_guard<std::mutex> lock(PendingMutex());
    RemoveStaleTemporaries(path);
    temp = path + kTempMark + kTempRandom;
    int fd = mkostemp(&temp[0], O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int saved = errno;
        close(fd);
        unlink(temp.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

} // namespace

FILE* fopenAtomic(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || path[0] == '\0' || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    if (mode[0] == 'r' && !update)
        return std::fopen(path, mode); // reading needs no temporary

    std::string temp;
    int fd = MakeTemporary(path, temp);
    if (fd < 0)
        return nullptr;

    // Keep the target's permissions; a new file gets the usual ones.
    struct stat st;
    mode_t perms = (stat(path, &st) == 0) ? (st.st_mode & 07777) : 0644;
    fchmod(fd, perms);

    if (mode[0] != 'w' && !CopyExisting(path, fd)) {
        close(fd);
        unlink(temp.c_str());
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (file == nullptr) {
        int saved = errno;
        close(fd);
        unlink(temp.c_str());
        errno = saved;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(PendingMutex());
    PendingFiles()[file] = Pending{temp, path};
    return file;
}

int fcloseAtomic(FILE* file)
{
    if (file == nullptr)
        return EOF;
    Pending pending;
    if (!TakePending(file, pending))
        return std::fclose(file) == 0 ? 0 : EOF;

    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    ok = ok && fsync(fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    ok = ok && std::rename(pending.temp.c_str(), pending.target.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        unlink(pending.temp.c_str());
        errno = saved;
        return EOF;
    }
    SyncFolderOf(pending.target);
    return 0;
}

void fabandonAtomic(FILE* file)
{
    if (file == nullptr)
        return;
    Pending pending;
    bool tracked = TakePending(file, pending);
    std::fclose(file);
    if (tracked)
        unlink(pending.temp.c_str());
}
