/*
 * The destructor passes a held non-null file to FileSystem::FileClose and skips a null one.
 */
#include "engine/sound/SCOPEDHVFILE.h"

#include "engine/core/FileSystem.h"

namespace hv {

SCOPEDHVFILE::~SCOPEDHVFILE()
{
    if (m_pFile != nullptr)
        FileSystem::FileClose(m_pFile);
}

} // namespace hv
