// "Wall" bodies as a world scene reads them, one after another from one text.
// Promises:
// - every shape built is a hull in the pool on a particle of its own, and a box
//   never has a negative extent;
// - skipping a body takes exactly the words reading it takes, with the same result;
// - unloading leaves the pool empty.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "framework/world/Geometry.h"
#include "tests/fuzz/FuzzDevice.h"

namespace {

using fuzz::Require;

struct Owner : hv::RTTIBase {
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin();
    std::string const text(reinterpret_cast<char const*>(data), size);
    hv::PhysicsEngine engine(hv::Fixed(1), 16);
    hv::CollisionPoolMap pools(engine);
    hv::CollisionPool* pool = pools.AddDefinition("Wall", 0x00FF00FFu, false);
    Owner owner;
    hvfw::Geometry geometry(4, 4);
    std::istringstream in(text);
    std::istringstream skip(text);
    for (int element = 0; element < 64 && in.good(); ++element) {
        bool const read = geometry.Init(engine, *pool, in, &owner);
        bool const skipped = hvfw::Geometry::ClearStreamEntry(skip);
        Require(read == skipped && in.good() == skip.good());
        Require(!in.good() || in.tellg() == skip.tellg());
        Require(geometry.GetNumHulls() == geometry.GetNumParticles() && pool->GetCount() == geometry.GetNumHulls());
        if (!read)
            break;
    }
    for (uint32_t i = 0; i < geometry.GetNumHulls(); ++i) {
        hv::AbstractHull* hull = geometry.GetHull(i);
        Require(hull->m_pParticle == geometry.GetParticle(i) && hull->m_pOwner == &owner && pool->Contains(hull));
        if (auto* box = dynamic_cast<hv::RectangleHull*>(hull))
            Require(box->m_rHalfWidth >= hv::Fixed() && box->m_rHalfHeight >= hv::Fixed());
    }
    geometry.Unload();
    Require(pool->GetCount() == 0 && geometry.GetNumParticles() == 0);
    return 0;
}
