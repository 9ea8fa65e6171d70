/*
 * Implements copy-on-write strings for both character widths. m_pStr points at the characters,
 * with their VStringHeader just in front in the same allocation, and copies share that buffer
 * through an atomic count. Code that writes asks OwnsRoomFor whether it may do so in place; if
 * not, Rebuild makes a fresh buffer and drops the reference to the old one. Default and emptied
 * strings point at a static buffer whose count and capacity are 0, so they allocate nothing.
 */
#include "foundation/text/VStringBase.h"

#include "foundation/log/VAssert.h"
#include "foundation/memory/VMemory.h"
#include "foundation/text/VString.h"
#include "foundation/text/VWString.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace {

constexpr std::size_t kSmallestCapacity = 63;
constexpr std::size_t kLargestSteppedCapacity = 511;

/// Short strings get 63, 127, 255 or 511 characters, so that they can grow in place.
std::size_t CapacityFor(std::size_t length)
{
    // One less than a power of two leaves a place for the NUL. Length 10 gives max(63, 15) = 63,
    // 64 gives 128 - 1 = 127, and 512 gets exactly 512.
    return length > kLargestSteppedCapacity ? length : std::max(kSmallestCapacity, std::bit_ceil(length + 1) - 1);
}

std::atomic_ref<std::int32_t> References(VStringHeader* header)
{
    return std::atomic_ref(header->references);
}

template <class Char>
Char* AllocateBuffer(std::size_t capacity)
{
    void* memory = VMemAlloc(sizeof(VStringHeader) + (capacity + 1) * sizeof(Char));
    if (!memory)
        throw std::bad_alloc();
    // The count starts at 1 for the caller, and the + 1 steps over the header to the characters.
    return reinterpret_cast<Char*>(new (memory) VStringHeader{1, 0, static_cast<std::int32_t>(capacity)} + 1);
}

template <class Char>
bool IsBlank(Char character)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass for blanks without the
    // unsigned cast, so trimming would eat Chinese text.
    return static_cast<std::make_unsigned_t<Char>>(character) <= ' ';
}

std::size_t NotNegative(int count)
{
    return static_cast<std::size_t>(std::max(count, 0));
}

} // namespace

template <class String, class Char>
VStringBase<String, Char>::VStringBase(const Char* text, int length)
    : VStringBase(StringView(text, text ? NotNegative(length) : 0))
{
}

template <class String, class Char>
VStringBase<String, Char>::VStringBase(const VStringBase& other) noexcept : m_pStr(other.m_pStr)
{
    // The static empty buffer is constant, so its count must not be touched. Relaxed order is
    // enough because the other string's reference keeps the buffer alive meanwhile.
    if (m_pStr != EmptyText())
        References(Header()).fetch_add(1, std::memory_order_relaxed);
}

template <class String, class Char>
VStringBase<String, Char>& VStringBase<String, Char>::operator=(const VStringBase& other) noexcept
{
    return *this = other.IsEmpty() ? VStringBase() : VStringBase(other);
}

template <class String, class Char>
VStringBase<String, Char>& VStringBase<String, Char>::operator=(VStringBase&& other) noexcept
{
    // The old buffer leaves with the temporary, whose destructor drops it. Moving a string onto
    // itself gives the text back.
    VStringBase taken(std::move(other));
    std::swap(m_pStr, taken.m_pStr);
    return *this;
}

template <class String, class Char>
void VStringBase<String, Char>::Empty() noexcept
{
    FreeBuffer(Header());
    // The destructor calls this too, so a pointer left in place would have its reference dropped
    // twice.
    m_pStr = EmptyText();
}

template <class String, class Char>
String VStringBase<String, Char>::Left(int count) const
{
    return View().substr(0, NotNegative(count));
}

template <class String, class Char>
String VStringBase<String, Char>::Right(int count) const
{
    // Right(2) of five characters is Mid(3). A count beyond the length makes the start negative,
    // which Mid takes as 0; a count of 0 starts at the end and gives an empty string.
    return Mid(GetLength() - std::max(count, 0));
}

template <class String, class Char>
String VStringBase<String, Char>::Mid(int start, int count) const
{
    // substr throws for a start beyond the end, so that case leaves here.
    if (start >= GetLength())
        return {};
    return View().substr(NotNegative(start), count > 0 ? NotNegative(count) : StringView::npos);
}

template <class String, class Char>
void VStringBase<String, Char>::CutLeft(int count)
{
    if (count > 0)
        Assign(View().substr(NotNegative(std::min(count, GetLength()))));
}

template <class String, class Char>
void VStringBase<String, Char>::CutRight(int count)
{
    if (count > 0)
        Assign(View().substr(0, NotNegative(GetLength() - count)));
}

template <class String, class Char>
void VStringBase<String, Char>::TrimLeft()
{
    const StringView text = View();
    // A NUL stops the cut on this side although IsBlank accepts it; TrimRight does remove NULs at
    // the end.
    const auto firstKept =
        std::ranges::find_if(text, [](Char character) { return character == 0 || !IsBlank(character); });
    CutLeft(static_cast<int>(firstKept - text.begin()));
}

template <class String, class Char>
void VStringBase<String, Char>::TrimRight()
{
    const StringView text = View();
    CutRight(static_cast<int>(std::find_if_not(text.rbegin(), text.rend(), IsBlank<Char>) - text.rbegin()));
}

template <class String, class Char>
Char* VStringBase<String, Char>::GetBuffer(int count)
{
    if (count < 0)
        return nullptr;
    const std::size_t room = NotNegative(std::max(count, 1));
    // There is no text to keep here, so the whole room is zeroed and counted as length: after
    // GetBuffer(10), GetLength gives 10 until ReleaseBuffer sets the real one.
    if (m_pStr == EmptyText()) {
        Rebuild({}, {}, room);
        std::fill_n(m_pStr, room, Char());
        SetLength(room);
    } else if (!OwnsRoomFor(room)) {
        Rebuild(View(), {}, room);
    }
    return m_pStr;
}

template <class String, class Char>
Char* VStringBase<String, Char>::ReleaseBuffer(int length)
{
    // For -1 NotNegative gives 0, so only ownership is tested.
    if (length < -1 || !OwnsRoomFor(NotNegative(length)))
        return nullptr;
    if (length == -1)
        length = static_cast<int>(std::find(m_pStr, m_pStr + GetCapacity(), Char()) - m_pStr);
    SetLength(NotNegative(length));
    return m_pStr;
}

template <class String, class Char>
void VStringBase<String, Char>::FreeBuffer(VStringHeader* header) noexcept
{
    // Capacity 0 marks the static buffer, as allocated ones hold at least 63. The acquire-release
    // order lets the last owner free the memory only after the other threads' use of it.
    if (header->capacity != 0 && References(header).fetch_sub(1, std::memory_order_acq_rel) == 1)
        VMemFree(header);
}

template <class String, class Char>
Char VStringBase<String, Char>::At(int n) const
{
    V_ASSERT(n >= 0 && n <= GetLength());
    return m_pStr[n];
}

template <class String, class Char>
Char& VStringBase<String, Char>::WritableAt(int n)
{
    V_ASSERT(n >= 0 && n <= GetLength());
    // Room for 0 asks only whether the buffer is unshared. The minimum of 1 makes Rebuild allocate
    // even for an empty text, which would otherwise get the static buffer again.
    if (!OwnsRoomFor(0))
        Rebuild(View(), {}, 1);
    return m_pStr[n];
}

template <class String, class Char>
bool VStringBase<String, Char>::OwnsRoomFor(std::size_t length) const
{
    // The static buffer's count of 0 fails this test as sharing does, so it is not written.
    return References(Header()).load(std::memory_order_acquire) == 1 && length <= NotNegative(GetCapacity());
}

template <class String, class Char>
void VStringBase<String, Char>::SetLength(std::size_t length)
{
    Header()->length = static_cast<std::int32_t>(length);
    m_pStr[length] = 0;
}

template <class String, class Char>
String& VStringBase<String, Char>::Assign(StringView text)
{
    // The text may be part of this string, as in CutLeft, so the characters are moved, which
    // allows overlap. An empty text goes to Rebuild, which lets the buffer go.
    if (!text.empty() && OwnsRoomFor(text.size())) {
        std::char_traits<Char>::move(m_pStr, text.data(), text.size());
        SetLength(text.size());
    } else {
        Rebuild(text, {});
    }
    return Self();
}

template <class String, class Char>
void VStringBase<String, Char>::Append(StringView text)
{
    if (text.empty())
        return;
    const std::size_t oldLength = View().size();
    if (OwnsRoomFor(oldLength + text.size())) {
        text.copy(m_pStr + oldLength, text.size());
        SetLength(oldLength + text.size());
    } else {
        Rebuild(View(), text);
    }
}

/// Moves to a new buffer that holds both texts. They may lie in the old one, which is let go last.
template <class String, class Char>
void VStringBase<String, Char>::Rebuild(StringView first, StringView second, std::size_t minimumCapacity)
{
    const std::size_t length = first.size() + second.size();
    const std::size_t room = std::max(length, minimumCapacity);
    if (room == 0)
        return Empty();

    Char* characters = AllocateBuffer<Char>(CapacityFor(room));
    first.copy(characters, first.size());
    second.copy(characters + first.size(), second.size());
    FreeBuffer(Header());
    m_pStr = characters;
    SetLength(length);
}

template class VStringBase<VString, char>;
template class VStringBase<VWString, char16_t>;
