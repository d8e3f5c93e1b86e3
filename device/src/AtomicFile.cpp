// Atomic file writing: temporary beside the target, flush, fsync, rename.
#include "AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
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

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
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
        if (!WriteAll(fd, buffer, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    close(in);
    return ok && lseek(fd, 0, SEEK_SET) == 0;
}

void SyncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

FILE* fopenAtomic(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || path[0] == '\0' || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    if (mode[0] == 'r' && !update)
        return std::fopen(path, mode);   // reading needs no temporary

    std::string temp = std::string(path) + ".tmpXXXXXX";
    int fd = mkostemp(&temp[0], O_CLOEXEC);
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
