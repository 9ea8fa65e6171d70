#pragma once

#include "foundation/containers/ElementStorage.h"
#include "foundation/log/VAssert.h"
#include "foundation/log/VLogOutput.h"

#include <algorithm>
#include <type_traits>

/// An array that grows by a fixed step and reports exhausted memory by its result. Indices are checked.
/// It is a contiguous range, so it converts to `std::span`.
template <class T>
class VArray {
public:
    static constexpr int kDefaultGrowBy = 16;

    VArray() = default;

    /// With a step of 0 only Allocate and SetSize make room.
    explicit VArray(int growBy) : m_iGrowBy(growBy) {}

    VArray(const VArray& other) : m_iGrowBy(other.m_iGrowBy) { InsertAt(0, other); }
    VArray(VArray&& other) noexcept { Swap(other); }
    ~VArray() { RemoveAll(); }

    VArray& operator=(VArray other) noexcept
    {
        Swap(other);
        return *this;
    }

    int GetSize() const { return m_iNumElem; }
    int GetCapacity() const { return static_cast<int>(m_Storage.Capacity()); }
    bool IsEmpty() const { return m_iNumElem == 0; }
    bool IsValidIndex(int i) const { return i >= 0 && i < m_iNumElem; }

    T& operator[](int i) { return *Slot(i); }
    const T& operator[](int i) const { return *Slot(i); }

    T* begin() { return m_Storage.Data(); }
    T* end() { return begin() + m_iNumElem; }
    const T* begin() const { return m_Storage.Data(); }
    const T* end() const { return begin() + m_iNumElem; }

    /// The index of the first equal element, or -1.
    int Find(const T& element) const
    {
        const T* const found = std::find(begin(), end(), element);
        return found != end() ? static_cast<int>(found - begin()) : -1;
    }

    /// The new element's index, or -1 when there was no room for it.
    int Add(T element)
    {
        if (m_iNumElem == GetCapacity() && (m_iGrowBy == 0 || !Allocate(m_iGrowBy)))
            return -1;
        std::construct_at(end(), std::move(element));
        return m_iNumElem++;
    }

    /// The index may be the size, which appends.
    bool InsertAt(int iIndex, T element)
    {
        V_ASSERT(iIndex >= 0 && iIndex <= m_iNumElem);
        if (Add(std::move(element)) < 0)
            return false;
        std::rotate(begin() + iIndex, end() - 1, end());
        return true;
    }

    /// Inserts a copy of every element of `source`, which may be this array.
    bool InsertAt(int iIndex, const VArray& source)
    {
        V_ASSERT(iIndex >= 0 && iIndex <= m_iNumElem);
        const int count = source.m_iNumElem;
        const int spare = GetCapacity() - m_iNumElem;
        if (count > spare && !Allocate(count - spare))
            return false;
        std::uninitialized_copy_n(source.begin(), count, end());
        m_iNumElem += count;
        std::rotate(begin() + iIndex, end() - count, end());
        return true;
    }

    /// Enlarges the capacity by so many slots.
    bool Allocate(int iSize)
    {
        V_ASSERT(iSize >= 0);
        if (iSize == 0 || m_Storage.Reallocate(m_Storage.Capacity() + iSize, m_iNumElem))
            return true;
        VLogOutput(kLogError, "VArray::Allocate, Not enough memory!");
        return false;
    }

    /// New elements are value-initialised; size 0 frees the buffer. A step other than 0 replaces the present one.
    bool SetSize(int iSize, int growBy = 0)
    {
        V_ASSERT(iSize >= 0);
        if (iSize > GetCapacity() && !m_Storage.Reallocate(iSize, m_iNumElem)) {
            VLogOutput(kLogError, "VArray::SetSize, Not enough memory!");
            return false;
        }
        if (growBy != 0)
            m_iGrowBy = growBy;

        if (iSize == 0) {
            RemoveAll();
        } else if (iSize < m_iNumElem) {
            Truncate(iSize);
        } else {
            std::uninitialized_value_construct(end(), begin() + iSize);
            m_iNumElem = iSize;
        }
        return true;
    }

    /// The later elements move down; the capacity stays.
    void RemoveAt(int iIndex, int iCount = 1)
    {
        V_ASSERT(iIndex >= 0 && iIndex < m_iNumElem);
        V_ASSERT(iIndex + iCount <= m_iNumElem);
        if (iCount <= 0)
            return;
        std::move(begin() + iIndex + iCount, end(), begin() + iIndex);
        Truncate(m_iNumElem - iCount);
    }

    void RemoveAll(bool freeMemory = true)
    {
        Truncate(0);
        if (freeMemory)
            m_Storage.Free();
    }

    void Swap(VArray& other) noexcept
    {
        m_Storage.Swap(other.m_Storage);
        std::swap(m_iNumElem, other.m_iNumElem);
        std::swap(m_iGrowBy, other.m_iGrowBy);
    }

private:
    T* Slot(int i) const
    {
        V_ASSERT(i >= 0 && i < m_iNumElem);
        return m_Storage.Data() + i;
    }

    void Truncate(int size)
    {
        T* const formerEnd = end();
        m_iNumElem = size;
        std::destroy(end(), formerEnd);
    }

    ElementStorage<T> m_Storage;
    int m_iNumElem = 0;
    int m_iGrowBy = kDefaultGrowBy;
};

/// An array of pointers that never owns what they point to: `VPtrArray<V3DTexture*>`.
template <class Pointer>
requires std::is_pointer_v<Pointer>
using VPtrArray = VArray<Pointer>;
