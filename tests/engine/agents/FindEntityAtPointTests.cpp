// The entity under a point: the first enabled entity of the list, front to back, whose
// animation the point hits. Plain agents, disabled entities and entities that show
// nothing are passed over.
#include "tests/engine/agents/AgentsTestSupport.h"

#include "engine/agents/AgentContainer.h"
#include "engine/agents/HitTestable.h"
#include "engine/core/Rectangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using agents_test::CountingAgent;
using agents_test::CountingEntity;
using agents_test::FakeScene;

namespace {

// An animation that is hit inside one rectangle, inclusive.
class Shape : public hv::HitTestable {
public:
    explicit Shape(hv::Rectangle r) : m_Rect(r) {}
    // Every bound is inclusive, so a point on the right or bottom edge still hits: (10,10) lands
    // inside a 0..10 shape, as the "edge" case expects.
    bool HitTest(hv::Vector2 const& p) const override
    {
        return p.x >= m_Rect.left && p.x <= m_Rect.right && p.y >= m_Rect.top && p.y <= m_Rect.bottom;
    }

private:
    hv::Rectangle m_Rect;
};

class ShowingEntity : public CountingEntity {
public:
    // The shape is borrowed, not owned; the test's shapes vector keeps it alive for as long as the
    // entity exists.
    ShowingEntity(hv::ContextPool& pool, Shape* shape) : CountingEntity(pool), m_pShape(shape) {}
    hv::HitTestable* GetAnimation() override { return m_pShape; }

private:
    Shape* m_pShape;
};

TEST(FindEntityAtPoint, FirstEnabledEntityWhoseAnimationIsHit)
{
    enum Kind { kAgent, kBlind, kShowing };
    struct Row {
        Kind kind;
        bool enabled;
        int left, right; // the shape's columns; rows 0 to 10
    };
    struct Case {
        char const* what;
        std::vector<Row> rows;
        hv::Vector2 point;
        int found; // index into rows, -1 for none
    };
    // Worked cases: in "miss", x = 15 falls between the columns 0..10 and 20..30. In "second",
    // (25,5) misses the first shape and is inside the second shape's columns 0..30, so index 1 is
    // found.
    Case const cases[] = {
        {"first", {{kShowing, true, 0, 10}, {kShowing, true, 0, 10}}, hv::Vector2(5, 5), 0},
        {"edge", {{kShowing, true, 0, 10}}, hv::Vector2(10, 10), 0},
        {"miss", {{kShowing, true, 0, 10}, {kShowing, true, 20, 30}}, hv::Vector2(15, 5), -1},
        {"pastDisabled", {{kShowing, false, 0, 10}, {kShowing, true, 0, 10}}, hv::Vector2(5, 5), 1},
        {"pastAgentAndBlind", {{kAgent, true, 0, 10}, {kBlind, true, 0, 10}, {kShowing, true, 0, 10}},
         hv::Vector2(5, 5), 2},
        {"second", {{kShowing, true, 0, 10}, {kShowing, true, 0, 30}}, hv::Vector2(25, 5), 1},
        {"empty", {}, hv::Vector2(0, 0), -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        FakeScene scene;
        hv::AgentContainer container(nullptr);
        std::vector<std::unique_ptr<Shape>> shapes;
        std::vector<std::unique_ptr<hv::Agent>> agents;
        for (Row const& r : c.rows) {
            // A shape is made for every row, agent and blind rows included, so shapes.back()
            // always belongs to the row being built.
            shapes.emplace_back(new Shape(hv::Rectangle(r.left, 0, r.right, 10)));
            hv::Agent* agent = nullptr;
            if (r.kind == kAgent)
                agent = new CountingAgent(scene.pool, "agent");
            else if (r.kind == kBlind)
                agent = new CountingEntity(scene.pool);
            else
                agent = new ShowingEntity(scene.pool, shapes.back().get());
            agent->Enable(r.enabled);
            // The agents vector owns each agent; the container receives only the raw pointer.
            agents.emplace_back(agent);
            container.AddAgent(agent);
        }
        hv::Entity* found = container.FindEntityAtPoint(c.point);
        // A found index of -1 stands for no hit and maps to a null expectation.
        hv::Agent* const expected = c.found < 0 ? nullptr : agents[c.found].get();
        // The found entity is cast to Agent* so both sides compare as the same pointer type.
        EXPECT_EQ(static_cast<hv::Agent*>(found), expected);
        // The container is declared before agents and shapes, so it is destroyed after them;
        // emptying it here keeps it from holding pointers to agents that are already deleted.
        container.RemoveAllAgents();
    }
}

} // namespace
