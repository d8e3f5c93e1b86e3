#include "engine/sound/SoundGroup.h"

#include "engine/core/FileSystem.h"
#include "engine/core/PathRegistry.h"
#include "engine/sound/MemorySound.h"

namespace hv {

std::map<uint32_t, SoundGroup*> SoundGroup::sm_groups;

std::string AppendSuffix(std::string name) { return name + ".wav"; }

SoundGroup::SoundGroup(uint32_t id, std::string const& resourcePath) : m_uId(id), m_sResourcePath(resourcePath)
{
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
    std::map<std::string, MemorySound*>::iterator it = m_mSounds.find(name);
    return it == m_mSounds.end() ? nullptr : it->second;
}

MemorySound* SoundGroup::Load(std::string const& name)
{
    std::string fileName = AppendSuffix(name);
    std::string path;
    PathRegistry* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr)
        return nullptr;
    registry->FindFile(registry->m_vAudioPaths, fileName, path);
    if (path.empty() || !FileSystem::FileExists(path.c_str()))
        return nullptr;
    MemorySound* sound = new MemorySound(fileName, true);
    std::map<std::string, MemorySound*>::iterator it = m_mSounds.find(name);
    if (it != m_mSounds.end()) {
        m_vDisplaced.push_back(it->second);
        it->second = sound;
    } else {
        m_mSounds[name] = sound;
    }
    return sound;
}

void SoundGroup::Unload()
{
    for (std::map<std::string, MemorySound*>::iterator it = m_mSounds.begin(); it != m_mSounds.end(); ++it)
        delete it->second;
    m_mSounds.clear();
    for (MemorySound* sound : m_vDisplaced)
        delete sound;
    m_vDisplaced.clear();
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
