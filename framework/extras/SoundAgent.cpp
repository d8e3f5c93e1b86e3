/*
 * Plays one sound from the loaded sound groups for a level entry. The factory builds the agent,
 * applies the style and then the entry's attributes, and calls Init. "fname" finds the sound
 * through the world scene's string table, and the other keys act on the sound found, so they do
 * nothing until a lookup succeeds.
 */
#include "framework/extras/SoundAgent.h"

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/world/WorldScene.h"

namespace hvfw {

SoundAgent::SoundAgent(hv::ContextPool& pool) : hv::Agent(pool), m_pSound(nullptr) {}

SoundAgent::~SoundAgent() = default;

void SoundAgent::Update(uint32_t) {}

void SoundAgent::DisableImpl()
{
    // The object belongs to the group and every agent naming that sound shares it, so stopping it
    // here also stops it for those agents.
    if (m_pSound != nullptr)
        m_pSound->Stop();
}

void SoundAgent::FindSound(uint32_t line)
{
    WorldScene* scene = dynamic_cast<WorldScene*>(GetContextPool().m_pScene);
    if (scene == nullptr) {
        hv::AutomationPrintf("SoundAgent: \"fname\" %u needs a world scene's string table; no sound",
                             static_cast<unsigned>(line));
        // With both cleared, any later set-up or playback key is answered true and has no effect.
        m_sName.clear();
        m_pSound = nullptr;
        return;
    }
    // A line past the table reads as the empty name, which no group holds.
    m_sName = scene->GetStringById(line);
    m_pSound = m_sName.empty() ? nullptr : hv::SoundGroup::FindSound(m_sName);
}

// Works in three passes. The first hands unknown keys to the base and takes "fname". The second
// applies the set-up keys whether or not the agent is enabled. The third plays, stops, pauses or
// resumes only while the agent is enabled.
bool SoundAgent::HandleAction(uint32_t key, uint32_t value)
{
    switch (key) {
    case kKeyFileName:
        FindSound(value);
        return true;
    case kKeyPan:
    case kKeyPriority:
    case kKeyVolume:
    case kKeyLoop:
    case kKeyPlay:
    case kKeyStop:
    case kKeyPause:
    case kKeyResume:
        break;
    default:
        return hv::Agent::HandleAction(key, value);
    }
    if (m_pSound == nullptr)
        return true;
    switch (key) {
    case kKeyPan:
        // The value word is read as signed, so 0xFFFFFFFF arrives as a pan of -1.
        m_pSound->SetPan(static_cast<int32_t>(value));
        return true;
    case kKeyPriority:
        m_pSound->SetPriority(value);
        return true;
    case kKeyVolume:
        m_pSound->SetVolume(value);
        return true;
    case kKeyLoop:
        // Any nonzero value turns looping on.
        m_pSound->SetLoop(value != 0);
        return true;
    default:
        break;
    }
    if (!IsEnabled())
        return true;
    switch (key) {
    case kKeyPlay:
        // The shared object itself, not a copy: a second agent's play restarts it.
        if (hv::SoundManager::sm_pInstance != nullptr)
            hv::SoundManager::sm_pInstance->Play(m_pSound, kCategory, false);
        break;
    case kKeyStop:
        m_pSound->Stop();
        break;
    case kKeyPause:
        m_pSound->Pause();
        break;
    case kKeyResume:
        m_pSound->Resume();
        break;
    default:
        break;
    }
    return true;
}

hv::Agent* SoundAgentFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                          hv::AttributeList const& attributes)
{
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    // A null entry and an entry without a context pool both end here, and no agent is made.
    if (pool == nullptr) {
        hv::AutomationPrintf("Sound: the entry has no scene to build on");
        return nullptr;
    }
    SoundAgent* agent = new SoundAgent(*pool);
    // The parent is the owner of the container, or null when the entry has no container.
    agent->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    if (style != nullptr)
        style->Apply(agent);
    // The entry's attributes are handled after the style's, and Init runs once both are in place.
    attributes.Apply(agent);
    agent->Init();
    return agent;
}

} // namespace hvfw
