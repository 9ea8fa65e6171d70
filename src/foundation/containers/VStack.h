#pragma once

#include "foundation/containers/VArray.h"

/// A stack whose slots are kept and reused, so that it stops allocating once it has been at its deepest.
template <class T>
class VStack {
public:
    int GetSize() const { return m_iStackPointer; }
    bool IsEmpty() const { return m_iStackPointer == 0; }

    /// False when memory is exhausted.
    bool Push(T element)
    {
        if (m_iStackPointer < m_aSlots.GetSize())
            m_aSlots[m_iStackPointer] = std::move(element);
        else if (m_aSlots.Add(std::move(element)) < 0)
            return false;
        ++m_iStackPointer;
        return true;
    }

    T Pop()
    {
        V_ASSERT(m_iStackPointer > 0);
        return std::move(m_aSlots[--m_iStackPointer]);
    }

    T& Peek() { return m_aSlots[TopIndex()]; }
    const T& Peek() const { return m_aSlots[TopIndex()]; }

private:
    int TopIndex() const
    {
        V_ASSERT(m_iStackPointer > 0);
        return m_iStackPointer - 1;
    }

    VArray<T> m_aSlots;
    int m_iStackPointer = 0;
};
