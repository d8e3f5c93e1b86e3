#ifndef TESTS_GAME_MENUS_PICKERFIXTURE_H
#define TESTS_GAME_MENUS_PICKERFIXTURE_H

// The pickers and the play-again prompt on the scene harness: leaving a menu for the
// scene a choice asks for, and the sounds heard meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/SceneHarness.h"

class PickerTest : public SceneHarness {
protected:
    typedef std::vector<std::string> Names;

    // Frames until scene from is left or the change to next is refused; the scene
    // reached, 0 for a refusal.
    uint32_t RunUntilLeft(uint32_t from, uint32_t next)
    {
        std::string const refusal = "scene " + std::to_string(next) + " (";
        for (int i = 0; i < 400; ++i) {
            Frame();
            if (Scenes()->GetSceneId() != from && !Scenes()->IsChangingScene())
                return Scenes()->GetSceneId();
            if (Diagnostics(refusal) != 0)
                return 0;
        }
        ADD_FAILURE() << "still in scene " << from;
        return 0;
    }

    // The names that start with one of the prefixes, in order.
    static Names StartingWith(Names const& names, std::vector<std::string> const& prefixes)
    {
        Names out;
        for (std::string const& n : names) {
            for (std::string const& p : prefixes) {
                if (n.compare(0, p.size(), p) == 0) {
                    out.push_back(n);
                    break;
                }
            }
        }
        return out;
    }

    // Starts the services again on the model.
    void Reenter(device::Model model)
    {
        Leave();
        Enter(model);
    }
};

#endif
