// The tapestries' levels as mktitle writes them, read the way a tapestry reads
// them: the wall into static geometry, the global arena's entries into spawn
// points. Every camera stop must exist and keep the widest screen inside the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPoolOwner.h"
#include "engine/agents/LevelLoader.h"
#include "engine/agents/LevelLoaderCallback.h"
#include "engine/core/HashString.h"
#include "framework/world/Geometry.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/SpawnPointFactory.h"
#include "tests/engine/physics/FakeAnimation.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

// Reads "Wall" and "Global" as a tapestry does; anything else fails the test.
struct TapestryReader : hv::ContextPoolOwner {
    // Fake physics services. GetContextPool hands out their pool, and each entry points its scene
    // at this reader, so the factory builds its spawn points against this pool.
    phys_test::FakeScene services;
    // The "Wall" collision pool. Geometry::Init puts the hulls it reads from the wall element
    // here, and the test expects exactly one.
    hv::CollisionPool* walls = services.pools.AddDefinition("Wall", 0x00FF00FFu, false);
    phys_test::Owner owner;
    hvfw::Geometry geometry{100, 100};
    hvfw::SpawnPointFactory factory;
    std::vector<std::unique_ptr<hv::Agent>> points;
    // The global arena's left, right, top and bottom, read from its head. Every camera stop is
    // checked against them.
    int32_t bounds[4] = {};
    int globals = 0;

    hv::ContextPool* GetContextPool() override { return &services.pool; }

    // The loader calls this once for each element, with the stream placed just after the element's
    // id. The wall element goes to Geometry::Init. Any other id must be "Global", or the ASSERT
    // ends this call and fails the test.
    void OnElement(hv::LevelLoader*, uint32_t id, std::istringstream& in)
    {
        if (id == hvfw::Geometry::kElementId) {
            EXPECT_TRUE(geometry.Init(services.engine, *walls, in, &owner));
            return;
        }
        ASSERT_EQ(id, hv::HashString("Global"));
        ++globals;
        std::string name;
        uint32_t unused = 0, entries = 0, attributes = 0, lists = 0, actions = 0;
        // The head's order is: name, one word the reader skips, the four bounds, the entry count,
        // the attribute total over all entries, the list count and the action count.
        ASSERT_TRUE(in >> name >> unused >> bounds[0] >> bounds[1] >> bounds[2] >> bounds[3] >> entries >>
                    attributes >> lists >> actions);
        EXPECT_EQ(lists, 0u);
        std::vector<hv::KeyValuePair> pairs;
        for (uint32_t i = 0; i < entries; ++i) {
            hv::AgentEntry entry;
            // All entries share one pairs vector, so this index marks where this entry's pairs
            // begin. The AttributeList then covers only the pairs that this entry's Read appended.
            size_t const first = pairs.size();
            ASSERT_TRUE(entry.Read(in, pairs));
            // The factory reaches its context pool through the entry's scene, and an entry without
            // a scene builds nothing.
            entry.m_pScene = this;
            ASSERT_EQ(entry.m_uElementType, factory.GetElementTypeId());
            points.emplace_back(factory.CreateAgent(
                &entry, nullptr, hv::AttributeList(pairs.data() + first, static_cast<uint32_t>(pairs.size() - first))));
        }
        // The head's attribute total must match the pairs that all the entries' Reads produced
        // together.
        EXPECT_EQ(pairs.size(), attributes);
    }
};

class TapestryLevels : public DeviceTest {};

} // namespace

TEST_F(TapestryLevels, EveryTapestryHasItsCameraStopsInsideItsPicture)
{
    std::string const title = Root() + "/Built";
    ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
    struct Case {
        char const* name;
        int stops;
    };
    // stops is the number of spawn points expected. They must be named Pan0, Pan1 and so on, with
    // spawn ids 1 to stops, in file order.
    Case const cases[] = {{"NIS_Zone_1_Intro", 6}, {"NIS_Zone_2_Intro", 2}, {"NIS_Zone_3_Intro", 2},
                          {"NIS_Zone_4_Intro", 2}, {"NIS_Zone_5_Intro", 2}, {"NIS_Zone_5_Outro", 4}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TapestryReader reader;
        // LevelLoaderCallback binds OnElement as the loader's per-element hook, with the reader as
        // its object.
        hv::LevelLoader loader(&reader, &hv::LevelLoaderCallback<TapestryReader, &TapestryReader::OnElement>);
        ASSERT_TRUE(loader.Load(title + "/Levels/" + c.name + ".fun"));
        EXPECT_EQ(reader.globals, 1);
        EXPECT_EQ(reader.geometry.GetNumHulls(), 1u);
        ASSERT_EQ(reader.points.size(), size_t(c.stops));
        for (int i = 0; i < c.stops; ++i) {
            SCOPED_TRACE(i);
            char name[32];
            std::snprintf(name, sizeof name, "Pan%d", i);
            auto* stop = hv::dynamic_downcast<hvfw::SpawnPoint>(reader.points[i].get());
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->GetName(), hv::HashString(name));
            EXPECT_EQ(stop->GetSpawnId(), uint32_t(i + 1));
            // The shift drops the 16 fraction bits of the raw fixed value. For example, a raw
            // value of 300 << 16 gives x = 300.
            int const x = stop->GetPosition().x.GetRaw() >> 16, y = stop->GetPosition().y.GetRaw() >> 16;
            // The stop is the camera's centre. So with half-extents of 240 by 136, a stop at x 300
            // needs a left bound of at most 60 and a right bound of at least 540.
            EXPECT_GE(x - 240, reader.bounds[0]);
            EXPECT_LE(x + 240, reader.bounds[1]);
            EXPECT_GE(y - 136, reader.bounds[2]);
            EXPECT_LE(y + 136, reader.bounds[3]);
        }
    }
}
