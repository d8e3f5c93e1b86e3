#ifndef HV_CORE_PATHREGISTRY_H
#define HV_CORE_PATHREGISTRY_H

#include <string>
#include <vector>

namespace hv {

// The search lists through which every content file is found. Each list starts with
// the title's own folder(s) for that kind of content; the add-on manager appends one
// folder per add-on. Lookups walk a list from its last entry to its first, so add-ons
// override the title and later add-ons override earlier ones.
class PathRegistry {
public:
    static PathRegistry* sm_pInstance;

    static void Create();
    static void Destroy();

    // For names the code itself supplies: the name as given wins when it exists (an
    // absolute path or one relative to the working folder), then the list is walked.
    // True with the existing path in out; false with out empty. out may be name.
    bool FindFile(std::vector<std::string> const& list, std::string const& name,
                  std::string& out) const;
    // For names read from content files: only the list's folders are searched, and a
    // name that could leave them (absolute, "..", empty) is refused.
    bool FindDataFile(std::vector<std::string> const& list, std::string const& name,
                      std::string& out) const;
    // True when name stays inside whatever folder it is appended to.
    static bool IsContainedName(std::string const& name);

    // The running title's folder, without a trailing '/', asked of the platform each time.
    std::string GetAppPath() const;
    std::string GetDownloadPath() const;
    // Same as GetAppPath, without an instance.
    static std::string QueryAppPath();

    // False when no player is signed in: then there is no data folder to save into.
    bool HasPlayer() const { return !m_sPlayerDataPath.empty(); }

    std::string m_sBasePath;
    std::string m_sCartPath;
    // Empty when no player is signed in.
    std::string m_sPlayerDataPath;
    std::string m_sStreamingSoundExtension;
    std::string m_sMemorySoundExtension;
    std::vector<std::string> m_vWorldPaths;
    std::vector<std::string> m_vModelPaths;
    std::vector<std::string> m_vAnimDataPaths;
    std::vector<std::string> m_vAudioPaths;
    std::vector<std::string> m_vTexturePaths;
    std::vector<std::string> m_vScriptPaths;
    std::vector<std::string> m_vFontPaths;
    std::vector<std::string> m_vPlayerDataPaths;
    std::vector<std::string> m_vLevelPaths;

private:
    PathRegistry();
    ~PathRegistry();
    PathRegistry(PathRegistry const&) = delete;
    PathRegistry& operator=(PathRegistry const&) = delete;

    // The player's data folder (none without a player), the base and cartridge folders,
    // as the platform names them.
    void QueryPlatformFolders();
    bool SearchList(std::vector<std::string> const& list, std::string const& name,
                    std::string& out) const;
};

} // namespace hv

#endif
