// Opening a window from a script: a window that is still open is opened again only
// after it has closed, so the window manager never lists it twice.
#include "framework/sequencer/OpenWindowSeqItem.h"

#include <gtest/gtest.h>

#include "framework/sequencer/Sequencer.h"
#include "tests/framework/WindowFixture.h"

namespace {

using Popup = TestView;
using OpenWindowSeqItemTest = WindowTest;

// The step gets a closed window open during its first Update and ends in that same frame. The
// window is counted once under the flag the step was given, and not at all under the other.
TEST_F(OpenWindowSeqItemTest, ClosedWindowOpensInTheFirstFrame)
{
    Popup popup;
    hvfw::Sequencer seq;
    seq.AppendItem(new hvfw::OpenWindowSeqItem(&popup, true));
    seq.Update(33);
    EXPECT_TRUE(seq.IsEmpty());
    EXPECT_EQ(popup.GetWindowState(), static_cast<uint32_t>(hv::Window::eOpen));
    EXPECT_EQ(Listed(&popup, true), 1);
    EXPECT_EQ(Listed(&popup, false), 0);
    // The popup lives on the stack, so it is closed before it goes out of scope and the window
    // manager is left holding no pointer to it.
    hv::WindowManager::sm_pInstance->CloseWindow(&popup);
}

TEST_F(OpenWindowSeqItemTest, OpenWindowIsReopenedOnlyAfterItClosed)
{
    Popup popup;
    // The window is already open and listed once before the step is queued.
    hv::WindowManager::sm_pInstance->OpenWindow(&popup, false);
    hvfw::Sequencer seq;
    seq.AppendItem(new hvfw::OpenWindowSeqItem(&popup, false));
    // For as long as the window stays open, the step keeps waiting in every frame and never lists
    // the window a second time.
    for (int frame = 0; frame < 3; ++frame) {
        seq.Update(33);
        EXPECT_FALSE(seq.IsEmpty());
        EXPECT_EQ(Listed(&popup, false), 1);
    }
    hv::WindowManager::sm_pInstance->CloseWindow(&popup);
    EXPECT_EQ(Listed(&popup, false), 0);
    // After the close, the next frame reopens the window and ends the step.
    seq.Update(33);
    EXPECT_TRUE(seq.IsEmpty());
    EXPECT_EQ(Listed(&popup, false), 1);
    hv::WindowManager::sm_pInstance->CloseWindow(&popup);
    EXPECT_EQ(Listed(&popup, false), 0);  // one close leaves nothing behind
}

TEST_F(OpenWindowSeqItemTest, NothingToOpenEndsTheStepWithADiagnostic)
{
    hvfw::Sequencer seq;
    // With no window to open, the step ends in its first frame.
    seq.AppendItem(new hvfw::OpenWindowSeqItem(nullptr, false));
    seq.Update(33);
    EXPECT_TRUE(seq.IsEmpty());
    // With no window manager either, the step also ends at once and the popup stays closed.
    hv::WindowManager::Destroy();
    Popup popup;
    seq.AppendItem(new hvfw::OpenWindowSeqItem(&popup, false));
    seq.Update(33);
    EXPECT_TRUE(seq.IsEmpty());
    EXPECT_EQ(popup.GetWindowState(), static_cast<uint32_t>(hv::Window::eClosed));
    // Two debug lines, one from each step that had nothing to open.
    EXPECT_EQ(device::DebugLines().size(), 2u);
}

} // namespace
