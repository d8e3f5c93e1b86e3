/*
 * Keeps a static table of groups by id, and each group owns the in-memory sounds it loaded by
 * name. Load finds name + ".wav" on the audio search list, builds a MemorySound and stores it
 * under the bare name. A reload of the same name moves the earlier sound to a displaced list
 * instead of freeing it. FindSound walks the groups in ascending id order and returns the first
 * match. Unload and the destructor free every sound the group holds.
 */
#include "engine/sound/SoundGroup.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundFiles.h"

namespace hv {

std::map<uint32_t, SoundGroup*> SoundGroup::sm_groups;

std::string AppendSuffix(std::string name) { return name + ".wav"; }

SoundGroup::SoundGroup(uint32_t id, std::string const& resourcePath) : m_uId(id), m_sResourcePath(resourcePath)
{
    // A second group with the same id replaces the first in the table. The first stays alive but
    // is no longer found by id or by FindSound.
    sm_groups[id] = this;
}

SoundGroup::~SoundGroup()
{
    Unload();
    // Only this group's own entry: a later group of the same id stays registered.
    std::map<uint32_t, SoundGroup*>::iterator it = sm_groups.find(m_uId);
    if (it != sm_groups.end() && it->second == this)
        sm_groups.erase(it);
}

MemorySound* SoundGroup::GetSound(std::string const& name)
{
    std::map<std::string, std::unique_ptr<MemorySound>>::iterator it = m_mSounds.find(name);
    return it == m_mSounds.end() ? nullptr : it->second.get();
}

MemorySound* SoundGroup::Load(std::string const& name)
{
    std::string const fileName = AppendSuffix(name);
    std::string path;
    if (!SoundFiles::FindOnAudioList(fileName, path))
        return nullptr;
    std::unique_ptr<MemorySound> sound(new MemorySound(true));
    sound->LoadFromFile(fileName, path);
    MemorySound* loaded = sound.get();
    std::unique_ptr<MemorySound>& entry = m_mSounds[name];
    if (entry != nullptr)
        m_vDisplaced.push_back(std::move(entry));
    entry = std::move(sound);
    return loaded;
}

void SoundGroup::Unload()
{
    // Taken out first: a sound's stop may reach listeners that look names up.
    std::map<std::string, std::unique_ptr<MemorySound>> sounds;
    // The locals are destroyed when the function returns. The sounds are freed only then, after
    // both members are already empty.
    sounds.swap(m_mSounds);
    std::vector<std::unique_ptr<MemorySound>> displaced;
    displaced.swap(m_vDisplaced);
}

bool SoundGroup::Contains(std::string const& name) const { return m_mSounds.find(name) != m_mSounds.end(); }

void SoundGroup::SetResourcePath(std::string const& path) { m_sResourcePath = path; }

SoundGroup* SoundGroup::GetGroup(uint32_t id)
{
    std::map<uint32_t, SoundGroup*>::iterator it = sm_groups.find(id);
    return it == sm_groups.end() ? nullptr : it->second;
}

MemorySound* SoundGroup::FindSound(std::string const& name)
{
    for (std::map<uint32_t, SoundGroup*>::iterator it = sm_groups.begin(); it != sm_groups.end(); ++it)
        if (it->second->Contains(name))
            return it->second->GetSound(name);
    return nullptr;
}

MemorySound* SoundGroup::FindSound(char const* name) { return FindSound(std::string(name != nullptr ? name : "")); }

} // namespace hv
