#ifndef TESTS_GAME_JOURNAL_JOURNALFIXTURE_H
#define TESTS_GAME_JOURNAL_JOURNALFIXTURE_H

// The journal on the scene harness: scenes 14 and 15 built from the placeholder title,
// its states by name, its buttons by id and what the device heard.
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/journal/JournalState.h"
#include "tests/support/SceneHarness.h"

class JournalTest : public SceneHarness {
public:
    // Scene 14 (or 15) on a save prepared by the test, opened as the main menu opens it
    // (activity mode: leaving leads back to the menu); the tutorial counts as heard
    // unless tutorial is set.
    game::Journal* OpenJournal(uint32_t scene = game::SceneIds::eJournalModes, bool tutorial = false)
    {
        if (!m_bEntered)
            Enter();
        if (!tutorial)
            Save().Set(game::GameSaveData::kJournalTutorialDone, 1);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        JumpTo(scene);
        return Journal();
    }
    static game::Journal* Journal() { return dynamic_cast<game::Journal*>(Scenes()->GetCurrentMenu()); }
    static uint32_t StateId() { return Journal() != nullptr ? Journal()->GetCurrentStateId() : 0; }
    static hvfw::Button* ButtonOf(uint32_t id) { return Journal()->GetButtonFromID(id); }
    static bool Shown(uint32_t id)
    {
        hvfw::Button* b = ButtonOf(id);
        return b != nullptr && b->IsVisible();
    }
    static uint32_t Sequence(hv::TileAnimation const* a) { return a != nullptr ? a->GetCurrentSequenceHash() : 0; }

    // Finds a fact (0 to 39) or a story diagram (its story index).
    static void FindFact(int fact) { Save().Set(game::GameSaveData::kFactNotFound, fact, 0); }
    static void DoDiagram(int storyIndex) { Save().Set(game::GameSaveData::kDiagramDone, storyIndex, 1); }

    // A press on the button's place and its release, as the child does it.
    void TapButton(uint32_t id)
    {
        hvfw::Button* b = ButtonOf(id);
        ASSERT_NE(b, nullptr);
        hv::Vector3 p = b->GetPosition();
        TapAt(p);
    }
    void TapAt(hv::Vector3 const& p)
    {
        int const x = p.x.ToInt() - (480 - device::ScreenWidth()) / 2;
        int const y = p.y.ToInt() - (272 - device::ScreenHeight()) / 2;
        // What a touch can hit is what the last frame drew.
        Draw();
        device::PushTouch(x, y, true);
        Frame();
        device::PushTouch(x, y, false);
        Frame();
    }
    // The voice clips and sounds started since the last clear, without the music.
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> out;
        for (std::string const& s : Started())
            if (s.compare(0, 4, "MUS_") != 0)
                out.push_back(s);
        return out;
    }
    static void ClearHeard() { device::ClearAudioRecords(); }
    // Frames until the script is empty (at most n).
    void RunScript(int n = 600)
    {
        for (int i = 0; i < n && !Journal()->GetSequencer().IsEmpty(); ++i)
            Frame();
    }
};

#endif
