// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of iDynArray: growth, insertion and erasure orders, strings as elements.
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the elements out through begin() and end(), so an expectation compares content and length
// in one step and a failure prints both sequences.
template <class T> std::vector<T> Items(const iDynArray<T>& a)
{
    return std::vector<T>(a.begin(), a.end());
}

// Pushes one value at a time, so the capacity comes from the growth steps and not from the number
// of values: five values end with room for eight.
iDynArray<int32_t> Numbers(std::initializer_list<int32_t> values)
{
    iDynArray<int32_t> a;
    for (int32_t v : values)
        a.PushBack(v);
    return a;
}

// The defaulted comparison checks both members, which is what lets Find tell {3, 4} from {4, 3}.
struct iCell
{
    int32_t x, y;
    friend bool operator==(const iCell&, const iCell&) = default;
};

} // namespace

TEST(DynArray, Growth)
{
    // The capacities here fit the larger of twice the old capacity and the new size plus one: 0 to
    // 2, 2 to 4 at the third element, 4 to 8 at the fifth.
    iDynArray<int32_t> a;
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(a.begin(), nullptr) << "construction allocates nothing";
    a.PushBack(1);
    EXPECT_EQ(a.GetCapacity(), 2u);
    a.PushBack(2);
    EXPECT_EQ(a.GetCapacity(), 2u);
    a.PushBack(3);
    EXPECT_EQ(a.GetCapacity(), 4u);
    for (int32_t v = 4; v <= 5; ++v)
        a.PushBack(v);
    EXPECT_EQ(a.GetCapacity(), 8u);

    iDynArray<int32_t> b;
    // A bulk insertion into an empty array makes room once: ten elements give a capacity of 11,
    // not the 16 that repeated doubling would reach.
    b.InsertN(b.end(), 10, 7);
    EXPECT_EQ(b.GetCapacity(), 11u);
    EXPECT_EQ(b.GetSize(), 10u);

    const int32_t* storage = a.begin();
    a.Clear();
    EXPECT_EQ(a.GetSize(), 0u);
    EXPECT_EQ(a.GetCapacity(), 8u) << "clearing keeps the storage";
    a.PushBack(9);
    EXPECT_EQ(a.begin(), storage);
}

TEST(DynArray, InsertOrders)
{
    struct Case
    {
        uint32_t position;
        uint32_t n;
        std::vector<int32_t> want;
    };
    // Each case inserts n copies of 0 into {1, 2, 3, 4, 5}, with and without spare room (so both the growing
    // path and the in-place paths with more and fewer elements behind the position than n are taken).
    const Case cases[] = {
        {0, 1, {0, 1, 2, 3, 4, 5}},    {5, 1, {1, 2, 3, 4, 5, 0}},          {2, 1, {1, 2, 0, 3, 4, 5}},
        {1, 2, {1, 0, 0, 2, 3, 4, 5}}, {3, 4, {1, 2, 3, 0, 0, 0, 0, 4, 5}}, {4, 3, {1, 2, 3, 4, 0, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        for (const uint32_t spare : {0u, 16u}) {
            iDynArray<int32_t> a;
            // Filling and then clearing leaves room for at least 16 elements, so even the largest
            // case, 5 + 4 = 9, is inserted in place.
            a.InsertN(a.end(), spare, -1);
            a.Clear();
            for (int32_t v = 1; v <= 5; ++v)
                a.PushBack(v);
            a.InsertN(a.begin() + c.position, c.n, 0);
            EXPECT_EQ(Items(a), c.want) << c.position << " " << c.n << " spare " << spare;
        }
    }

    // Two pushes fill a capacity of 2, so the insertion at the front must grow. The returned
    // pointer has to lead into the new storage, since the one passed in belonged to the old.
    iDynArray<int32_t> a = Numbers({1, 2});
    int32_t* at = a.Insert(a.begin(), 0);
    EXPECT_EQ(at, a.begin());
    at = a.Insert(a.end(), 3);
    EXPECT_EQ(*at, 3);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(DynArray, InsertRangeAndAppend)
{
    iDynArray<uint16_t> a;
    a.PushBack(1);
    a.PushBack(4);
    const uint16_t mid[] = {2, 3};
    a.InsertRange(a.begin() + 1, mid, mid + 2);
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{1, 2, 3, 4}));

    iDynArray<uint16_t> b;
    b.Append(a);
    // The source range lies in the storage that the append may replace, so its elements must still
    // be readable while they are copied.
    b.Append(b); // a range inside the array itself
    EXPECT_EQ(Items(b), (std::vector<uint16_t>{1, 2, 3, 4, 1, 2, 3, 4}));

    a.PushBack(a[0]); // a value inside the array while it grows
    // The argument refers to the element 4 at index 3, which the insertion itself moves. Its value
    // has to be taken before the shift, or the front would receive another element.
    a.InsertN(a.begin(), 2, a[3]);
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{4, 4, 1, 2, 3, 4, 1}));
}

TEST(DynArray, EraseAndPop)
{
    iDynArray<int32_t> a = Numbers({1, 2, 3, 4, 5});
    const uint32_t capacity = a.GetCapacity();
    a.Erase(a.end() - 1);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 2, 3, 4}));
    a.Erase(a.begin());
    EXPECT_EQ(Items(a), (std::vector<int32_t>{2, 3, 4}));
    // The returned index is that of the removed element, where its successor, 4, now stands.
    EXPECT_EQ(a.RemoveAt(1), 1u);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(a.GetCapacity(), capacity) << "erasing keeps the storage";

    int x = 1, y = 2, z = 3;
    iDynArray<int*> p;
    p.PushBack(&x);
    p.PushBack(&y);
    p.PushBack(&z);
    EXPECT_EQ(p.PopFront(), &x);
    EXPECT_EQ(p.PopBack(), &z);
    EXPECT_EQ(p.Back(), &y);
    EXPECT_EQ(p.GetSize(), 1u);
}

TEST(DynArray, Find)
{
    EXPECT_EQ(iDynArray<int32_t>().Find(1), -1);
    const iDynArray<int32_t> a = Numbers({5, 7, 7});
    // With duplicates the lowest index is returned.
    EXPECT_EQ(a.Find(7), 1);
    EXPECT_EQ(a.Find(8), -1);

    iDynArray<iCell> cells;
    cells.PushBack({1, 2});
    cells.PushBack({3, 4});
    EXPECT_EQ(cells.Find({3, 4}), 1);
    EXPECT_EQ(cells.Find({4, 3}), -1);
}

TEST(DynArray, CopyTakesExactSize)
{
    const iDynArray<int32_t> a = Numbers({1, 2, 3});
    iDynArray<int32_t> b(a);
    // The source grew to a capacity of 4 for its three elements, but the copy reserves just 3, so
    // its next push doubles that to 6.
    EXPECT_EQ(b.GetCapacity(), 3u);
    b.PushBack(4);
    EXPECT_EQ(b.GetCapacity(), 6u);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 2, 3}));
    b = a;
    EXPECT_EQ(Items(b), Items(a));
    iDynArray<int32_t> c(std::move(b));
    EXPECT_EQ(c.GetSize(), 3u);
    // The array moved from is left with no elements.
    EXPECT_EQ(b.GetSize(), 0u);
}

TEST(DynArray, Strings)
{
    // Under the sanitizers this also shows that every string's buffer is released.
    iDynArray<iString> lines;
    lines.PushBack(iString(u"first line of the credits"));
    lines.PushBack(iString(u"second"));
    lines.InsertN(lines.begin() + 1, 3, iString(u"middle"));
    // The argument is an element of the array itself, so it must stay valid while the array makes
    // room for the copy.
    lines.PushBack(lines[0]);
    ASSERT_EQ(lines.GetSize(), 6u);
    EXPECT_EQ(lines[0], u"first line of the credits");
    EXPECT_EQ(lines[3], u"middle");
    EXPECT_EQ(lines[4], u"second");
    EXPECT_EQ(lines[5], lines[0]);

    // Removes the first line and one of the three middles, leaving middle, middle, second, first
    // line. Appending the array to itself then repeats those four, so index 7 is the first line
    // again and index 4 a middle.
    lines.Erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines[0], u"middle");
    EXPECT_EQ(lines.Find(iString(u"second")), 2);
    lines.Append(lines);
    EXPECT_EQ(lines.GetSize(), 8u);
    EXPECT_EQ(lines[7], u"first line of the credits");
    const iDynArray<iString> copy(lines);
    // The copy owns its strings: clearing the source must not disturb them.
    lines.Clear();
    EXPECT_EQ(copy[4], u"middle");
}
