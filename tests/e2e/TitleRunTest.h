#ifndef TESTS_E2E_TITLERUNTEST_H
#define TESTS_E2E_TITLERUNTEST_H

// A folder of the test's own holding a copy of the placeholder title with the build's
// module in it, ready for the host to run; removed afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/BuiltProgram.h"
#include "tests/support/PlaceholderTitle.h"

class TitleRunTest : public ::testing::Test {
protected:
    // prefix names the folder, with the process and the test.
    explicit TitleRunTest(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                (m_prefix + "-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_title = (m_dir / "title").string();
        ASSERT_TRUE(testsupport::CopyPlaceholderTitle(m_title));
        std::filesystem::copy_file(testsupport::BuiltPath("App.so"), m_title + "/App.so");
    }
    // HOST_RUN_KEEP=1 keeps the folder (its screenshots and mix) for a person to look at.
    void TearDown() override
    {
        char const* keep = std::getenv("HOST_RUN_KEEP");
        if (keep != nullptr && std::string(keep) == "1")
            std::printf("host run kept in %s\n", m_dir.c_str());
        else
            std::filesystem::remove_all(m_dir);
    }

    // The host, filling pixels only in the frames the run's screenshots show: the title's
    // every call still runs, and the host fails the run if it read back an undrawn frame.
    static std::string HostProgram() { return testsupport::BuiltProgramCommand("apphost") + " --draw shots"; }

    // The host on this test's title for the given model, under the manual clock, its device
    // root at root; a test adds its frames, input and outputs.
    std::string HostCommand(std::string const& model, std::string const& root) const
    {
        return HostProgram() + " --title " + m_title + " --model " + model + " --clock manual --data " + root;
    }

    // The input script tests/host/name, copied into the folder so a kept run holds what it
    // played; the copy's path.
    std::string HostScript(std::string const& name) const
    {
        std::filesystem::path const copy = m_dir / name;
        std::filesystem::copy_file(std::string(SOURCE_DIR) + "/tests/host/" + name, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy.string();
    }

    std::string m_prefix;
    std::filesystem::path m_dir;
    std::string m_title;
};

#endif
