#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

/// Lies directly in front of a string's characters.
struct VStringHeader {
    std::int32_t references; ///< 0 marks the shared empty string, which is never written or freed
    std::int32_t length;
    std::int32_t capacity; ///< without the terminating NUL
};

/// A C string, a standard string or view, or one of our strings.
template <class Text, class Char>
concept VTextOf = std::convertible_to<const Text&, std::basic_string_view<Char>>;

/// What VString and VWString have in common: one pointer to NUL-terminated characters, which copies share until one
/// of them writes. Copies may live on different threads. Wherever a C string is taken, null counts as empty.
template <class String, class Char>
class VStringBase {
public:
    using StringView = std::basic_string_view<Char>;

    constexpr VStringBase() = default;
    VStringBase(const Char* text) : VStringBase(ViewOf(text)) {}
    VStringBase(const Char* text, int length);
    VStringBase(StringView text) : VStringBase(text, StringView()) {}
    VStringBase(const std::basic_string<Char>& text) : VStringBase(StringView(text)) {}
    VStringBase(const VStringBase& other) noexcept;
    VStringBase(VStringBase&& other) noexcept { std::swap(m_pStr, other.m_pStr); }

    /// The first text followed by the second.
    template <VTextOf<Char> First, VTextOf<Char> Second>
    VStringBase(const First& first, const Second& second)
    {
        if constexpr (std::same_as<First, String>) {
            if (ViewOf(second).empty()) {
                *this = static_cast<const VStringBase&>(first);
                return;
            }
        }
        Rebuild(ViewOf(first), ViewOf(second));
    }

    ~VStringBase() { Empty(); }

    VStringBase& operator=(const VStringBase& other) noexcept;
    VStringBase& operator=(VStringBase&& other) noexcept;

    template <VTextOf<Char> Text>
    String& operator+=(const Text& text)
    {
        Append(ViewOf(text));
        return Self();
    }

    /// A NUL is ignored.
    String& operator+=(Char character) { return *this += StringView(&character, character != 0 ? 1 : 0); }

    int GetLength() const { return Header()->length; }
    int GetCapacity() const { return Header()->capacity; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty() noexcept;

    /// For "%s" and other places where no conversion happens by itself.
    const Char* c_str() const { return m_pStr; }
    StringView View() const { return {m_pStr, static_cast<std::size_t>(GetLength())}; }
    operator const Char*() const { return m_pStr; }
    operator StringView() const { return View(); }

    /// The terminating NUL may be read too.
    Char operator[](std::integral auto index) const { return At(static_cast<int>(index)); }

    /// Stops sharing the characters first.
    Char& operator[](std::integral auto index) { return WritableAt(static_cast<int>(index)); }

    // Counts and positions are in bytes for VString and in 16-bit units for VWString.
    String Left(int count) const;
    String Right(int count) const;

    /// A count of 0 or less takes the rest.
    String Mid(int start, int count = 0) const;

    void CutLeft(int count);
    void CutRight(int count);

    // Blanks and control characters go.
    void TrimLeft();
    void TrimRight();

    /// Room for at least so many characters and a NUL, holding the present text; null for a negative count.
    Char* GetBuffer(int count);

    /// Ends the writing that GetBuffer began. With -1 the text ends at its NUL. Null, with nothing changed, when the
    /// buffer is shared or smaller than the length.
    Char* ReleaseBuffer(int length = -1);

    /// Drops one reference to a buffer.
    static void FreeBuffer(VStringHeader* header) noexcept;

    template <VTextOf<Char> Text>
    friend bool operator==(const String& left, const Text& right)
    {
        return left.View() == ViewOf(right);
    }

    template <VTextOf<Char> Text>
    friend std::strong_ordering operator<=>(const String& left, const Text& right)
    {
        return left.View() <=> ViewOf(right);
    }

    template <VTextOf<Char> First, VTextOf<Char> Second>
    requires std::same_as<First, String> || std::same_as<Second, String>
    friend String operator+(const First& first, const Second& second) { return String(first, second); }

protected:
    template <class Text>
    static StringView ViewOf(const Text& text)
    {
        if constexpr (std::is_pointer_v<Text> || std::is_null_pointer_v<Text>) {
            const Char* characters = text;
            return characters ? StringView(characters) : StringView();
        } else {
            return text;
        }
    }

    String& Assign(StringView text);

private:
    struct EmptyBuffer {
        VStringHeader header;
        Char terminator;
    };

    static constexpr EmptyBuffer kEmpty{};
    static constexpr Char* EmptyText() { return const_cast<Char*>(&kEmpty.terminator); }

    String& Self() { return static_cast<String&>(*this); }
    VStringHeader* Header() const { return reinterpret_cast<VStringHeader*>(m_pStr) - 1; }

    Char At(int n) const;
    Char& WritableAt(int n);
    bool OwnsRoomFor(std::size_t length) const;
    void SetLength(std::size_t length);
    void Append(StringView text);
    void Rebuild(StringView first, StringView second, std::size_t minimumCapacity = 0);

    Char* m_pStr = EmptyText();
};
