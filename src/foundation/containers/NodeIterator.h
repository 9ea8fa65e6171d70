#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

/// Walks a chain of nodes that have `data` and `pNext`. Removing a node spoils only the iterators that stand on it.
template <class Node, class Value>
class NodeIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    NodeIterator() = default;
    explicit NodeIterator(Node* node) : m_pNode(node) {}

    Value& operator*() const { return m_pNode->data; }
    Value* operator->() const { return &m_pNode->data; }
    Node* GetNode() const { return m_pNode; }

    NodeIterator& operator++()
    {
        m_pNode = m_pNode->pNext;
        return *this;
    }

    NodeIterator operator++(int)
    {
        const NodeIterator former = *this;
        ++*this;
        return former;
    }

    bool operator==(const NodeIterator&) const = default;

private:
    Node* m_pNode = nullptr;
};
