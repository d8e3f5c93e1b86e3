#ifndef TESTS_FRAMEWORK_APP_DONERECORDER_H
#define TESTS_FRAMEWORK_APP_DONERECORDER_H

#include <vector>

#include "framework/app/SceneManager.h"
#include "framework/sequencer/WaitSeqItem.h"

// A scene manager that keeps the reasons scenes end with and changes nothing.
class DoneRecorder : public hvfw::SceneManager {
public:
    void DoneScene(hvfw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }
    // A change under way, as while the new scene fades in.
    void Busy() { m_Sequencer.AppendItem(new hvfw::WaitSeqItem(1000)); }
    std::vector<int> reasons;
};

#endif
