#ifndef HV_PHYSICS_PREALLOC_H
#define HV_PHYSICS_PREALLOC_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Debug_pf.h"

namespace hv {

// A free list of nodes allocated up front, so that play allocates nothing.
// Users take the last node and give nodes back; a taken node belongs to its
// user until given back, and the store deletes what it still holds when it goes.
template <class T>
class Prealloc
{
public:
    explicit Prealloc(uint32_t count) : m_nodes(), m_uGrown(0)
    {
        m_nodes.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            m_nodes.push_back(std::make_unique<T>());
    }

    virtual ~Prealloc() = default;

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
        T* node = m_nodes.back().release();
        m_nodes.pop_back();
        return node;
    }

    void Give(T* node)
    {
        if (node != nullptr)
            m_nodes.emplace_back(node);
    }

    uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_nodes.size()); }
    // Nodes allocated beyond the initial count.
    uint32_t GetGrownCount() const { return m_uGrown; }

private:
    std::vector<std::unique_ptr<T>> m_nodes;
    uint32_t m_uGrown;
};

} // namespace hv

#endif
