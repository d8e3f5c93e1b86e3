#include "engine/core/Watch.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/core/Watchable.h"

namespace {

struct Thing : hv::Watchable {
    explicit Thing(int v) : value(v) {}
    int value;
};

// A second base before the watched one, so the handle's pointer is not the object's.
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
struct Mixed : Other, hv::Watchable {
    int value = 7;
};

TEST(Watch, ReadsTheObjectWhileItLivesAndNullOnceItHasGone)
{
    hv::Watch<Thing> none;
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(none.IsGone());
    hv::Watch<Thing> fromNull(nullptr);
    EXPECT_EQ(fromNull.Get(), nullptr);
    EXPECT_FALSE(fromNull.IsGone());

    hv::Watch<Thing> first, copy;
    {
        Thing t(3);
        first.Reset(&t);
        copy = first;
        hv::Watch<Thing> second(&t);
        EXPECT_EQ(first.Get(), &t);
        EXPECT_EQ(second.Get(), &t);
        EXPECT_EQ(copy.Get(), &t);
        EXPECT_FALSE(first.IsGone());
    }
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(first.IsGone());

    Mixed m;
    hv::Watch<Mixed> mixed(&m);
    ASSERT_EQ(mixed.Get(), &m);
    EXPECT_EQ(mixed.Get()->value, 7);
    mixed.Reset();
    EXPECT_EQ(mixed.Get(), nullptr);
    EXPECT_FALSE(mixed.IsGone());
}

// The case an address check cannot tell: the object destroyed and another built in the
// very same storage. The old handle stays null; a new one reads the new object.
TEST(Watch, AnObjectBuiltAtTheAddressOfOneThatWentIsNotTheOneWatched)
{
    alignas(Thing) unsigned char storage[sizeof(Thing)];
    Thing* first = new (storage) Thing(1);
    hv::Watch<Thing> old(first);
    ASSERT_EQ(old.Get(), first);
    first->~Thing();
    Thing* second = new (storage) Thing(2);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_TRUE(old.IsGone());
    hv::Watch<Thing> fresh(second);
    EXPECT_EQ(fresh.Get(), second);
    EXPECT_EQ(fresh.Get()->value, 2);
    second->~Thing();
    EXPECT_EQ(fresh.Get(), nullptr);
}

// A copy is a new object: the watches stay with the original, and an assignment moves
// no watch from one to the other.
TEST(Watch, ACopyHasWatchesOfItsOwn)
{
    hv::Watch<Thing> onOriginal, onCopy;
    {
        Thing original(1);
        onOriginal.Reset(&original);
        {
            Thing copy(original);
            onCopy.Reset(&copy);
            EXPECT_EQ(onOriginal.Get(), &original);
            EXPECT_EQ(onCopy.Get(), &copy);
            Thing assigned(5);
            hv::Watch<Thing> onAssigned(&assigned);
            assigned = original;
            EXPECT_EQ(onAssigned.Get(), &assigned);
            EXPECT_EQ(onOriginal.Get(), &original);
        }
        EXPECT_EQ(onCopy.Get(), nullptr);
        EXPECT_EQ(onOriginal.Get(), &original);
        Thing moved(std::move(original));
        hv::Watch<Thing> onMoved(&moved);
        EXPECT_EQ(onOriginal.Get(), &original);
        EXPECT_EQ(onMoved.Get(), &moved);
    }
    EXPECT_EQ(onOriginal.Get(), nullptr);
}

} // namespace
