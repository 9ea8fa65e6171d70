#pragma once

#include "foundation/containers/NodeIterator.h"
#include "foundation/memory/VMemory.h"

#include <memory>

/// A doubly linked list of pointers between two sentinel nodes: `VList<V3DLight>` holds `V3DLight*`, and `VList<>`
/// untyped pointers. It never owns what they point to. Outside Init and Release it is empty and refuses additions.
template <class T = void>
class VList {
public:
    struct Node {
        T* data = nullptr;
        Node* pNext = nullptr;
        Node* pPrev = nullptr;
    };
    using iterator = NodeIterator<Node, T* const>;

    VList() = default;
    VList(const VList&) = delete;
    VList& operator=(const VList&) = delete;
    ~VList() { Release(); }

    bool Init()
    {
        Release();
        VMemPtr<Node> head(MakeNode({}));
        VMemPtr<Node> tail(MakeNode({}));
        if (!head || !tail)
            return false;
        head->pNext = tail.get();
        tail->pPrev = head.get();
        m_pHead = std::move(head);
        m_pTail = std::move(tail);
        return true;
    }

    void Release()
    {
        RemoveAll();
        m_pHead.reset();
        m_pTail.reset();
    }

    int GetSize() const { return m_iCount; }
    bool IsEmpty() const { return m_iCount == 0; }

    iterator begin() const { return iterator(m_pHead ? m_pHead->pNext : nullptr); }
    iterator end() const { return iterator(m_pTail.get()); }

    /// The first node that holds the pointer, or null.
    Node* FindNode(const T* data) const
    {
        for (iterator it = begin(); it != end(); ++it) {
            if (*it == data)
                return it.GetNode();
        }
        return nullptr;
    }

    bool Append(T* data, Node** added = nullptr) { return InsertBefore(data, m_pTail.get(), added); }

    bool InsertBefore(T* data, Node* next, Node** added = nullptr)
    {
        Node* const node = next ? MakeNode({data, next, next->pPrev}) : nullptr;
        if (!node)
            return false;
        node->pPrev->pNext = node;
        next->pPrev = node;
        ++m_iCount;
        if (added)
            *added = node;
        return true;
    }

    /// False for null.
    bool Delete(Node* node)
    {
        if (!node)
            return false;
        node->pPrev->pNext = node->pNext;
        node->pNext->pPrev = node->pPrev;
        VMemFree(node);
        --m_iCount;
        return true;
    }

    /// Deletes the first node that holds the pointer; false when there is none.
    bool DeleteData(const T* data) { return Delete(FindNode(data)); }

    void RemoveAll()
    {
        while (!IsEmpty())
            Delete(m_pHead->pNext);
    }

private:
    static Node* MakeNode(const Node& contents)
    {
        void* const block = VMemAlloc(sizeof(Node));
        return block ? std::construct_at(static_cast<Node*>(block), contents) : nullptr;
    }

    VMemPtr<Node> m_pHead;
    VMemPtr<Node> m_pTail;
    int m_iCount = 0;
};
