/*
 * Builds an agent for one level entry by asking the scene for a character of the factory's element
 * type, then placing, styling and initialising it before handing it back.
 */
#include "tests/support/modules/sandbox/SandboxFactory.h"

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "framework/extras/PlatformerCharacter.h"
#include "tests/support/modules/sandbox/SandboxScene.h"

namespace sandbox {

SandboxFactory::SandboxFactory(SandboxScene& scene, uint32_t elementType) : m_rScene(scene), m_uElementType(elementType)
{
}

hv::Agent* SandboxFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                       hv::AttributeList const& attributes)
{
    // A null result from the scene is passed straight back, before the entry is read, so the
    // caller sees the failure as a null agent.
    hvfw::PlatformerCharacter* character = m_rScene.MakeCharacter(m_uElementType);
    if (character == nullptr)
        return nullptr;
    // The entry must not be null, since its position is read here; the style may be null, but the
    // attribute list is always applied, after the style, and Init runs only once both have been
    // applied.
    character->SetPosition(entry->m_vPosition);
    if (style != nullptr)
        style->Apply(character);
    attributes.Apply(character);
    character->Init();
    return character;
}

} // namespace sandbox
