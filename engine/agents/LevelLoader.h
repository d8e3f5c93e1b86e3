#ifndef HV_AGENTS_LEVELLOADER_H
#define HV_AGENTS_LEVELLOADER_H

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace hv {

class LevelLoader;

// Reads one element's words from the stream, exactly those and no more, so
// that the next word is the next element's id.
typedef void (*LevelLoaderCallbackFunction)(void* context, LevelLoader* loader, uint32_t elementId,
                                             std::istringstream& stream);

// Splits a level file into elements (a djb2 element id followed by data only
// that element's reader understands) and hands each to the callback.
class LevelLoader {
public:
    LevelLoader(void* context, LevelLoaderCallbackFunction callback);
    ~LevelLoader();

    // Reads and dispatches the whole file. False when the file cannot be read
    // (nothing is dispatched then).
    bool Load(std::string const& path);
    void LoadElement(uint32_t id);
    // The dispatch loop: element ids until a word is not a number or the id
    // is the file's very last word.
    void CreateElements();
    // Reads the file into a new stream; true when the stream exists.
    bool BufferStream(std::string const& path);

    std::istringstream* GetStream() const { return m_pStream.get(); }
    void* GetContext() const { return m_pContext; }

private:
    LevelLoader(LevelLoader const&) = delete;
    LevelLoader& operator=(LevelLoader const&) = delete;

    std::unique_ptr<std::istringstream> m_pStream;
    void* m_pContext;
    LevelLoaderCallbackFunction m_pCallback;
};

} // namespace hv

#endif
