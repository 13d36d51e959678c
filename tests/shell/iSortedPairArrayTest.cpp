// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sorted pair array: key order, stability among equal keys and priority use.
#include "shell/iSortedPairArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks an array that sorts its entries by key as they are inserted and keeps equal keys in order
// of arrival. Keys and Values turn the array into plain sequences, one by iteration and the other
// by index, so both ways of access are covered. Taking entries from the back makes it a priority
// queue with the greatest key first.
std::vector<int32_t> Keys(const iSortedPairArray<char>& array)
{
    std::vector<int32_t> keys;
    for (const iSortedPair<char>& entry : array) {
        keys.push_back(entry.key);
    }
    return keys;
}

std::string Values(const iSortedPairArray<char>& array)
{
    std::string values;
    for (uint32_t i = 0; i < array.Size(); ++i) {
        values += array.ValueAt(i);
    }
    return values;
}

TEST(iSortedPairArray, KeepsKeysInOrderAndEqualsInArrival)
{
    struct Case
    {
        std::vector<int32_t> keys; // inserted with values 'a', 'b', ... in order
        std::vector<int32_t> sorted;
        std::string values;
    };
    // In the first case 5a, 3b, 5c, 7d and 3e arrive. 3e goes behind 3b and 5c behind 5a, which
    // gives "beacd".
    const Case cases[] = {
        {{5, 3, 5, 7, 3}, {3, 3, 5, 5, 7}, "beacd"},
        {{-10, 10, 0}, {-10, 0, 10}, "acb"},
        {{4, 4, 4}, {4, 4, 4}, "abc"},                             // equal to the last: appended
        {{9, 1}, {1, 9}, "ba"},                                    // below the first: in front
        {{1, 9, 5, 5, 2, 8, 5}, {1, 2, 5, 5, 5, 8, 9}, "aecdgfb"}, // middle insertions by search
        {{0, INT32_MIN, INT32_MAX, -1}, {INT32_MIN, -1, 0, INT32_MAX}, "bdac"},
    };
    for (const Case& c : cases) {
        iSortedPairArray<char> array;
        char value = 'a';
        for (int32_t key : c.keys) {
            // The answer is 1 wherever the entry lands, so it is not a position.
            EXPECT_EQ(array.Insert(value++, key), 1u);
        }
        EXPECT_EQ(Keys(array), c.sorted);
        EXPECT_EQ(Values(array), c.values);
    }
}

TEST(iSortedPairArray, PopsTheGreatestLatestFirst)
{
    // Costs stored negated: the cheapest comes out first.
    iSortedPairArray<int32_t> costs;
    for (int32_t cost : {4, 1, 9}) {
        // Costs 4, 1 and 9 get the keys -4, -1 and -9. The greatest key is -1, so cost 1 is popped
        // first.
        costs.Insert(cost, -cost);
    }
    std::vector<int32_t> popped;
    while (!costs.IsEmpty()) {
        popped.push_back(costs.PopBack().value);
    }
    EXPECT_EQ(popped, (std::vector<int32_t>{1, 4, 9}));

    iSortedPairArray<char> array;
    array.Insert('a', 2);
    array.Insert('b', 2);
    // Equal keys stand in order of arrival, so popping from the back gives the later one, 'b',
    // first.
    const iSortedPair<char> last = array.PopBack();
    EXPECT_EQ(last.key, 2);
    EXPECT_EQ(last.value, 'b');
}

TEST(iSortedPairArray, RemoveAtAndClear)
{
    iSortedPairArray<char> array;
    array.Insert('x', 3);
    array.Insert('y', 1);
    array.Insert('z', 2);
    // The order is y, z, x for the keys 1, 2, 3, so index 1 is 'z', although it was inserted last.
    EXPECT_EQ(array.RemoveAt(1), 1u);
    EXPECT_EQ(Values(array), "yx");
    // At gives access to the stored entry itself. Changing the value leaves the order intact,
    // because only keys decide it.
    array.At(0).value = 'w';
    EXPECT_EQ(array.At(0).key, 1);
    EXPECT_EQ(array.ValueAt(0), 'w');
    array.Clear();
    EXPECT_EQ(array.Size(), 0u);
    array.Insert('q', 0);
    EXPECT_EQ(Values(array), "q");
}

} // namespace
