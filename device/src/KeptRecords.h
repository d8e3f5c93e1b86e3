#pragma once
// The newest records of a kind, kept for observers in a ring of fixed size, and how
// many were added in all: a run of any length holds the same memory once the ring is full.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace device {

template <class T>
class KeptRecords {
public:
    explicit KeptRecords(size_t capacity) : m_uCapacity(capacity) {}

    // Keeps at most capacity records from now on (0: none, only the count), the newest
    // of those kept so far among them.
    void SetCapacity(size_t capacity)
    {
        std::vector<T> items = Snapshot();
        if (items.size() > capacity)
            items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(capacity));
        items.shrink_to_fit();
        m_items.swap(items);
        m_uOldest = 0;
        m_uCapacity = capacity;
    }

    void Add(T item)
    {
        ++m_uTotal;
        if (m_uCapacity == 0)
            return;
        if (m_items.size() < m_uCapacity) {
            m_items.push_back(std::move(item));
            return;
        }
        // Full: the oldest slot takes the new record (a string keeps its buffer).
        m_items[m_uOldest] = std::move(item);
        m_uOldest = (m_uOldest + 1) % m_uCapacity;
    }

    // Oldest first.
    std::vector<T> Snapshot() const
    {
        std::vector<T> out;
        out.reserve(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i)
            out.push_back(m_items[(m_uOldest + i) % m_items.size()]);
        return out;
    }

    void Clear()
    {
        m_items.clear();
        m_uOldest = 0;
        m_uTotal = 0;
    }

    size_t Kept() const { return m_items.size(); }
    // Added since the last Clear, the dropped ones included.
    uint64_t Total() const { return m_uTotal; }
    size_t Capacity() const { return m_uCapacity; }

private:
    std::vector<T> m_items;
    size_t m_uCapacity;
    size_t m_uOldest = 0;
    uint64_t m_uTotal = 0;
};

} // namespace device
