#ifndef HVFW_WORLD_STYLEMANAGER_H
#define HVFW_WORLD_STYLEMANAGER_H

#include <cstdint>
#include <map>

namespace hv {
struct AgentStyle;
}

namespace hvfw {

// The registry of the game's agent styles, by style id, as level entries name
// them. The records are the game's static data: they are kept by pointer and
// must outlive the registry.
class StyleManager {
public:
    static StyleManager* sm_pInstance;

    // Create keeps an existing instance; Destroy is safe without one.
    static void Create();
    static void Destroy();

    // Each record's id maps to it; a later record with an id wins.
    void Load(hv::AgentStyle const* styles, uint32_t count);
    // Null for id 0 (no style) and for an id no record has.
    hv::AgentStyle const* GetStyle(uint32_t id) const;

    uint32_t GetNumStyles() const { return static_cast<uint32_t>(m_styles.size()); }

private:
    StyleManager() = default;
    StyleManager(StyleManager const&) = delete;
    StyleManager& operator=(StyleManager const&) = delete;

    std::map<uint32_t, hv::AgentStyle const*> m_styles;
};

} // namespace hvfw

#endif
