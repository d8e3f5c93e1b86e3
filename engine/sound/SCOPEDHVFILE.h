#ifndef HV_SOUND_SCOPEDHVFILE_H
#define HV_SOUND_SCOPEDHVFILE_H

#include <cstdio>

#include "engine/agents/NoCopy.h"

namespace hv {

// Closes the file it holds on every way out of a reader.
class SCOPEDHVFILE : public NoCopy {
public:
    explicit SCOPEDHVFILE(FILE* file) : m_pFile(file) {}
    ~SCOPEDHVFILE() override;

    FILE* Get() const { return m_pFile; }

private:
    FILE* m_pFile;
};

} // namespace hv

#endif
