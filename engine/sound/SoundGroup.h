#ifndef HV_SOUND_SOUNDGROUP_H
#define HV_SOUND_SOUNDGROUP_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hv {

class MemorySound;

// The name of an in-memory sound's file: name + ".wav", always.
std::string AppendSuffix(std::string name);

// A numbered set of in-memory sounds loaded in advance and kept resident. Groups
// enter themselves in a table by number; in-memory sounds loaded by a name a group
// holds share the group's samples.
class SoundGroup {
public:
    SoundGroup(uint32_t id, std::string const& resourcePath);
    virtual ~SoundGroup();

    // name is given without ".wav"; the sound is stored under it and named name + ".wav".
    virtual MemorySound* GetSound(std::string const& name);
    // Null when the file is not on the audio search list.
    virtual MemorySound* Load(std::string const& name);
    virtual void Unload();
    virtual bool Contains(std::string const& name) const;
    virtual void SetResourcePath(std::string const& path);

    uint32_t GetId() const { return m_uId; }
    std::string const& GetResourcePath() const { return m_sResourcePath; }

    static SoundGroup* GetGroup(uint32_t id);
    // The first group by ascending id that holds the name.
    static MemorySound* FindSound(std::string const& name);
    static MemorySound* FindSound(char const* name);

    static std::map<uint32_t, SoundGroup*> sm_groups;

private:
    SoundGroup(SoundGroup const&) = delete;
    SoundGroup& operator=(SoundGroup const&) = delete;

    uint32_t m_uId;
    std::map<std::string, std::unique_ptr<MemorySound>> m_mSounds;
    // Sounds displaced by a second Load of their name: no longer found by name, but
    // still owned, since the first Load handed them out.
    std::vector<std::unique_ptr<MemorySound>> m_vDisplaced;
    std::string m_sResourcePath;
};

} // namespace hv

#endif
