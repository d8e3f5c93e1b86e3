#ifndef HVFW_EXTRAS_SOUNDAGENT_H
#define HVFW_EXTRAS_SOUNDAGENT_H

#include <cstdint>
#include <string>

#include "engine/agents/Agent.h"
#include "engine/agents/AgentFactory.h"

namespace hv {
class Sound;
}

namespace hvfw {

// A sound emitter driven wholly by attribute keys: "fname" names a sound of the loaded
// sound groups through the level's string table, the others set it up and play it.
// The sound is the group's own object, shared by every agent that names it: the agent
// never frees it, and only disabling stops it.
class SoundAgent : public hv::Agent {
public:
    static constexpr uint32_t kKeyPan = 0x0b889c44u;
    static constexpr uint32_t kKeyPriority = 0x0b889e70u;
    static constexpr uint32_t kKeyVolume = 0x0b88b796u;
    static constexpr uint32_t kKeyLoop = 0x7c9a2f5fu;
    static constexpr uint32_t kKeyFileName = 0x0f72c04cu;
    static constexpr uint32_t kKeyPlay = 0x7c9c525bu;
    static constexpr uint32_t kKeyStop = 0x7c9e1b4bu;
    static constexpr uint32_t kKeyPause = 0x1020ea43u;
    static constexpr uint32_t kKeyResume = 0x192fd716u;
    // The sound manager's category for what agents play (the framework's action sounds).
    static constexpr uint32_t kCategory = 4;

    explicit SoundAgent(hv::ContextPool& pool);
    ~SoundAgent() override;

    void Update(uint32_t dt) override;
    // Each of the nine keys answers true, whether or not it had an effect; "play",
    // "stop", "pause" and "resume" act only while the agent is enabled.
    bool HandleAction(uint32_t key, uint32_t value) override;

    std::string const& GetSoundName() const { return m_sName; }
    hv::Sound* GetSound() const { return m_pSound; }

protected:
    void DisableImpl() override;

private:
    void FindSound(uint32_t line);

    std::string m_sName;
    hv::Sound* m_pSound; // the group's; not owned
};

// Builds sound agents from level entries of the element "Sound".
class SoundAgentFactory : public hv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = 0x0e1bd04eu;

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

} // namespace hvfw

#endif
