// End-to-end: the real host loads the real module, as the device would.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

// Holds one finished command: status stays -1 when the pipe could not be opened or the wait status
// was neither a normal exit nor a signal, and output gathers stdout and stderr together in the
// order the pipe delivered them.
struct RunResult {
    int status = -1;  // exit code, or 128 + signal
    std::string output;
};

// Runs the command through the shell, reads everything it prints until end of file, then decodes
// the wait status; a run killed by signal 11 comes back as 139, so any status of 128 or more means
// the process died rather than chose its code.
RunResult RunCommand(const std::string& command)
{
    RunResult r;
    // Appending 2>&1 sends the host's error messages into the same pipe, which is why the tests
    // can search r.output for both summary lines and refusals.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    // fread returns 0 at end of file or on a read error; either way the loop stops and pclose
    // below still waits for the child.
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.output.append(buf.data(), n);
    int st = pclose(p);
    if (WIFEXITED(st))
        r.status = WEXITSTATUS(st);
    else if (WIFSIGNALED(st))
        r.status = 128 + WTERMSIG(st);
    return r;
}

// Reads only the first 24 bytes: the 8-byte PNG signature, the first chunk's length and type, and
// the IHDR width and height; a short file, a wrong signature or a first chunk other than IHDR
// gives false and leaves w and h unchanged.
bool PngSize(const std::string& path, uint32_t& w, uint32_t& h)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores both sizes big-endian: bytes 00 00 01 E0 at offsets 16 to 19 give 480.
    w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

// m_dir and m_title come from TitleRunTest; each test builds its own file paths under m_dir.
class AppHostTest : public TitleRunTest {
protected:
    AppHostTest() : TitleRunTest("apphost-e2e") {}

    // The command line that starts the built apphost program; every test appends its options to
    // it.
    std::string Host() const { return testsupport::BuiltProgramCommand("apphost"); }
    // A module that draws a different colour every frame and echoes its input as
    // "Input:" lines: the host's own paths are checked through it.
    std::string EchoModule() const { return " --module " + testsupport::BuiltPath("tests/InputEchoApp.so"); }
};

// Each model runs 30 manually clocked frames, then the last screenshot must have that model's
// screen size: 480 by 272 for the tablet, 320 by 240 for the handheld.
TEST_F(AppHostTest, RunsTheModuleAndWritesAScreenshotOfTheModelsSize)
{
    struct Case {
        const char* model;
        uint32_t w, h;
    } cases[] = {{"tablet", 480, 272}, {"handheld", 320, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        std::string shots = (m_dir / (std::string("shots-") + c.model)).string();
        RunResult r = RunCommand(Host() + " --title " + m_title + " --model " + c.model +
                          " --clock manual --frames 30 --screenshots " + shots + " --data " +
                          (m_dir / "root").string());
        ASSERT_EQ(r.status, 0) << r.output;
        // The summary pads its labels, so the search includes the exact spacing after "frames:".
        EXPECT_NE(r.output.find("frames:      30"), std::string::npos) << r.output;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(shots + "/last.png", w, h)) << r.output;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

// Under the manual clock each frame is a sixtieth of a second, so 120 frames must report exactly
// 2000 ms of device time.
TEST_F(AppHostTest, ManualClockRunsAtSixtyFramesPerSecondOfDeviceTime)
{
    RunResult r = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --frames 120");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("device time: 2000 ms"), std::string::npos) << r.output;
}

// The suspension covers frames 4 to 7, so of the 12 frames run before the quit only 8 get an
// Update; the screenshot file name pads the frame number to six digits.
TEST_F(AppHostTest, InputScriptDrivesSuspendResumeScreenshotsAndQuit)
{
    std::string script = (m_dir / "input.txt").string();
    std::ofstream(script) << "# frame command args\n"
                             "2 touch 100 120\n"
                             "3 release 100 120\n"
                             "4 suspend\n"
                             "8 resume\n"
                             "10 screenshot\n"
                             "12 quit\n";
    std::string shots = (m_dir / "shots").string();
    RunResult r = RunCommand(Host() + " --title " + m_title + " --clock manual --frames 100 --input " + script +
                      " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("frames:      12 (8 updates)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("input script quit"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(shots + "/frame-000010.png")) << r.output;
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty string, which the
// callers check for.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// frame-N.png is the screen after frame N's Update, whether a script asked for it or
// --screenshot-every did: the same picture as the last one of a run of N + 1 frames.
TEST_F(AppHostTest, AScreenshotCarriesTheNumberOfTheFrameItShows)
{
    // With --screenshot-every 5 over 12 frames the host writes frames 0, 5 and 10, the script adds
    // frame 7, and last.png is always written: five files in all.
    std::string script = (m_dir / "input.txt").string();
    std::ofstream(script) << "7 screenshot\n";
    std::string shots = (m_dir / "shots").string();
    RunResult r = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --frames 12 --screenshot-every 5" +
                             " --input " + script + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(shots))
        names.insert(e.path().filename().string());
    const std::set<std::string> expected = {"frame-000000.png", "frame-000005.png", "frame-000007.png",
                                            "frame-000010.png", "last.png"};
    EXPECT_EQ(names, expected) << r.output;

    // For frames 5 and 7 the named picture is compared with the last picture of a run one frame
    // longer (frame + 1 frames ends on frame N) and of a run two frames longer; the string
    // "frame-00000" plus the number gives six digits only for single-digit frames such as these.
    for (uint32_t frame : {5u, 7u}) {
        SCOPED_TRACE(frame);
        const std::string picture = FileBytes(shots + "/frame-00000" + std::to_string(frame) + ".png");
        std::string last[2];
        for (uint32_t more : {0u, 1u}) {
            // Each comparison run gets its own folder, so one run's last.png never overwrites
            // another's.
            std::string dir = (m_dir / ("upto-" + std::to_string(frame + more))).string();
            RunResult up = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --frames " +
                                      std::to_string(frame + 1 + more) + " --screenshots " + dir);
            ASSERT_EQ(up.status, 0) << up.output;
            last[more] = FileBytes(dir + "/last.png");
        }
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(picture, last[0]) << "not the picture of frame " << frame;
        EXPECT_NE(picture, last[1]) << "frames do not differ: the comparison shows nothing";
    }
}

// --draw shots fills pixels only in the frames a screenshot shows: the pictures are the
// same bytes as a run that draws every frame, and a picture that was never drawn (a
// suspended title shows its last frame's) or a frame buffer the title reads back while
// frames go undrawn fails the run instead of giving a wrong picture.
TEST_F(AppHostTest, DrawingOnlyTheShotsGivesTheSamePicturesOrFailsTheRun)
{
    std::string script = (m_dir / "input.txt").string();
    std::ofstream(script) << "7 screenshot\n";
    // One map per draw mode, from file name to file bytes, so the two modes can be compared file
    // by file.
    std::map<std::string, std::string> pictures[2];
    const char* modes[2] = {"all", "shots"};
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(modes[m]);
        std::string shots = (m_dir / (std::string("shots-") + modes[m])).string();
        RunResult r = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --frames 12" +
                                 " --screenshot-every 5 --input " + script + " --screenshots " + shots + " --draw " +
                                 modes[m]);
        ASSERT_EQ(r.status, 0) << r.output;
        for (const fs::directory_entry& e : fs::directory_iterator(shots))
            pictures[m][e.path().filename().string()] = FileBytes(e.path().string());
        // Only in shots mode: the five drawn frames are 0, 5, 7, 10 and the last one, 11.
        if (m == 1) {
            EXPECT_NE(r.output.find("drawn:       5 of 12 frames"), std::string::npos)
                << "frames 0, 5, 7 and 10, and the last: " << r.output;
        }
    }
    EXPECT_EQ(pictures[0].size(), 5u);
    // Map equality needs both the same set of file names and identical bytes in each.
    EXPECT_EQ(pictures[0], pictures[1]);

    // Frames 4 to 7 are suspended: frame 6 would show frame 3's picture, never drawn.
    std::ofstream(script) << "4 suspend\n6 screenshot\n8 resume\n";
    // Frame 6 falls inside the suspension, so its picture would be the one left from frame 3,
    // which --draw shots never drew; the host must refuse rather than write a stale picture.
    RunResult suspended = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --frames 12" +
                                     " --input " + script + " --screenshots " + (m_dir / "suspended").string() +
                                     " --draw shots");
    // Status 4 is what the host returns for a picture it cannot give honestly, both here and for
    // the read-back below.
    EXPECT_EQ(suspended.status, 4) << suspended.output;
    EXPECT_NE(suspended.output.find("frame-000006.png not written"), std::string::npos) << suspended.output;
    EXPECT_FALSE(fs::exists(m_dir / "suspended" / "frame-000006.png"));

    // The sandbox's paint canvas copies the screen into its texture.
    RunResult readBack = RunCommand(Host() + " --title " + m_title + " --module " +
                                    testsupport::BuiltPath("tests/ExtrasSandboxApp.so") +
                                    " --clock manual --frames 300 --draw shots --input " + SOURCE_DIR +
                                    "/tests/host/extras-movers.txt");
    // The sandbox module, driven by the extras-movers script, reads the frame buffer back; with
    // undrawn frames that read would see stale pixels, so shots mode must fail.
    EXPECT_EQ(readBack.status, 4) << readBack.output;
    EXPECT_NE(readBack.output.find("read the frame buffer back"), std::string::npos) << readBack.output;
    // The same module and script drawing every frame succeed, which shows the failure above comes
    // from the draw mode alone.
    RunResult drawn = RunCommand(Host() + " --title " + m_title + " --module " +
                                 testsupport::BuiltPath("tests/ExtrasSandboxApp.so") +
                                 " --clock manual --frames 300 --input " + SOURCE_DIR + "/tests/host/extras-movers.txt");
    EXPECT_EQ(drawn.status, 0) << drawn.output;
}

// The temporary device root goes however the run ends, and the summary never names
// a folder that no longer exists.
TEST_F(AppHostTest, TheTemporaryDeviceRootIsRemovedOnEveryWayOut)
{
    // The TMPDIR assignment in front of the command points the host's temporary device root into
    // this folder, which must be empty again after each case.
    const fs::path tmp = m_dir / "tmp";
    fs::create_directories(tmp);
    const std::string env = "TMPDIR=" + tmp.string() + " ";
    // The cases end a run in four ways: normally, by a crashing module, by a module that cannot be
    // loaded and by an audio file that cannot be written; only the first must exit with 0.
    struct Case {
        const char* what;
        std::string args;
        bool ok;
    } const cases[] = {
        {"a whole run", "--title " + m_title + " --clock manual --frames 3", true},
        {"a module that crashes", "--module " + testsupport::BuiltPath("tests/CrashApp.so") + " --clock manual --frames 10",
         false},
        {"a module that cannot be loaded", "--title " + (m_dir / "nowhere").string() + " --frames 1", false},
        {"an audio file that cannot be written",
         "--title " + m_title + " --frames 1 --audio-out " + (m_dir / "no" / "such" / "mix.wav").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = RunCommand(env + Host() + " " + c.args);
        EXPECT_EQ(r.status == 0, c.ok) << r.output;
        // Empty means the temporary root was removed; the next check makes sure no message printed
        // its path.
        EXPECT_TRUE(fs::is_empty(tmp)) << r.output;
        EXPECT_EQ(r.output.find(tmp.string()), std::string::npos) << r.output;
    }

    // The temporary root is made where TMPDIR says (so the cases above looked in the
    // right place).
    RunResult noTmp = RunCommand("TMPDIR=" + (m_dir / "missing").string() + " " + Host() + " --title " + m_title +
                                 " --clock manual --frames 1");
    // A TMPDIR that does not exist makes the host stop with status 2, proving it really creates
    // the root under TMPDIR.
    EXPECT_EQ(noTmp.status, 2) << noTmp.output;
    EXPECT_NE(noTmp.output.find("cannot make a temporary device root"), std::string::npos) << noTmp.output;

    // A root the user gave stays, and is named.
    const std::string root = (m_dir / "root").string();
    // With --data the root belongs to the caller: it must survive the run and be named on the
    // summary's "data:" line.
    RunResult r = RunCommand(env + Host() + " --title " + m_title + " --clock manual --frames 1 --data " + root);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_NE(r.output.find("data:        " + root + "\n"), std::string::npos) << r.output;
}

// A folder where the usage log should be refuses every record of the run: told once, and
// the records lost counted once as the run ends, before the summary.
TEST_F(AppHostTest, ARefusedUsageLogIsToldOnceAndCountedAsTheRunEnds)
{
    // Making a directory where the usage log file should go means every record the run writes is
    // refused.
    const fs::path root = m_dir / "refusing-root";
    const std::string log = (root / "UsageLog.jsonl").string();
    fs::create_directories(log);
    RunResult r = RunCommand(Host() + " --title " + m_title + " --clock manual --frames 30 --data " + root.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string refused = "device: " + log + ": not a plain file; usage records are lost";
    // The refusal must appear once; searching again from one past its start must find nothing.
    const size_t first = r.output.find(refused);
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(refused, first + 1), std::string::npos) << "told more than once:\n" << r.output;
    const std::string prefix = "device: " + log + ": ";
    // The count line starts with the same prefix and must come after the refusal message.
    const size_t counted = r.output.find(prefix, first + refused.size());
    ASSERT_NE(counted, std::string::npos) << r.output;
    // Steps past the digits of the count: in "UsageLog.jsonl: 6 usage records", end stops just
    // after the 6.
    size_t end = counted + prefix.size();
    while (end < r.output.size() && r.output[end] >= '0' && r.output[end] <= '9')
        ++end;
    EXPECT_GT(end, counted + prefix.size()) << "no count: " << r.output;
    // The 13 characters " usage record" match both the singular and the plural wording.
    EXPECT_EQ(r.output.compare(end, 13, " usage record"), 0) << r.output;
    EXPECT_EQ(r.output.find(prefix, end), std::string::npos) << r.output;
    // The count must come before the summary, as the run ends.
    EXPECT_LT(counted, r.output.find("apphost summary")) << r.output;
    EXPECT_TRUE(fs::is_directory(log));
}

// Reads the 44-byte WAV header: RIFF and WAVE tags, the byte rate at offset 28 and the data size
// at offset 40, both little-endian.
TEST_F(AppHostTest, AudioOutWritesAWavOfTheRunsLength)
{
    std::string wav = (m_dir / "mix.wav").string();
    RunResult r = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --frames 30 --audio-out " + wav);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(wav, std::ios::binary);
    unsigned char h[44];
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(h), sizeof h)) << r.output;
    EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(h + 8, "WAVE", 4), 0);
    // Builds a little-endian 32-bit value from four header bytes starting at the given offset.
    auto u32 = [&](int at) { return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 | uint32_t(h[at + 3]) << 24; };
    const uint32_t byteRate = u32(28);
    const uint32_t dataSize = u32(40);
    ASSERT_GT(byteRate, 0u);
    // 30 frames at 60 a second: half a second of mix.
    EXPECT_EQ(dataSize, byteRate / 2);
    // The file must be exactly header plus data, with no other chunk and no missing samples.
    EXPECT_EQ(fs::file_size(wav), 44u + dataSize);
}

// An unknown model, a frame count that is not a number, a script with an unknown command and a
// title folder that does not exist must each be refused.
TEST_F(AppHostTest, BadArgumentsAndBadScriptsAreRefused)
{
    std::string bad = (m_dir / "bad.txt").string();
    std::ofstream(bad) << "5 dance 1 2\n";
    const std::string cases[] = {
        Host() + " --model phone --title " + m_title,
        Host() + " --frames many --title " + m_title,
        Host() + " --title " + m_title + " --input " + bad,
        Host() + " --title " + (m_dir / "nowhere").string() + " --frames 1",
    };
    for (const std::string& c : cases) {
        RunResult r = RunCommand(c);
        EXPECT_NE(r.status, 0) << c << "\n" << r.output;
        // RunCommand reports signals as 128 or more, so a status under 128 means the host refused
        // the input itself instead of dying.
        EXPECT_LT(r.status, 128) << "the host itself must not crash: " << c << "\n" << r.output;
    }
}

TEST_F(AppHostTest, ACrashingModuleFailsTheRun)
{
    // The host must notice the module's crash, print "module crashed" and fail.
    RunResult r = RunCommand(Host() + " --module " + testsupport::BuiltPath("tests/CrashApp.so") + " --clock manual --frames 10");
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("module crashed"), std::string::npos) << r.output;
}

// A module cut short would be mapped past its end and kill the loader without a word:
// the host looks the file over first and refuses it, as any module it cannot load.
TEST_F(AppHostTest, ATruncatedModuleIsRefusedWithAMessage)
{
    // The title's module is cut to 10, 50, 90 and 99.9 percent of its length; each cut must give
    // status 2 and the cannot-load message, never a crash.
    const std::string module = m_title + "/App.so";
    std::string whole;
    {
        std::ifstream in(module, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The cast to size_t drops the fraction: 0.999 of a 5000-byte module keeps 4995 bytes.
    ASSERT_GT(whole.size(), 4096u);
    for (double part : {0.1, 0.5, 0.9, 0.999}) {
        SCOPED_TRACE(part);
        std::ofstream(module, std::ios::binary | std::ios::trunc)
            << whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * part));
        // timeout bounds the run, so a host that hung on the cut module fails the test instead of
        // stalling it.
        RunResult r = RunCommand("timeout 120 " + Host() + " --title " + m_title + " --clock manual --frames 1");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("apphost: cannot load " + module), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("crashed"), std::string::npos) << r.output;
    }
}

// Without its package information the title would find no save and write none: a damaged
// meta.inf is refused, naming the file, before the module is loaded.
TEST_F(AppHostTest, ADamagedMetaInfIsRefusedWithAMessage)
{
    const std::string meta = m_title + "/meta.inf";
    std::string good;
    {
        std::ifstream in(meta, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(good.empty());
    // The damages are an empty file, the first line plus four bytes, non-text bytes, a folder and
    // a named pipe; had the file no newline, npos plus 4 would wrap to 3 and keep three bytes.
    struct Case {
        const char* name;
        std::function<void()> damage;
    } const cases[] = {
        {"empty", [&] { std::ofstream(meta, std::ios::trunc); }},
        {"cut", [&] { std::ofstream(meta, std::ios::trunc) << good.substr(0, good.find('\n') + 4); }},
        {"garbage", [&] { std::ofstream(meta, std::ios::trunc) << "\x01\x02\xFF\xFE garbage\n"; }},
        {"a folder", [&] { fs::create_directory(meta); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(meta.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also clears the folder or pipe left by the previous case, so each damage
        // starts from nothing.
        fs::remove_all(meta);
        c.damage();
        RunResult r = RunCommand("timeout 120 " + Host() + " --title " + m_title + " --clock manual --frames 1");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("apphost: cannot run the title: its package information " + meta + " is damaged"),
                  std::string::npos)
            << r.output;
    }
    // With the good file back the title must run again, so the refusals above were caused by the
    // damage alone.
    fs::remove_all(meta);
    std::ofstream(meta) << good;
    RunResult r = RunCommand(Host() + " --title " + m_title + " --clock manual --frames 1");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(AppHostTest, MakeTitleAnswersHelpAndTakesNoOptionForAFolder)
{
    // mktitle runs inside m_dir, so a folder it made from a mistaken argument would show up there.
    const std::string inDir = "cd " + m_dir.string() + " && " + testsupport::BuiltProgramCommand("mktitle") + " ";
    RunResult help = RunCommand(inDir + "--help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_EQ(help.output.rfind("usage: mktitle", 0), 0u) << help.output;
    // An unknown option must get status 2 and not be taken as a folder name; neither "--help" nor
    // "--force" may appear as a folder.
    RunResult option = RunCommand(inDir + "--force");
    EXPECT_EQ(option.status, 2) << option.output;
    EXPECT_FALSE(fs::exists(m_dir / "--help"));
    EXPECT_FALSE(fs::exists(m_dir / "--force"));
    // A module that is not there is said before any of the title is written.
    RunResult noModule = RunCommand(inDir + "made --module " + (m_dir / "missing.so").string());
    // The missing module is reported with status 2 before the "made" folder is created.
    EXPECT_EQ(noModule.status, 2) << noModule.output;
    EXPECT_NE(noModule.output.find("no module file"), std::string::npos) << noModule.output;
    EXPECT_FALSE(fs::exists(m_dir / "made"));
}

TEST_F(AppHostTest, TheTitleAskingToLeaveEndsTheRunWithExitOutsideUpdate)
{
    // LeavingApp asks to leave after five updates; the host ends the run there with status 0, says
    // why, and counts 5 frames instead of the 100 requested.
    RunResult r = RunCommand(Host() + " --module " + testsupport::BuiltPath("tests/LeavingApp.so") +
                             " --clock manual --frames 100");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("module: exit after 5 updates\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ended by:    title asked to leave"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frames:      5 "), std::string::npos) << r.output;
}

TEST(AppModule, ExportsOnlyCreateApp)
{
    // nm -D --defined-only lists the symbols the module defines for dynamic linking, one "address
    // type name" line each.
    RunResult r = RunCommand(std::string(NM_PROGRAM) + " -D --defined-only " + testsupport::BuiltPath("App.so"));
    ASSERT_EQ(r.status, 0) << r.output;
    std::set<std::string> symbols;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string addr, type, name;
        words >> addr >> type >> name;
        // Lines with fewer than three words leave name empty and are skipped.
        if (!name.empty())
            symbols.insert(name);
    }
    // CreateApp must be the only symbol the module exports.
    EXPECT_EQ(symbols, std::set<std::string>{"CreateApp"}) << r.output;
}

// The echo module's "Input:" debug lines of a run, in order.
std::vector<std::string> InputLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    // rfind from position 0 is a prefix test; every other line of the output is ignored.
    while (std::getline(in, line))
        if (line.rfind("Input: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

TEST_F(AppHostTest, AnInputScriptReachesTheTitleAsTheDeviceDeliversIt)
{
    // Frame f runs at floor(f * 1000 / 60) ms of the manual clock: the tap at 40-41
    // ends 683 ms in, the hold 50-100 at 1666 ms, and the quick tap at 110-111 184 ms
    // after that, inside the double-tap window.
    std::string script = (m_dir / "input.txt").string();
    std::ofstream(script) << "40 touch 100 120\n"
                             "41 release 100 120\n"
                             "50 touch 200 100\n"
                             "60 touch 210 110\n"
                             "100 release 210 110\n"
                             "110 touch 300 200\n"
                             "111 release 300 200\n"
                             "120 button 0x10\n"
                             "125 button 0\n"
                             "130 accel 0 1 0\n"
                             "140 quit\n";
    // No --frames is given; the script's quit at frame 140 ends the run.
    RunResult r = RunCommand(Host() + " --title " + m_title + EchoModule() + " --clock manual --input " + script);
    ASSERT_EQ(r.status, 0) << r.output;

    // The first tap counts as one; the hold that starts at frame 50 is a new tap because the
    // earlier release is long past.
    std::vector<std::string> expected = {
        "Input: update 40 touch press 100 120 taps 1",
        "Input: update 41 touch release 100 120 taps 1",
        "Input: update 50 touch press 200 100 taps 1",
    };
    // The device keeps reporting a held stylus, so the touch stays down every frame.
    for (int f = 51; f < 100; ++f)
        expected.push_back("Input: update " + std::to_string(f) + " touch hold " + (f < 60 ? "200 100" : "210 110") +
                           " taps 1");
    // The release at 111 comes within the double-tap window of the release at 100, so its tap
    // count is 2.
    for (const char* line : {"Input: update 100 touch release 210 110 taps 1",
                             "Input: update 110 touch press 300 200 taps 1",
                             "Input: update 111 touch release 300 200 taps 2",
                             "Input: update 120 buttons triggered 0x10 held 0x0 released 0x0",
                             "Input: update 125 buttons triggered 0x0 held 0x0 released 0x10",
                             "Input: update 130 tilt 0 1 0 orientation 3"})
        expected.push_back(line);
    // InputLines keeps every "Input:" line, so the list must be whole and in order: no frame
    // between 121 and 129 or after 130 may print one.
    EXPECT_EQ(InputLines(r.output), expected) << r.output;
}

} // namespace
