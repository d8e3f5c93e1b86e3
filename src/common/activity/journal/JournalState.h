#ifndef GAME_JOURNAL_JOURNALSTATE_H
#define GAME_JOURNAL_JOURNALSTATE_H

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/agents/StateBase.h"
#include "engine/core/HashString.h"
#include "src/common/activity/journal/JournalMode.h"

namespace hv {
class Window;
} // namespace hv

namespace hvfw {
class Button;
class Sequencer;
} // namespace hvfw

namespace game {

class Journal;
class JournalDialogue;
class JournalFactItem;

// Base of the journal's states: what a state does with a button press and the Hint
// button (nothing here), and the journal's parts the states work on. The fact, diagram
// and picker states speak their introduction once per visit (the journal builds its
// states anew for each).
class JournalState : public hv::StateBase {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kTutorialMode = hv::HashString("TutorialMode");
    static constexpr uint32_t kModeSelection = hv::HashString("ModeSelection");
    static constexpr uint32_t kFactMode = hv::HashString("FactMode");
    static constexpr uint32_t kDiagramMode = hv::HashString("DiagramMode");
    static constexpr uint32_t kDisplayingDiagram = hv::HashString("DisplayingDiagram");
    static constexpr uint32_t kPicturePartsPicker = hv::HashString("PicturePartsPicker");
    static constexpr uint32_t kFlippingLeft = hv::HashString("FlippingLeft");
    static constexpr uint32_t kFlippingRight = hv::HashString("FlippingRight");
    // Sounds that are not the dialogue's.
    static constexpr char const* kPageTurnSfx = "SFX_PageTurn.ogg";

    JournalState(Journal& journal, uint32_t id);
    ~JournalState() override;

    // True when the press was taken.
    virtual bool HandleButton(hvfw::Button& button);
    virtual bool HandleHint();

    bool IsIntroSpoken() const { return m_bIntroSpoken != 0; }

protected:
    // The owner, once checked to be a menu (it is always the journal).
    Journal& TheJournal() const;
    JournalDialogue const& GetDialogueStrings() const;
    hv::Window* GetPTTWindow() const;
    JournalFactItem const& GetFactItem(int slot) const;
    hvfw::Sequencer& GetSequencer() const;
    uint8_t& GetCurrentPage() const;

    // Shows only the buttons with these ids (of 0 to 4).
    void ShowOnly(std::initializer_list<uint32_t> ids) const;
    // The item slot a button of the open pages shows.
    int SlotOf(hvfw::Button const& button) const;
    // A button sound at once (the menu category plays a copy).
    static void PlayButtonSound(std::string const& clip);
    void QueueClip(uint32_t clip, uint32_t category, uint32_t id) const;
    // The pages of a mode: its buttons, its items, the introduction the first time
    // and the page buttons of the page.
    void EnterPages(JournalMode mode, uint32_t intro, uint32_t introCategory, uint32_t introId);
    // The locked-item reply: the earlier one cut off, then the click, the "not yet"
    // line and the zone's line.
    void QueueLockedReply(hvfw::Button const& button, uint32_t id) const;

    uint8_t m_bIntroSpoken;
};

} // namespace game

#endif
