#ifndef HV_CORE_RANDOMEXHAUSTIVELIST_H
#define HV_CORE_RANDOMEXHAUSTIVELIST_H

// A list that hands out its items in a shuffled order, each once per pass. The
// shuffle draws only from the game host's generator, so an owner that stores
// the seed it shuffled with and GetPosition() can rebuild the same order and
// continue at the same place later:
//   list.Add(...) in a fixed order; list.Restore(storedSeed, storedPosition);
//   if (list.IsExhausted()) { storedSeed = GameHost::GenerateRandomSeed(); list.Shuffle(); }
//   item = list.GetNext(); storedPosition = list.GetPosition();

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

class RandomExhaustiveBase
{
public:
    // When set, no list shuffles (order of adding is kept).
    static bool ms_disableAllShuffling;

    static void SetAllShufflingEnabled(bool enabled) { ms_disableAllShuffling = !enabled; }
};

template <typename T>
class RandomExhaustiveList : public RandomExhaustiveBase
{
public:
    RandomExhaustiveList() : shuffleEnabled(true), position(0) {}
    virtual ~RandomExhaustiveList() {}

    void Add(T const& item) { items.push_back(item); }

    void Reset() { position = 0; }

    // Fisher-Yates from the front: for i = 1..n-1 swap items i and GetRandomU32(i + 1).
    // A replay must make the same draws in the same order.
    void Shuffle()
    {
        if (!shuffleEnabled || ms_disableAllShuffling)
            return;
        for (uint32_t i = 1; i < items.size(); ++i) {
            uint32_t j = GameHost::GetRandomU32(i + 1);
            using std::swap;
            swap(items[i], items[j]);
        }
        Reset();
    }

    bool IsExhausted() const { return position == items.size(); }
    uint32_t GetPosition() const { return position; }
    uint32_t GetCount() const { return static_cast<uint32_t>(items.size()); }

    // The next item; after the last one the next pass starts over in the same order.
    T GetNext()
    {
        if (items.empty()) {
            AutomationPrintf("RandomExhaustiveList: GetNext on an empty list");
            return T();
        }
        if (position >= items.size())
            Reset();
        return items[position++];
    }

    // Rebuilds the order a shuffle with this seed made from the items as added,
    // continues at position, then reseeds the generator from the clock.
    void Restore(uint32_t seed, uint32_t storedPosition)
    {
        GameHost::SetRandomSeed(seed);
        Shuffle();
        if (storedPosition > items.size()) {
            // A damaged save: start a new pass rather than read past the end.
            AutomationPrintf("RandomExhaustiveList: stored position %u beyond %u items",
                             static_cast<unsigned>(storedPosition), static_cast<unsigned>(items.size()));
            Reset();
        } else {
            position = storedPosition;
        }
        GameHost::GenerateRandomSeed();
    }

    // The items in their current order; the next one handed out is items[position]
    // (an index rather than an iterator, so adding items never leaves it dangling).
    std::vector<T> items;
    bool shuffleEnabled;  // true from construction
    uint32_t position;    // items handed out in the current pass (0..size)
};

} // namespace hv

#endif
