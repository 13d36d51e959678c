// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the intrusive list: linking order, unlinking, erasing during traversal and deleting.
#include "shell/iObjList.h"
#include "shell/iFloatText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An element that counts its destructions, through a virtual destructor as the battle actions have.
class Item : public iListNode
{
public:
    // The counter is borrowed and must outlive the item; null means that nothing is counted.
    Item(char name, int* destroyed = nullptr) : m_name(name), m_destroyed(destroyed) {}
    virtual ~Item()
    {
        if (m_destroyed) {
            ++*m_destroyed;
        }
    }
    char m_name;
    int* m_destroyed;
};

std::string Names(iObjList<Item>& list)
{
    std::string names;
    for (Item& item : list) {
        names += item.m_name;
    }
    return names;
}

std::string NamesBackwards(iObjList<Item>& list)
{
    std::string names;
    // End stands behind the last element, so the step back comes before the read. On an empty list
    // End equals Begin and the body never runs.
    for (iObjList<Item>::Iterator it = list.End(); it != list.Begin();) {
        --it;
        names += it->m_name;
    }
    return names;
}

TEST(iObjList, NewListIsEmpty)
{
    iObjList<Item> list;
    EXPECT_EQ(list.Begin(), list.End());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.PopFront(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
}

TEST(iObjList, InsertsKeepTheirPlaces)
{
    Item a('A'), b('B'), c('C'), d('D'), e('E');
    iObjList<Item> list;
    list.PushBack(&a);
    list.PushBack(&b);
    list.PushBack(&c);
    EXPECT_EQ(list.InsertBefore(&b, &d).Get(), &d);
    EXPECT_EQ(Names(list), "ADBC");
    EXPECT_EQ(list.InsertAfter(&c, &e).Get(), &e);
    EXPECT_EQ(Names(list), "ADBCE");
    EXPECT_EQ(NamesBackwards(list), "ECBDA");
    EXPECT_EQ(list.GetCount(), 5);
    // The last element's next is the list itself.
    EXPECT_EQ(++iObjList<Item>::Iterator(&e), list.End());
    // PopFront unlinks A before Insert links it again. The arguments may be evaluated in either
    // order, because End is the list itself and does not move when an element leaves.
    list.Insert(list.End(), list.PopFront());
    EXPECT_EQ(Names(list), "DBCEA");
    // The items live on the stack, so they are popped and not erased, as Erase would delete them.
    // Null from the empty list ends the loop.
    while (list.PopFront()) {
    }
}

TEST(iObjList, UnlinkedElementMovesToAnotherList)
{
    Item a('A'), b('B'), c('C');
    iObjList<Item> first, second;
    first.PushBack(&a);
    first.PushBack(&b);
    first.PushBack(&c);
    // Unlink only takes the element out, without destroying it, so the same object can then join
    // the second list.
    first.Unlink(&b);
    EXPECT_FALSE(b.IsLinked());
    EXPECT_EQ(Names(first), "AC");
    EXPECT_EQ(first.GetCount(), 2);
    second.PushBack(&b);
    EXPECT_TRUE(b.IsLinked());
    EXPECT_EQ(Names(second), "B");
    first.Unlink(&a);
    first.Unlink(&c);
    second.Unlink(&b);
    EXPECT_EQ(first.Begin(), first.End());
}

TEST(iObjList, EraseDuringTraversalAndDeleteAll)
{
    // Declared before the list, so the counter is still there while elements are destroyed.
    int destroyed = 0;
    iObjList<Item> list;
    for (char name : std::string("ABCDE")) {
        list.PushBack(new Item(name, &destroyed));
    }
    // Erase every other element while walking the list.
    for (iObjList<Item>::Iterator it = list.Begin(); it != list.End();) {
        // Erase answers the element after the erased one, so the iterator must not step again:
        // erasing B gives C directly. Stepping from an erased element would read freed memory.
        it = (it->m_name == 'B' || it->m_name == 'D') ? list.Erase(it) : ++it;
    }
    EXPECT_EQ(Names(list), "ACE");
    EXPECT_EQ(destroyed, 2);
    // E was the last, so nothing follows it and Erase answers End. With A deleted next and C by
    // DeleteAll, the count reaches 2 + 1 + 1 + 1 = 5.
    EXPECT_EQ(list.Erase(list.Last()), list.End());
    list.Delete(list.First());
    EXPECT_EQ(Names(list), "C");
    list.DeleteAll();
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Begin(), list.End());
    // Stepping back from End in an empty list stays at End.
    EXPECT_EQ(--list.End(), list.End());
}

TEST(iObjList, FloatTextsStartUnlinkedAndGoWithTheirText)
{
    iObjList<iFloatText> texts;
    // The first argument is read back below as timeLeft; fade is not passed and starts at 0.
    iFloatText* text = new iFloatText(2 << 16, iString(u"+250 gold"), iPoint(40, 20));
    EXPECT_FALSE(text->IsLinked());
    EXPECT_EQ(text->fade, 0);
    EXPECT_EQ(text->pos, iPoint(40, 20));
    texts.PushBack(text);
    texts.PushBack(new iFloatText(1 << 16, iString(u"Luck!"), iPoint()));
    EXPECT_EQ(texts.First()->text, u"+250 gold");
    EXPECT_EQ(texts.Last()->timeLeft, 1 << 16);
    texts.DeleteAll(); // the sanitizer build checks that the texts are released
    EXPECT_EQ(texts.GetCount(), 0);
}

} // namespace
