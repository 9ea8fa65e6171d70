/*
 * Storage holds raw room for `capacity()` elements, of which only the first `_cur_size` are
 * constructed. Growth goes through `reserve`; `erase` and `clear` shrink through `truncate`, which
 * keeps the count and the constructed range in step. Moves and assignment are built on `swap`.
 */
#pragma once

#include "foundation/containers/ElementStorage.h"
#include "foundation/log/VAssert.h"

#include <algorithm>

/// A sequence with checked indices that grows by half its size. Exhausted memory throws `std::bad_alloc`.
template <class T>
class vector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    vector() = default;

    vector(std::size_t count, const T& value)
    {
        reserve(count);
        std::uninitialized_fill_n(begin(), count, value);
        // Set only after the fill: if a copy throws, `uninitialized_fill_n` destroys what it built
        // and the count is still 0.
        _cur_size = static_cast<std::ptrdiff_t>(count);
    }

    vector(const vector& other)
    {
        reserve(other.size());
        std::uninitialized_copy(other.begin(), other.end(), begin());
        _cur_size = other._cur_size;
    }

    vector(vector&& other) noexcept { swap(other); }
    ~vector() { clear(); }

    // The parameter is already a copy or a moved-from source, so self-assignment works and the old
    // elements die with it.
    vector& operator=(vector other) noexcept
    {
        swap(other);
        return *this;
    }

    std::size_t size() const { return static_cast<std::size_t>(_cur_size); }
    std::size_t capacity() const { return _storage.Capacity(); }
    bool empty() const { return _cur_size == 0; }

    T& operator[](std::ptrdiff_t pos) { return *slot(pos); }
    const T& operator[](std::ptrdiff_t pos) const { return *slot(pos); }

    T* begin() { return _storage.Data(); }
    T* end() { return begin() + _cur_size; }
    const T* begin() const { return _storage.Data(); }
    const T* end() const { return begin() + _cur_size; }

    void reserve(std::size_t count)
    {
        if (count > capacity() && !_storage.Reallocate(count, size()))
            throw std::bad_alloc();
    }

    void push_back(T value)
    {
        // From empty, the capacity goes 5, 10, 18: 5 + 5 / 2 + 3 is 10. The value is a parameter
        // of its own, so an element of this vector may be passed although `reserve` moves the
        // storage.
        if (size() == capacity())
            reserve(size() < kFirstCapacity - 1 ? kFirstCapacity : size() + size() / 2 + kExtraGrowth);
        std::construct_at(end(), std::move(value));
        ++_cur_size;
    }

    /// Returns where the element that followed the range now is.
    T* erase(T* first, T* last)
    {
        // An empty range would move each later element onto itself. Erasing indices 1 and 2 of 6
        // moves 3 to 5 down and destroys slots 4 and 5.
        if (first != last)
            truncate(std::move(last, end(), first));
        return first;
    }

    T* erase(T* position) { return erase(position, position + 1); }

    /// The capacity stays.
    void clear() { truncate(begin()); }

    void swap(vector& other) noexcept
    {
        _storage.Swap(other._storage);
        std::swap(_cur_size, other._cur_size);
    }

private:
    static constexpr std::size_t kFirstCapacity = 5;
    static constexpr std::size_t kExtraGrowth = 3;

    T* slot(std::ptrdiff_t pos) const
    {
        // clang-format off
        V_ASSERT(pos >=0 && pos < _cur_size);
        // clang-format on
        return _storage.Data() + pos;
    }

    void truncate(T* newEnd)
    {
        T* const formerEnd = end();
        _cur_size = newEnd - begin();
        std::destroy(newEnd, formerEnd);
    }

    ElementStorage<T> _storage;
    std::ptrdiff_t _cur_size = 0;
};
