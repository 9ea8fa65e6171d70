#pragma once

#include "foundation/containers/vector.h"

#include <concepts>
#include <cstdint>
#include <iterator>
#include <string_view>

/// The first of the table's bucket counts (53, 97, 193, ...) above n; all 32 bits set when there is none.
std::uint32_t hashtab_next_prime(std::size_t n);

/// Integers and enumerators are their own hash, taken as 32 unsigned bits; a pointer, `const char*` too, is its
/// address.
template <class Key>
struct hashtab_hash {
    using argument_type = Key;

    std::size_t operator()(Key key) const
    {
        if constexpr (std::is_pointer_v<Key>)
            return reinterpret_cast<std::uintptr_t>(key);
        else
            return static_cast<std::uint32_t>(key);
    }
};

/// Strings hash by their bytes, and are looked up by view, so that a search allocates nothing.
template <class Key>
requires std::is_class_v<Key> && std::convertible_to<const Key&, std::string_view>
struct hashtab_hash<Key> {
    using argument_type = std::string_view;

    constexpr std::uint32_t operator()(std::string_view text) const
    {
        constexpr std::uint32_t kMultiplier = 31;
        std::uint32_t hash = 0;
        for (const char byte : text)
            hash = hash * kMultiplier + static_cast<unsigned char>(byte);
        return hash;
    }
};

/// A chained hash table; note that the value's type comes first: `hashtab<V3DTexture*, VString>`.
/// Its order is the same on every machine, and callers rely on it: buckets upward, each chain from its head, where
/// insertions go. Entries never move in memory. An insertion may rehash, which spoils iterators.
template <class Value, class Key, class Hash = hashtab_hash<Key>>
class hashtab {
public:
    /// What iteration yields: `for (auto& [key, value] : table)`.
    struct entry {
        const Key key;
        Value value;
    };

private:
    using key_argument = typename Hash::argument_type;

    struct node {
        std::unique_ptr<node> next;
        entry contents;
    };
    using link = std::unique_ptr<node>;

    template <class Entry>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        basic_iterator() = default;

        Entry& operator*() const { return _node->contents; }
        Entry* operator->() const { return &_node->contents; }
        const Key& key() const { return _node->contents.key; }

        /// Null at the end.
        auto* value() const { return _node ? &(**this).value : nullptr; }

        basic_iterator& operator++()
        {
            return *this =
                       _node->next ? basic_iterator(_tab, _bucket, _node->next.get()) : first_from(_tab, _bucket + 1);
        }

        basic_iterator operator++(int)
        {
            const basic_iterator former = *this;
            ++*this;
            return former;
        }

        bool operator==(const basic_iterator& rhs) const
        {
            if (_tab && rhs._tab)
                V_ASSERT(_tab == rhs._tab);
            return _node == rhs._node;
        }

    private:
        friend hashtab;

        basic_iterator(const hashtab* table, std::size_t bucket, node* at) : _tab(table), _bucket(bucket), _node(at) {}

        static basic_iterator first_from(const hashtab* table, std::size_t bucket)
        {
            for (; bucket < table->bucket_count(); ++bucket) {
                if (const link& head = table->_buckets[bucket])
                    return {table, bucket, head.get()};
            }
            return {table, 0, nullptr};
        }

        const hashtab* _tab = nullptr;
        std::size_t _bucket = 0;
        node* _node = nullptr;
    };

public:
    using iterator = basic_iterator<entry>;
    using const_iterator = basic_iterator<const entry>;

    hashtab() : hashtab(0) {}

    /// Starts with the first prime bucket count above `expected`.
    explicit hashtab(std::size_t expected) : _buckets(empty_buckets(hashtab_next_prime(expected))) {}

    /// Leaves `other` empty and usable.
    hashtab(hashtab&& other) : hashtab() { swap(other); }

    hashtab& operator=(hashtab&& other)
    {
        hashtab(std::move(other)).swap(*this);
        return *this;
    }

    ~hashtab() { clear(); }

    static constexpr std::uint32_t HashString(std::string_view text) { return hashtab_hash<std::string_view>()(text); }

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    std::size_t bucket_count() const { return _buckets.size(); }
    std::size_t bucket_of(key_argument key) const { return GetBucketIndex(Hash()(key)); }
    std::size_t GetBucketIndex(std::size_t hash) const { return hash % bucket_count(); }

    iterator begin() { return iterator::first_from(this, 0); }
    iterator end() { return {this, 0, nullptr}; }
    const_iterator begin() const { return const_iterator::first_from(this, 0); }
    const_iterator end() const { return {this, 0, nullptr}; }

    iterator find(key_argument key) { return locate<iterator>(key); }
    const_iterator find(key_argument key) const { return locate<const_iterator>(key); }
    bool contains(key_argument key) const { return get(key) != nullptr; }

    /// The key's value, or null.
    Value* get(key_argument key) { return find(key).value(); }
    const Value* get(key_argument key) const { return find(key).value(); }

    /// False, with the table unchanged, when the key is present.
    bool put(Key key, Value value)
    {
        if (contains(key))
            return false;
        insert(std::move(key), std::move(value));
        return true;
    }

    /// Inserts a default value for an absent key.
    Value& operator[](key_argument key)
    {
        Value* const present = get(key);
        return present ? *present : insert(Key(key), Value());
    }

    /// Returns the entry that follows. The value is destroyed after it has left the table.
    iterator erase(iterator position)
    {
        link* owner = &_buckets[position._bucket];
        while (owner->get() != position._node)
            owner = &(*owner)->next;
        ++position;
        --_count;
        unlink(*owner);
        return position;
    }

    /// False when the key is absent.
    bool erase(key_argument key)
    {
        link* owner = &_buckets[bucket_of(key)];
        while (*owner && !((*owner)->contents.key == key))
            owner = &(*owner)->next;
        if (!*owner)
            return false;
        --_count;
        unlink(*owner);
        return true;
    }

    /// The buckets stay.
    void clear()
    {
        for (link& head : _buckets) {
            while (head) {
                --_count;
                unlink(head);
            }
        }
    }

    /// Rehashes into the first prime bucket count above n, unless there are n buckets already.
    void resize(std::size_t n)
    {
        if (n <= bucket_count())
            return;
        vector<link> former = std::exchange(_buckets, empty_buckets(hashtab_next_prime(n)));
        for (link& head : former) {
            while (head)
                push_front(unlink(head));
        }
    }

    void swap(hashtab& other) noexcept
    {
        _buckets.swap(other._buckets);
        std::swap(_count, other._count);
    }

private:
    static vector<link> empty_buckets(std::size_t count)
    {
        vector<link> buckets;
        buckets.reserve(count);
        while (buckets.size() < count)
            buckets.push_back(nullptr);
        return buckets;
    }

    static link unlink(link& owner)
    {
        link taken = std::move(owner);
        owner = std::move(taken->next);
        return taken;
    }

    template <class Iterator>
    Iterator locate(key_argument key) const
    {
        const std::size_t bucket = bucket_of(key);
        node* at = _buckets[bucket].get();
        while (at && !(at->contents.key == key))
            at = at->next.get();
        return {this, bucket, at};
    }

    Value& push_front(link added)
    {
        link& head = _buckets[bucket_of(added->contents.key)];
        added->next = std::move(head);
        head = std::move(added);
        return head->contents.value;
    }

    Value& insert(Key&& key, Value&& value)
    {
        resize(_count + 1);
        link added = std::make_unique<node>(nullptr, entry{std::move(key), std::move(value)});
        ++_count;
        return push_front(std::move(added));
    }

    vector<link> _buckets;
    std::size_t _count = 0;
};
