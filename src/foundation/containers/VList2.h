#pragma once

#include "foundation/containers/NodeIterator.h"
#include "foundation/log/VAssert.h"
#include "foundation/log/VLogOutput.h"

#include <memory>
#include <new>
#include <utility>

/// A doubly linked list whose nodes come from pooled blocks and return to them, so that a warm list never allocates.
/// A position is a node; it stays valid until that node is removed. Adding gives null when memory is exhausted.
template <class T>
class VList2 {
public:
    struct Node {
        Node* pNext = nullptr;
        Node* pPrev = nullptr;
        T data{};
    };
    using Position = Node*;
    using iterator = NodeIterator<Node, T>;
    using const_iterator = NodeIterator<Node, const T>;

    static constexpr int kDefaultGrowBy = 10;

    VList2() = default;
    explicit VList2(int growBy) : m_iGrowBy(growBy) { V_ASSERT(growBy > 0); }
    VList2(VList2&& other) noexcept { Swap(other); }

    VList2& operator=(VList2&& other) noexcept
    {
        VList2(std::move(other)).Swap(*this);
        return *this;
    }

    ~VList2()
    {
        RemoveAll();
        // One by one: left to itself, a long chain of owners would unwind by recursion.
        while (m_pPools)
            m_pPools = std::move(m_pPools->pNext);
    }

    int GetCount() const { return m_iCount; }
    bool IsEmpty() const { return m_iCount == 0; }

    T& GetHead() { return HeadNode().data; }
    T& GetTail() { return TailNode().data; }
    const T& GetHead() const { return HeadNode().data; }
    const T& GetTail() const { return TailNode().data; }

    Position GetHeadPosition() const { return m_pHead; }
    Position GetTailPosition() const { return m_pTail; }

    /// The data at the position, which then steps on (to null at the end). The node just left may be removed.
    static T& GetNext(Position& position) { return std::exchange(position, position->pNext)->data; }
    static T& GetPrev(Position& position) { return std::exchange(position, position->pPrev)->data; }

    iterator begin() { return iterator(m_pHead); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(m_pHead); }
    const_iterator end() const { return {}; }

    /// The first node with equal data, or null.
    Position Find(const T& data) const
    {
        Node* node = m_pHead;
        while (node && !(node->data == data))
            node = node->pNext;
        return node;
    }

    /// Walks from the nearer end. Null for an index outside the list.
    Position FindByIndex(int index) const
    {
        if (index < 0 || index >= m_iCount)
            return nullptr;
        const bool fromTail = index > m_iCount / 2;
        Node* node = fromTail ? m_pTail : m_pHead;
        for (int steps = fromTail ? m_iCount - 1 - index : index; steps > 0; --steps)
            node = fromTail ? node->pPrev : node->pNext;
        return node;
    }

    Position AddHead(T data) { return Link(nullptr, m_pHead, std::move(data)); }
    Position AddTail(T data) { return Link(m_pTail, nullptr, std::move(data)); }

    /// A null position inserts at the head.
    Position InsertBefore(Position position, T data)
    {
        return position ? Link(position->pPrev, position, std::move(data)) : AddHead(std::move(data));
    }

    T RemoveHead() { return RemoveAt(&HeadNode()); }
    T RemoveTail() { return RemoveAt(&TailNode()); }

    T RemoveAt(Position position)
    {
        LinkAfter(position->pPrev) = position->pNext;
        LinkBefore(position->pNext) = position->pPrev;
        T data = std::exchange(position->data, T{});
        FreeNode(position);
        return data;
    }

    /// Visits every element once, from the head, and removes those for which the test is true.
    template <class Predicate>
    void RemoveIf(Predicate shouldRemove)
    {
        for (Position next = m_pHead; next;) {
            const Position current = next;
            if (shouldRemove(GetNext(next)))
                RemoveAt(current);
        }
    }

    /// The pool blocks are kept.
    void RemoveAll()
    {
        while (m_pHead)
            RemoveAt(m_pHead);
    }

    void Swap(VList2& other) noexcept
    {
        std::swap(m_pHead, other.m_pHead);
        std::swap(m_pTail, other.m_pTail);
        std::swap(m_pFree, other.m_pFree);
        std::swap(m_pPools, other.m_pPools);
        std::swap(m_iCount, other.m_iCount);
        std::swap(m_iGrowBy, other.m_iGrowBy);
    }

private:
    struct c_NodePool {
        std::unique_ptr<c_NodePool> pNext;
        std::unique_ptr<Node[]> aNodes;
    };

    Node& HeadNode() const
    {
        V_ASSERT(m_pHead);
        return *m_pHead;
    }

    Node& TailNode() const
    {
        V_ASSERT(m_pTail);
        return *m_pTail;
    }

    // The pointer that leads from a node to its neighbour; for no node, the one that leads into the list.
    Node*& LinkAfter(Node* node) { return node ? node->pNext : m_pHead; }
    Node*& LinkBefore(Node* node) { return node ? node->pPrev : m_pTail; }

    Node* Link(Node* previous, Node* next, T&& data)
    {
        Node* const node = AllocNode();
        if (!node)
            return nullptr;
        node->pNext = next;
        node->pPrev = previous;
        node->data = std::move(data);
        LinkAfter(previous) = node;
        LinkBefore(next) = node;
        return node;
    }

    bool AddPool()
    {
        std::unique_ptr<c_NodePool> pool(new (std::nothrow) c_NodePool);
        if (pool)
            pool->aNodes.reset(new (std::nothrow) Node[m_iGrowBy]);
        if (!pool || !pool->aNodes)
            return false;
        for (int i = m_iGrowBy - 1; i >= 0; --i)
            pool->aNodes[i].pNext = std::exchange(m_pFree, &pool->aNodes[i]);
        pool->pNext = std::move(m_pPools);
        m_pPools = std::move(pool);
        return true;
    }

    Node* AllocNode()
    {
        if (!m_pFree && !AddPool()) {
            VLogOutput(kLogError, "VList2::AllocNode, Not enough memory!");
            return nullptr;
        }
        ++m_iCount;
        return std::exchange(m_pFree, m_pFree->pNext);
    }

    void FreeNode(Node* node)
    {
        node->pNext = std::exchange(m_pFree, node);
        --m_iCount;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    Node* m_pFree = nullptr;
    std::unique_ptr<c_NodePool> m_pPools; ///< newest first
    int m_iCount = 0;
    int m_iGrowBy = kDefaultGrowBy;
};

/// A list of pointers that never owns what they point to: `VPtrList<V3DSkinModel*>`.
template <class Pointer>
requires std::is_pointer_v<Pointer>
using VPtrList = VList2<Pointer>;
