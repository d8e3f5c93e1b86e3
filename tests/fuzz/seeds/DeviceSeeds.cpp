// Seeds of the device's file targets, written by the device itself where it writes the
// file (profile, milestones, usage log) and by the content writers where it does not.
#include <fstream>
#include <iterator>

#include "CLogFile.h"
#include "CMilestones.h"
#include "NQM/CPlayerProfile.h"
#include "device/Device.h"
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/MetaInfoWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace {

using content::Bytes;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, because
// the stream iterator then starts at its end.
Bytes ReadAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The device on the scratch folder, player 1.
std::string DeviceOn(fuzz::SeedSet const& out)
{
    // Resets the device before pointing it at the scratch folder, which main empties before each
    // target. The returned path is built by hand, so it has to match the folder where the device
    // keeps player 1's files, since seeds are read back from there.
    device::Reset();
    device::SetDebugEcho(false);
    device::SetRoot(out.Scratch());
    device::SetPlayer(1);
    return out.Scratch() + "/Players/1";
}

// Concatenates the parts in order; used to put the set-up bytes the target reads first in front of
// a file.
Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (Bytes const& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Adds a NUL terminator unless ended is false. For example, Text("PN-1") gives 5 bytes and
// Text("A", false) gives 1.
Bytes Text(std::string const& s, bool ended = true)
{
    Bytes b(s.begin(), s.end());
    if (ended)
        b.push_back(0);
    return b;
}

} // namespace

FUZZ_SEEDS(MetaInfoFuzz)
{
    // 4000000000 does not fit a signed 32-bit int, so the full record carries a number past that
    // range.
    out.Add("full", content::MetaInfoText({"a package", 4000000000u, "PN-12", "2.0.1", "PKG-0001", "Short Name"}));
    out.Add("least", content::MetaInfoText({"", 7, "", "", "P", ""}));
    // A hand-written text rather than writer output. It starts with a UTF-8 byte order mark and
    // uses CR LF endings. It also has a 0x hex number, spaces on one side of an '=', a non-ASCII
    // value, and a value that holds a second '='.
    out.Add("hex-crlf", std::string("\xEF\xBB\xBFProductId = 0x1F\r\nPackageId= Caf\xC3\xA9 \r\nOther=x=y\r\n"));
}

FUZZ_SEEDS(ProfileFuzz)
{
    // The profile file is produced by CPlayerProfile itself, so the "written" seed is exactly what
    // the device writes for player 1 at grade 3.
    std::string const folder = DeviceOn(out);
    device::SetGrade(1, 3);
    NQM::CPlayerProfile profile(1);
    profile.AddBadge(7);
    profile.AddBadge(4000000000u);
    // The badge to add, then the file.
    out.Add("written", Joined({Bytes{9, 0, 0, 0}, ReadAll(folder + "/Profile.txt")}));
    // The four leading bytes begin with 7, the same number as the two badge=7 lines. The text also
    // mixes LF and CR LF, gives an out-of-range grade and a non-numeric badge, and has no final
    // newline.
    out.Add("damaged", Joined({Bytes{7, 0, 0, 0}, Text("grade=999\r\nbadge=x\nbadge=7\nbadge=7\ngrade=12", false)}));
}

FUZZ_SEEDS(WordListFuzz)
{
    std::string const folder = DeviceOn(out);
    device::WordList list;
    list.id = "Spring words";
    list.completion = 3;
    // The second word holds non-ASCII UTF-8 and the third has an empty audio field.
    list.words = {{"cat", "cat_audio", 0}, {"ch\xC3\xA2teau", "chateau", 1}, {"dog", "", 2}};
    device::WriteWordList(1, list);
    out.Add("written", ReadAll(folder + "/WordList.txt"));
    out.Add("crlf-blank-tail", Text("L\r\n0\r\na\tb\t0\r\n\r\n", false));
    // Among other things, a two-field row, a blank line inside the list and a row with a fourth
    // field.
    out.Add("damaged", Text("L\n2\na\tb\n\nc\td\t0\tx\n", false));
}

FUZZ_SEEDS(WordAnswersFuzz)
{
    // The list's choice byte (word 1 mastered, completion 2), then an answer file that fits it.
    std::string bytes(1 + 3 * 128, '\0');
    // Three 128-byte word records follow the choice byte. Each one starts with its name ("w0",
    // "w1", "w2") and holds its own index at offset 116. Only the middle record gets the values at
    // offsets 120 and 124.
    bytes[0] = 0x22;
    for (int i = 0; i < 3; ++i) {
        bytes[1 + 128 * i] = 'w';
        bytes[2 + 128 * i] = static_cast<char>('0' + i);
        bytes[1 + 128 * i + 116] = static_cast<char>(i);
    }
    bytes[1 + 128 + 120] = 2;
    bytes[1 + 128 + 124] = 1;
    out.Add("fits", bytes);
    // 200 bytes keep the first record whole and only 71 bytes of the second (200 - 129). The
    // second record's bytes at 116, 120 and 124 are therefore lost, and the third record is
    // missing entirely.
    out.Add("short", bytes.substr(0, 200));
}

FUZZ_SEEDS(MilestonesFuzz)
{
    std::string const folder = DeviceOn(out);
    // The milestones singleton writes the file itself. The second name carries a multi-byte UTF-8
    // character.
    CMilestones::Instance()->Add("FirstQuest");
    CMilestones::Instance()->Add("Zone 2 \xE2\x98\x85");
    // The name's length and the name to add, then the file.
    Bytes const file = ReadAll(folder + "/Milestones.txt");
    // The length byte matches its name: 5 for "Badge".
    out.Add("written", Joined({Bytes{5}, Text("Badge", false), file}));
    // Here the 10 matches "FirstQuest", a name already in the file.
    out.Add("again", Joined({Bytes{10}, Text("FirstQuest", false), file}));
    // The file ends with one line in CR LF and a last line with no ending at all.
    out.Add("torn", Joined({Bytes{1}, Text("A", false), Text("Ends in CR\r\nNo end", false)}));
}

FUZZ_SEEDS(UsageLogFuzz)
{
    DeviceOn(out);
    // One exit record is appended, so the old log is whatever CLogFile writes for it.
    CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(0));
    Bytes const log = ReadAll(out.Scratch() + "/UsageLog.jsonl");
    // Record kind, the old log's length and bytes, a number, then NUL-ended texts.
    Bytes const number = {0x41, 0x9C, 0, 0};
    // The second byte carries the log's length cast to one byte, followed by exactly that log.
    out.Add("title-start",
            Joined({Bytes{0, static_cast<uint8_t>(log.size())}, log, number, Text("PN-1"), Text("1.0")}));
    // 12 is the length of the torn JSON prefix {"record":"T, which stops in the middle of a
    // string.
    out.Add("torn-log", Joined({Bytes{1, 12}, Text("{\"record\":\"T", false), number, Text("Quest \"One\""),
                                Text("tab\there"), Text("\xC3\xA9t\xC3\xA9")}));
    out.Add("not-utf8", Joined({Bytes{2, 0}, number, Text("\xFF\xC0\x80\xED\xA0\x80"), Text("\x01\x7F")}));
}

FUZZ_SEEDS(OggVoiceFuzz)
{
    // Every stream is encoded to the same scratch path and read back before the next write
    // replaces it. A seed is added only when WriteOgg succeeds.
    std::string const path = out.Scratch() + "/seed.ogg";
    std::vector<int16_t> const tone = content::Tone(1600, 16000, 440.0);
    std::vector<int16_t> stereo;
    // Interleaves each sample with half of itself as the second channel, so 2205 frames become
    // 4410 samples.
    for (int16_t s : content::Tone(2205, 22050, 300.0)) {
        stereo.push_back(s);
        stereo.push_back(static_cast<int16_t>(s / 2));
    }
    struct {
        char const* name;
        std::vector<int16_t> const* samples;
        int channels;
        long rate;
    } const streams[] = {{"mono", &tone, 1, 16000}, {"stereo", &stereo, 2, 22050}};
    for (auto const& s : streams) {
        if (content::WriteOgg(path, *s.samples, s.channels, s.rate))
            out.Add(s.name, ReadAll(path));
    }
    std::vector<int16_t> const tiny(4, 1000);
    if (content::WriteOgg(path, tiny, 1, 8000))
        out.Add("tiny", ReadAll(path));
}
