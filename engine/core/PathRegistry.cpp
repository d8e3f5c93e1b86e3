/*
 * Builds the single registry of search folders under the platform's title folder and resolves file
 * names against them. Each list is searched from its last entry back to its first, so a folder
 * pushed later wins over earlier ones. FindFile accepts any name that already exists as given.
 * FindDataFile first refuses any name that could reach outside the listed folders.
 */
#include "engine/core/PathRegistry.h"

#include "engine/core/FileSystem.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

PathRegistry* PathRegistry::sm_pInstance = nullptr;

void PathRegistry::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new PathRegistry();
}

void PathRegistry::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

PathRegistry::PathRegistry()
{
    QueryPlatformFolders();
    m_sStreamingSoundExtension = ".ogg";
    m_sMemorySoundExtension = ".wav";

    // An empty app path still builds every list, with each folder taken from the root, such as
    // /Worlds.
    if (GetAppPath().empty())
        AutomationPrintf("PathRegistry: the platform names no title folder");

    m_vWorldPaths.push_back(GetAppPath() + "/Worlds");
    m_vModelPaths.push_back(GetAppPath() + "/Models");
    m_vAnimDataPaths.push_back(GetAppPath() + "/AnimData");
    m_vAudioPaths.push_back(GetAppPath() + "/Audio");
    m_vAudioPaths.push_back(GetAppPath() + "/Audio/Music");
    m_vAudioPaths.push_back(GetAppPath() + "/Audio/SFX");
    m_vAudioPaths.push_back(GetAppPath() + "/Audio/Dialogue");
    m_vTexturePaths.push_back(GetAppPath() + "/Textures");
    m_vScriptPaths.push_back(GetAppPath() + "/Scripts");
    m_vFontPaths.push_back(GetAppPath() + "/Fonts");
    m_vLevelPaths.push_back(GetAppPath() + "/Levels");
    // An empty entry would search the root folder.
    if (!m_sPlayerDataPath.empty())
        m_vPlayerDataPaths.push_back(m_sPlayerDataPath);
}

PathRegistry::~PathRegistry() = default;

std::string PathRegistry::GetAppPath() const
{
    return QueryAppPath();
}

bool PathRegistry::SearchList(std::vector<std::string> const& list, std::string const& name,
                              std::string& out) const
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Folder X and name Levels/a.txt give the candidate X/Levels/a.txt.
        std::string candidate = *it + "/" + name;
        if (FileSystem::FileExists(candidate.c_str())) {
            out = candidate;
            return true;
        }
    }
    // out is cleared on failure, so a caller never keeps a path from an earlier call.
    out.clear();
    return false;
}

bool PathRegistry::FindFile(std::vector<std::string> const& list, std::string const& name,
                            std::string& out) const
{
    // out may be the very string that holds name.
    std::string const wanted = name;
    if (FileSystem::FileExists(wanted.c_str())) {
        out = wanted;
        return true;
    }
    return SearchList(list, wanted, out);
}

bool PathRegistry::IsContainedName(std::string const& name)
{
    // An embedded NUL is refused because FileExists gets the C string, which would stop at the NUL
    // and test a different name.
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // Running until start passes size also checks the empty part after a trailing slash. Each part
    // between slashes is compared with "..", so "a/../b" is refused while "a..b" and "./x" pass.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool PathRegistry::FindDataFile(std::vector<std::string> const& list, std::string const& name,
                                std::string& out) const
{
    // Copied so the check and the search use a fixed name even when out refers to the same string.
    std::string const wanted = name;
    if (!IsContainedName(wanted)) {
        AutomationPrintf("FindFile: refused name \"%s\"", wanted.c_str());
        out.clear();
        return false;
    }
    return SearchList(list, wanted, out);
}

} // namespace hv
