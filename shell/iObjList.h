// SPDX-License-Identifier: GPL-3.0-or-later
// Intrusive, circular, doubly linked list: the link lives inside each element, so linking never allocates.
#pragma once

#include <cstdint>

template <typename T> class iObjList;

// The link of a list element. An element derives from it and is in at most one list at a time; an
// unlinked element has a null link.
class iListNode
{
public:
    iListNode() = default;
    // A copy is a new, unlinked element.
    iListNode(const iListNode&) {}
    iListNode& operator=(const iListNode&) { return *this; }

    bool IsLinked() const { return m_next != nullptr; }

private:
    template <typename T> friend class iObjList;

    iListNode* m_next = nullptr;
    iListNode* m_prev = nullptr;
};

// The list is its own sentinel: its head node's next is the first element and its prev the last, and the
// first element's prev and the last element's next point back at the head. The list does not own its
// elements; only Delete, Erase and DeleteAll destroy them.
template <typename T> class iObjList
{
public:
    // A position: an element, or the end (the head, never read as an element).
    class Iterator
    {
    public:
        Iterator() = default;
        Iterator(T* element) : m_node(element) {}

        T* Get() const { return static_cast<T*>(m_node); }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        Iterator& operator++()
        {
            m_node = m_node->m_next;
            return *this;
        }
        Iterator& operator--()
        {
            m_node = m_node->m_prev;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        friend class iObjList;
        explicit Iterator(iListNode* node) : m_node(node) {}

        iListNode* m_node = nullptr;
    };

    iObjList() { m_head.m_next = m_head.m_prev = &m_head; }
    ~iObjList() = default;
    iObjList(const iObjList&) = delete;
    iObjList& operator=(const iObjList&) = delete;

    Iterator Begin() { return Iterator(m_head.m_next); }
    Iterator End() { return Iterator(&m_head); }
    Iterator begin() { return Begin(); }
    Iterator end() { return End(); }

    int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    T* First() { return m_count ? static_cast<T*>(m_head.m_next) : nullptr; }
    T* Last() { return m_count ? static_cast<T*>(m_head.m_prev) : nullptr; }

    // Links the element before the position (before End appends) and returns its position.
    Iterator InsertBefore(Iterator position, T* element)
    {
        iListNode* next = position.m_node;
        Link(element, next->m_prev, next);
        return Iterator(element);
    }
    Iterator Insert(Iterator position, T* element) { return InsertBefore(position, element); }

    Iterator InsertAfter(Iterator position, T* element)
    {
        iListNode* prev = position.m_node;
        Link(element, prev, prev->m_next);
        return Iterator(element);
    }

    Iterator PushBack(T* element) { return InsertBefore(End(), element); }

    void Unlink(T* element)
    {
        iListNode* node = element;
        node->m_prev->m_next = node->m_next;
        node->m_next->m_prev = node->m_prev;
        node->m_next = node->m_prev = nullptr;
        --m_count;
    }

    // Unlinks and returns the first element, or null when the list is empty.
    T* PopFront()
    {
        T* element = First();
        if (element) {
            Unlink(element);
        }
        return element;
    }

    void Delete(T* element)
    {
        Unlink(element);
        delete element;
    }

    // Deletes the element at the position and returns the position that follows it.
    Iterator Erase(Iterator position)
    {
        Iterator next(position.m_node->m_next);
        Delete(position.Get());
        return next;
    }

    void DeleteAll()
    {
        while (m_count > 0) {
            Delete(First());
        }
    }

private:
    void Link(iListNode* node, iListNode* prev, iListNode* next)
    {
        node->m_prev = prev;
        node->m_next = next;
        prev->m_next = node;
        next->m_prev = node;
        ++m_count;
    }

    iListNode m_head;
    int32_t m_count = 0;
};
