// The usage log: a record appended to a log of arbitrary bytes (a torn last line
// included). Promises:
// - the file becomes the old bytes, a line end when the last line was torn, the record's
//   line and a line end: nothing before it is lost or changed;
// - the line is one JSON object of valid UTF-8 with the record's name, the time and the
//   fields in order; a text field that was UTF-8 reads back exactly.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <glibmm/ustring.h>

#include "CLogFile.h"
#include "device/Device.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/JsonLine.h"

namespace {

using fuzz::Require;

struct Field {
    std::string key;
    bool text;
    std::string value; // a text, or the number in decimal
};

void CheckLine(std::string const& line, char const* record, std::vector<Field> const& fields)
{
    Require(Glib::ustring(line).validate());
    std::vector<content::JsonField> got;
    Require(content::ReadJsonLine(line, got) && got.size() == fields.size() + 2);
    Require(got[0].key == "record" && got[0].isText && got[0].text == record);
    Require(got[1].key == "time" && !got[1].isText);
    for (size_t i = 0; i < fields.size(); ++i) {
        content::JsonField const& g = got[i + 2];
        Require(g.key == fields[i].key && g.isText == fields[i].text);
        if (!g.isText)
            Require(std::to_string(g.number) == fields[i].value);
        else if (Glib::ustring(fields[i].value).validate())
            Require(g.text == fields[i].value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string const path = fuzz::FuzzDevice::Begin().Root() + "/UsageLog.jsonl";
    device::ClearLogRecords();
    fuzz::InputReader in(data, size);
    uint8_t const kind = in.Byte();
    content::Bytes const old = in.Take(in.Byte());
    Require(content::WriteFile(path, old));

    uint32_t const number = in.Word32();
    std::string a = in.Text(), b = in.Text(), c = in.Text();
    std::vector<Field> fields;
    auto text = [&](char const* key, std::string& t) {
        fields.push_back({key, true, t});
        return &t[0];
    };
    auto count = [&](char const* key, int64_t n) {
        fields.push_back({key, false, std::to_string(n)});
        return n;
    };
    bool appended = false;
    switch (kind % 4) {
    case 0: {
        uint32_t id = static_cast<uint32_t>(count("productId", number));
        char* pn = text("partNumber", a);
        char* pv = text("packageVersion", b);
        LogData::Ostrel::CTitleStart r(id, pn, pv, static_cast<unsigned char>(count("flag", kind)));
        appended = CLogFile::Instance()->Append(r);
        break;
    }
    case 1: {
        char* x = text("activity", a);
        char* y = text("detail", b);
        char* z = text("extra", c);
        appended = CLogFile::Instance()->Append(LogData::Ostrel::CActivityStart(x, y, z));
        break;
    }
    case 2: {
        uint32_t id = static_cast<uint32_t>(count("id", number));
        char* q = text("question", a);
        char* r = text("answer", b);
        appended = CLogFile::Instance()->Append(LogData::Ostrel::CWrongAnswer(id, q, r));
        break;
    }
    default: {
        // A missing text is an empty one.
        fields.push_back({"text", true, ""});
        appended = CLogFile::Instance()->Append(LogData::Ostrel::CTutorialStart(nullptr));
        break;
    }
    }
    Require(appended);
    char const* const names[] = {"TitleStart", "ActivityStart", "WrongAnswer", "TutorialStart"};

    std::vector<std::string> const records = device::LogRecords();
    Require(records.size() == 1);
    CheckLine(records[0], names[kind % 4], fields);
    std::ifstream file(path, std::ios::binary);
    std::string const now((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string expected(old.begin(), old.end());
    if (!expected.empty() && expected.back() != '\n')
        expected += '\n';
    Require(now == expected + records[0] + "\n");
    return 0;
}
