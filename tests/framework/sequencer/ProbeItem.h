#ifndef TESTS_FRAMEWORK_SEQUENCER_PROBEITEM_H
#define TESTS_FRAMEWORK_SEQUENCER_PROBEITEM_H

// A script item that writes what happens to it into a shared log ("a:init",
// "a:update", "a:term", "a:del") and lasts a given number of extra frames.
#include <functional>
#include <string>
#include <vector>

#include "framework/sequencer/SequencerItem.h"

class ProbeItem : public hvfw::SequencerItem {
public:
    typedef std::vector<std::string> Log;

    ProbeItem(std::string name, Log& log, int extraFrames = 0, uint32_t id = 0)
        : hvfw::SequencerItem(id), m_sName(std::move(name)), m_log(log), m_iExtra(extraFrames)
    {
    }
    ~ProbeItem() override { m_log.push_back(m_sName + ":del"); }

    void Initialize() override
    {
        m_log.push_back(m_sName + ":init");
        if (onInitialize)
            onInitialize(*this);
    }
    bool Update(uint32_t dt) override
    {
        m_log.push_back(m_sName + ":update");
        lastDt = dt;
        if (onUpdate)
            onUpdate(*this);
        return m_iExtra-- > 0;
    }
    void Terminate() override
    {
        m_log.push_back(m_sName + ":term");
        hvfw::SequencerItem::Terminate();
    }

    // Lets a test clear the started mark from inside Initialize.
    void DropStart() { m_bStarted = 0; }

    std::function<void(ProbeItem&)> onInitialize;
    std::function<void(ProbeItem&)> onUpdate;
    uint32_t lastDt = 0;

private:
    std::string m_sName;
    Log& m_log;
    int m_iExtra;
};

#endif
