#include "engine/agents/LevelLoader.h"

#include <cctype>
#include <string>

#include "engine/core/Loader.h"
#include "engine/core/StreamName.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// A word quoted in a report is cut to this many characters.
size_t const kQuotedWord = 31;

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

LevelLoader::LevelLoader(void* context, LevelLoaderCallbackFunction callback)
    : m_pStream(nullptr),
      m_pContext(context),
      m_pCallback(callback),
      m_uCountedTo(0),
      m_uLinesBefore(0),
      m_iElementStart(0),
      m_uStopLine(0),
      m_uFaultLine(0)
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
    // Every element reader's complaint then names the file and the line.
    StreamName::Set(*m_pStream, &path, this);
    m_iElementStart = 0;
    m_uStopLine = 0;
    m_uFaultLine = 0;
    m_sFault.clear();
    CreateElements();
    m_pStream.reset();
    m_sLineText.clear();
    m_sLineText.shrink_to_fit();
    m_uCountedTo = 0;
    m_uLinesBefore = 0;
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
    std::istringstream& in = *m_pStream;
    uint32_t elementId = 0;
    for (;;) {
        // The last element's reader failed: the loop would end on the next read anyway,
        // but what follows is lost and is said so.
        if (in.fail()) {
            StopAfterElement(elementId);
            break;
        }
        // The last element's reader read up to the end of the text: the level is whole. (A
        // stream at its end tells no position, so this is asked before tellg.)
        if (in.eof())
            break;
        std::streamoff const before = in.tellg();
        uint32_t id = 0;
        in >> id;
        if (in.fail()) {
            StopAtWord(before);
            break;
        }
        // An id that is the very last word, with nothing after it, is no element.
        if (in.eof()) {
            uint32_t const line = LineAt(SkipSpace(before));
            StreamName::DiagnosticAt(in, line, "Level: element id %u is the file's last word, with no data; not read",
                                     id);
            Fault(line, "element id " + std::to_string(id) + " has no data");
            m_uStopLine = line;
            break;
        }
        // Digits glued to more ("21544x628") still make an id, as they always did; the
        // rest of the word is left to the element's reader.
        int const next = in.rdbuf()->sgetc();
        if (next != std::char_traits<char>::eof() && !IsSpace(static_cast<char>(next))) {
            size_t const at = SkipSpace(before);
            uint32_t const line = LineAt(at);
            std::string const word = WordAt(at);
            StreamName::DiagnosticAt(in, line, "Level: \"%s\" is no element id; read as id %u", word.c_str(), id);
            Fault(line, "\"" + word + "\" is no element id");
        }
        m_iElementStart = before;
        elementId = id;
        LoadElement(id);
    }
}

void LevelLoader::StopAfterElement(uint32_t elementId)
{
    std::istringstream& in = *m_pStream;
    in.clear();
    std::streamoff const at = in.tellg();
    uint32_t const elementLine = GetElementLine();
    size_t const rest = SkipSpace(at);
    // The text ends inside the element: the file was cut short there. Its reader tells
    // what it dropped; this says where the file ends.
    if (rest >= m_sLineText.size()) {
        StreamName::DiagnosticAt(in, LineAt(LastWord()),
                                 "Level: the file ends inside element %u begun on line %u; it is cut short",
                                 elementId, elementLine);
        Fault(elementLine, "the file ends inside element " + std::to_string(elementId));
        m_uStopLine = elementLine;
        return;
    }
    uint32_t const line = LineAt(rest);
    StreamName::DiagnosticAt(in, line,
                             "Level: element %u of line %u could not be read; reading stops, the rest of the file "
                             "from line %u on is not read",
                             elementId, elementLine, line);
    Fault(elementLine, "element " + std::to_string(elementId) + " could not be read");
    m_uStopLine = line;
}

void LevelLoader::StopAtWord(std::streamoff before)
{
    size_t const at = SkipSpace(before);
    // Only white space left: the end of the level.
    if (at >= m_sLineText.size())
        return;
    uint32_t const line = LineAt(at);
    std::string const word = WordAt(at);
    StreamName::DiagnosticAt(*m_pStream, line,
                             "Level: \"%s\" is no element id; reading stops, the rest of the file from line %u on "
                             "is not read",
                             word.c_str(), line);
    Fault(line, "\"" + word + "\" is no element id");
    m_uStopLine = line;
}

void LevelLoader::Fault(uint32_t line, std::string const& fault)
{
    if (!m_sFault.empty())
        return;
    m_uFaultLine = line;
    m_sFault = fault;
}

size_t LevelLoader::SkipSpace(std::streamoff offset)
{
    if (m_sLineText.empty() && m_pStream != nullptr)
        m_sLineText = m_pStream->str();
    size_t at = offset < 0 ? 0 : static_cast<size_t>(offset);
    while (at < m_sLineText.size() && IsSpace(m_sLineText[at]))
        ++at;
    return at < m_sLineText.size() ? at : m_sLineText.size();
}

std::string LevelLoader::WordAt(size_t offset)
{
    size_t end = offset;
    while (end < m_sLineText.size() && !IsSpace(m_sLineText[end]) && end - offset < kQuotedWord)
        ++end;
    return m_sLineText.substr(offset, end - offset);
}

size_t LevelLoader::LastWord()
{
    if (m_sLineText.empty() && m_pStream != nullptr)
        m_sLineText = m_pStream->str();
    size_t end = m_sLineText.size();
    while (end > 0 && IsSpace(m_sLineText[end - 1]))
        --end;
    return end > 0 ? end - 1 : 0;
}

uint32_t LevelLoader::LineAt(size_t offset)
{
    if (m_sLineText.empty() && m_pStream != nullptr)
        m_sLineText = m_pStream->str();
    if (offset > m_sLineText.size())
        offset = m_sLineText.size();
    if (offset < m_uCountedTo) {
        m_uCountedTo = 0;
        m_uLinesBefore = 0;
    }
    for (; m_uCountedTo < offset; ++m_uCountedTo)
        if (m_sLineText[m_uCountedTo] == '\n')
            ++m_uLinesBefore;
    return m_uLinesBefore + 1;
}

uint32_t LevelLoader::GetReadLine()
{
    if (m_pStream == nullptr)
        return 0;
    std::istringstream& in = *m_pStream;
    // A failed stream tells no position until its state is cleared.
    std::ios_base::iostate const state = in.rdstate();
    in.clear();
    std::streamoff const at = in.tellg();
    in.clear(state);
    size_t const offset = at < 0 ? 0 : static_cast<size_t>(at);
    // Nothing but white space left: the complaint is about the file's end, on its last
    // word's line rather than on a blank line after it.
    if (SkipSpace(offset) >= m_sLineText.size())
        return LineAt(LastWord());
    return LineAt(offset);
}

uint32_t LevelLoader::GetElementLine()
{
    if (m_pStream == nullptr)
        return 0;
    return LineAt(SkipSpace(m_iElementStart));
}

std::string LevelLoader::DescribeUnread() const
{
    if (m_uStopLine == 0)
        return std::string();
    std::string text = "not read from line " + std::to_string(m_uStopLine) + " on";
    if (m_sFault.empty())
        return text;
    if (m_uFaultLine == m_uStopLine)
        return text + " (" + m_sFault + ")";
    return text + " (line " + std::to_string(m_uFaultLine) + ": " + m_sFault + ")";
}

} // namespace hv
