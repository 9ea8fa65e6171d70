#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

/// Where the arrays of a type take their room. A type whose arrays are short, and made and let go again and again, may
/// specialise it, where the type is declared.
template <class T>
struct ElementAllocation {
    /// Null when memory is exhausted.
    static void* Allocate(std::size_t bytes) { return ::operator new(bytes, std::nothrow); }
    /// Takes null too.
    static void Deallocate(void* block, std::size_t) { ::operator delete(block); }
};

/// Raw room for the elements of an array. It owns the memory; constructing and destroying in it is left to its owner.
template <class T>
class ElementStorage {
public:
    ElementStorage() = default;
    ElementStorage(const ElementStorage&) = delete;
    ElementStorage& operator=(const ElementStorage&) = delete;
    ~ElementStorage() { Free(); }

    T* Data() const { return m_pData; }
    std::size_t Capacity() const { return m_nCapacity; }

    /// Moves the first `liveCount` elements into room for exactly `capacity`. False, with nothing changed, when
    /// memory is exhausted.
    [[nodiscard]] bool Reallocate(std::size_t capacity, std::size_t liveCount)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (capacity > kMaxBytes / sizeof(T))
            return false;
        T* const fresh = static_cast<T*>(ElementAllocation<T>::Allocate(capacity * sizeof(T)));
        if (!fresh)
            return false;
        std::uninitialized_move_n(m_pData, liveCount, fresh);
        std::destroy_n(m_pData, liveCount);
        Free();
        m_pData = fresh;
        m_nCapacity = capacity;
        return true;
    }

    /// No element may be alive.
    void Free()
    {
        ElementAllocation<T>::Deallocate(std::exchange(m_pData, nullptr), std::exchange(m_nCapacity, 0) * sizeof(T));
    }

    void Swap(ElementStorage& other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nCapacity, other.m_nCapacity);
    }

private:
    /// The engine allocator's limit, held here too so that every build fails alike and counts always fit an int.
    static constexpr std::size_t kMaxBytes = 0x7FFFFFFF;

    T* m_pData = nullptr;
    std::size_t m_nCapacity = 0;
};
