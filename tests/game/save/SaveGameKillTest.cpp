// The host runs a module that writes the save every frame and is killed at random
// points; every time, the save it leaves is one whole write, never older than the last.
#include "tests/game/save/SaveGameFixture.h"
#include "tests/support/BuiltProgram.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

pid_t StartHost(std::vector<std::string> const& args)
{
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (std::string const& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits (a minute at most) until the host has renamed its first save into place.
void WaitForFirstSave(std::string const& path, pid_t pid)
{
    for (int i = 0; i < 6000 && access(path.c_str(), F_OK) != 0; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        timespec tick = {0, 10000000L};
        nanosleep(&tick, nullptr);
    }
}

TEST_F(GameSaveTest, KillingTheTitleMidWriteLeavesTheOldOrTheNewSave)
{
    WriteFile("Title/meta.inf", "ProductId=1\nPackageId=TestPackage\n");
    std::vector<std::string> args = testsupport::BuiltProgramArgv("apphost");
    args.insert(args.end(), {"--title", TitleFolder(), "--module", testsupport::BuiltPath("tests/SavingApp.so"),
                             "--data", Root(), "--player", "1", "--grade", "3", "--clock", "manual"});

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(30, 400);
    uint32_t last = 0;
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        pid_t pid = StartHost(args);
        ASSERT_GT(pid, 0);
        // Paced by finished writes, not by the clock: a loaded machine may take long to
        // start the host, and the trials mean nothing if none of them got to write.
        if (trial == 0)
            WaitForFirstSave(MainPath(), pid);
        int const ms = delayMs(random);
        timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the host ended on its own: " << status;

        bool read = false;
        Fresh(&read);
        if (!read) {
            // Killed before the first write ever finished.
            ASSERT_EQ(last, 0u);
            continue;
        }
        uint32_t const n = Save().GetData_PlayTime();
        EXPECT_GE(n, last);
        EXPECT_EQ(Save().GetData_ActivityRound(0), static_cast<uint16_t>(n));
        EXPECT_EQ(Save().GetData_SceneCount(44), static_cast<uint16_t>(n));
        EXPECT_EQ(Record().Get(Data::kA1BestScore), n);
        EXPECT_EQ(Record().Get(Data::kQuestConditions, 10), n);
        EXPECT_EQ(Record().Get(Data::kHintPresses), n);
        EXPECT_EQ(Record().Get(Data::kSensorPrevY, 4), static_cast<int32_t>(n));
        last = n;
    }
    // The trials only mean something if the title got to write.
    EXPECT_GT(last, 0u);
}

} // namespace
