#ifndef TESTS_GAME_INTERACTABLES_INTERACTABLESFIXTURE_H
#define TESTS_GAME_INTERACTABLES_INTERACTABLESFIXTURE_H

// The adventure scene on the light harness with zone 5 replaced by a small level of
// placed objects. Area 1 (0..500): "Tamsra_0" at (100, 400), flat scale lines, and the
// entries a suite gives; area 2 (500..1000): "Tamsra_0" at (600, 400), "Tamsra_1" at
// (700, 300). Art for rigs is written into the copied title: "RigArt" plus the digits of
// its hotspot series, each hotspot n a 10 x 10 box at (20 n, 5 n) from the frame's
// corner, and a "Collision0" box over the frame.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/agents/AgentContainer.h"
#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace interacttest {

inline content::LevelEntry Placed(char const* element, int x, int y, std::vector<content::LevelAttribute> attributes,
                                  uint32_t style = 0)
{
    content::LevelEntry e;
    e.elementType = content::LevelHash(element);
    e.x = x;
    e.y = y;
    e.style = style;
    e.attributes = std::move(attributes);
    return e;
}

inline content::LevelAttribute Attr(char const* key, int32_t value)
{
    return {content::LevelHash(key), value};
}
inline content::LevelAttribute AttrName(char const* key, char const* name)
{
    return {content::LevelHash(key), static_cast<int32_t>(content::LevelHash(name))};
}

inline std::string PlacedLevel(std::vector<content::LevelEntry> area1, std::vector<content::LevelEntry> area2 = {})
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 1000;
    global.bottom = 600;
    content::LevelWriter w;
    w.AddArena(global, true);
    area1.push_back(advtest::Spawn("Tamsra_0", 100, 400));
    area1.push_back(advtest::Scaler("topscaler", 200, 100));
    area1.push_back(advtest::Scaler("bottomscaler", 500, 100));
    w.AddArena(advtest::Area(0, 500, area1));
    area2.push_back(advtest::Spawn("Tamsra_0", 600, 400));
    area2.push_back(advtest::Spawn("Tamsra_1", 700, 300));
    area2.push_back(advtest::Scaler("topscaler", 200, 100));
    area2.push_back(advtest::Scaler("bottomscaler", 500, 100));
    w.AddArena(advtest::Area(500, 1000, area2));
    return w.Text();
}

inline void WriteRigArt(std::string const& title, std::string const& digits)
{
    content::PlaceholderAnimDesc d{"RigArt" + digits, {{"Idle", 1}}, 64, 64, {"Origin"}, {}, {}, {}};
    for (char c : digits) {
        int16_t const n = static_cast<int16_t>(c - '0');
        d.placedRects.push_back({std::string("Hotspot") + c,
                                 {{static_cast<int16_t>(20 * n), static_cast<int16_t>(5 * n),
                                   static_cast<int16_t>(20 * n + 10), static_cast<int16_t>(5 * n + 10)}}});
    }
    d.placedRects.push_back({"Collision0", {{0, 0, 64, 64}}});
    content::PlaceholderAnim::Write(title + "/AnimData", d);
}

class InteractablesTest : public advtest::AdventureSceneTest {
protected:
    static void WriteZone5(std::string const& text)
    {
        content::WriteText(Title() + "/Levels/Adv_Zone_5.fun", text);
    }
    static void SetUpTestSuite()
    {
        advtest::AdventureSceneTest::SetUpTestSuite();
        if (Title().empty())
            return;
        for (char const* digits : {"", "0", "01", "013", "0123456789"})
            WriteRigArt(Title(), digits);
    }

    // The agents of the current area (or the global one) of type T.
    template <class T>
    static std::vector<T*> AgentsOf(bool global = false)
    {
        std::vector<T*> out;
        hvfw::Arena* arena = global ? Scene()->GetGlobalArena() : Scene()->GetCurrentArena();
        if (arena != nullptr)
            arena->GetAgentsByType(out);
        return out;
    }
    template <class T>
    static T* Named(char const* name)
    {
        for (T* t : AgentsOf<T>()) {
            if (t->GetName() == hv::HashString(name))
                return t;
        }
        return nullptr;
    }
};

} // namespace interacttest

#endif
