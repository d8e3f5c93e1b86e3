#ifndef HV_PLATFORM_BACKUPFILE_PF_H
#define HV_PLATFORM_BACKUPFILE_PF_H

#include <cstdio>

namespace hv {

// What the backup file's device part hands back from an open: stream opens fill
// only the stream, the descriptor open only the descriptor.
struct BackupFileHandle {
    FILE* stream = nullptr;
    int descriptor = -1;
};

} // namespace hv

#endif
