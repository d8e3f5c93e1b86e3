#ifndef HV_PHYSICS_PREALLOC_H
#define HV_PHYSICS_PREALLOC_H

#include <cstdint>
#include <vector>

#include "engine/platform/Debug_pf.h"

namespace hv {

// A free list of nodes allocated up front, so that play allocates nothing.
// Users take the last node and give nodes back; the store deletes what it
// still holds when it goes.
template <class T>
class Prealloc
{
public:
    std::vector<T*> m_nodes;

    explicit Prealloc(uint32_t count) : m_nodes(), m_uGrown(0)
    {
        m_nodes.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            m_nodes.push_back(new T());
    }

    virtual ~Prealloc()
    {
        for (T* node : m_nodes)
            delete node;
    }

    Prealloc(Prealloc const&) = delete;
    Prealloc& operator=(Prealloc const&) = delete;

    // The last free node. An empty store grows by one node (saying so once)
    // rather than failing: running out only means the store was sized too small.
    T* Take()
    {
        if (m_nodes.empty()) {
            if (m_uGrown == 0)
                AutomationPrintf("Physics: node store exhausted, allocating more nodes\n");
            ++m_uGrown;
            return new T();
        }
        T* node = m_nodes.back();
        m_nodes.pop_back();
        return node;
    }

    void Give(T* node) { m_nodes.push_back(node); }

    uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_nodes.size()); }
    // Nodes allocated beyond the initial count.
    uint32_t GetGrownCount() const { return m_uGrown; }

private:
    uint32_t m_uGrown;
};

} // namespace hv

#endif
