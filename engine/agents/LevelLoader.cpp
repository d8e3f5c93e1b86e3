#include "engine/agents/LevelLoader.h"

#include "engine/core/Loader.h"
#include "engine/core/StreamName.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

LevelLoader::LevelLoader(void* context, LevelLoaderCallbackFunction callback)
    : m_pStream(nullptr), m_pContext(context), m_pCallback(callback)
{
}

LevelLoader::~LevelLoader() = default;

bool LevelLoader::BufferStream(std::string const& path)
{
    uint32_t size = 0;
    void* buffer = Loader::LoadFile(path, &size);
    if (buffer == nullptr)
        return false;
    m_pStream = std::make_unique<std::istringstream>(std::string(static_cast<char const*>(buffer), size));
    Loader::UnloadFile(buffer);
    return true;
}

bool LevelLoader::Load(std::string const& path)
{
    // A callback that loads another level through this loader would pull the
    // stream from under the outer loop.
    if (m_pStream != nullptr) {
        AutomationPrintf("Level %s: loader already busy", path.c_str());
        return false;
    }
    if (!BufferStream(path)) {
        AutomationPrintf("Level %s: cannot be read", path.c_str());
        return false;
    }
    // Every element reader's complaint then names the file.
    StreamName::Set(*m_pStream, &path);
    CreateElements();
    m_pStream.reset();
    return true;
}

void LevelLoader::LoadElement(uint32_t id)
{
    if (m_pCallback != nullptr && m_pStream != nullptr)
        m_pCallback(m_pContext, this, id, *m_pStream);
}

void LevelLoader::CreateElements()
{
    if (m_pStream == nullptr)
        return;
    if (m_pCallback == nullptr) {
        AutomationPrintf("Level loader has no element callback");
        return;
    }
    for (;;) {
        uint32_t id = 0;
        *m_pStream >> id;
        // An id that is the very last word, with nothing after it, is no element.
        if (m_pStream->fail() || m_pStream->eof())
            break;
        LoadElement(id);
    }
}

} // namespace hv
