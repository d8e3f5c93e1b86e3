#ifndef HVFW_WORLD_GEOMETRY_H
#define HVFW_WORLD_GEOMETRY_H

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
class RTTIBase;
struct Particle;
} // namespace hv

namespace hvfw {

// A level's static walls: every shape of its "Wall" elements becomes a fixed
// hull in a collision pool, an axis-aligned box where the shape is one and a
// convex polygon otherwise. The particles never enter the physics engine;
// static shapes collide only through their hulls. The geometry owns what it
// builds and takes the hulls out of their pools again on unload.
class Geometry {
public:
    static constexpr uint32_t kElementId = 0x7c8e6f75u; // "Wall"

    // Body kinds of a "Wall" element.
    enum eKind { eSolid = 0, eOpenLine = 1, eClosedLine = 2 };

    Geometry(uint32_t particleReserve, uint32_t hullReserve);
    virtual ~Geometry();

    // Reads one "Wall" body and builds its shapes into the pool. A body that
    // ends early keeps the shapes completed before the break, drops the broken
    // one and says so; false then.
    bool Init(hv::PhysicsEngine& physics, hv::CollisionPool& pool, std::istream& in, hv::RTTIBase* owner);
    // A fixed box between two opposite corners, in whichever order they come.
    void AddRectangle(hv::Vector2 first, hv::Vector2 third, hv::RTTIBase* owner);
    // A convex polygon on a particle at its centroid; fewer than 3 points build nothing.
    void AddPolygon(std::vector<hv::Vector2> points, hv::PhysicsEngine& physics, hv::RTTIBase* owner);
    // Line shapes carry no collision.
    void AddLine(hv::Vector2 from, hv::Vector2 to, hv::Fixed value, hv::Fixed weight, hv::PhysicsEngine& physics,
                 hv::RTTIBase* owner);
    // Reads one "Wall" body and builds nothing; false when the body ends early.
    static bool ClearStreamEntry(std::istream& in);
    // Every hull leaves its pool and is deleted, then every particle.
    void Unload();

    uint32_t GetNumHulls() const { return static_cast<uint32_t>(m_hulls.size()); }
    uint32_t GetNumParticles() const { return static_cast<uint32_t>(m_particles.size()); }
    hv::AbstractHull* GetHull(uint32_t i) const { return i < m_hulls.size() ? m_hulls[i].m_pHull.get() : nullptr; }
    hv::Particle* GetParticle(uint32_t i) const
    {
        return i < m_particles.size() ? m_particles[i].get() : nullptr;
    }

private:
    Geometry(Geometry const&) = delete;
    Geometry& operator=(Geometry const&) = delete;

    struct PlacedHull {
        std::unique_ptr<hv::AbstractHull> m_pHull;
        hv::CollisionPool* m_pPool; // the pool it was added to, the one it leaves
    };

    // Reads one body; builds into target when it is not null.
    static bool ReadBody(std::istream& in, Geometry* target, hv::PhysicsEngine* physics, hv::RTTIBase* owner);
    void AddShape(int32_t kind, hv::Fixed lineValue, std::vector<hv::Vector2> const& points,
                  hv::PhysicsEngine& physics, hv::RTTIBase* owner);
    void Keep(std::unique_ptr<hv::Particle> particle, std::unique_ptr<hv::AbstractHull> hull);

    std::vector<std::unique_ptr<hv::Particle>> m_particles;
    std::vector<PlacedHull> m_hulls;
    hv::CollisionPool* m_pPool; // the pool of the last Init
};

} // namespace hvfw

#endif
