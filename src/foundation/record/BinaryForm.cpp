/*
 * Moves one RecordValue between a file and memory, in the stored type and extent it describes.
 * Numbers are copied as a block when both types agree, and otherwise converted one by one through
 * a scratch buffer. Strings have three layouts: a 32-bit length in front, a fixed width filled
 * with zeros, or a closing zero. When a read fails, a string keeps its old value, but numbers
 * converted before the failure stay changed.
 */
#include "foundation/record/BinaryForm.h"

#include "foundation/file/VFile.h"
#include "foundation/record/ValueAccess.h"

#include <algorithm>
#include <cstring>

namespace record_detail {
namespace {

using Extent = RecordValue::Extent;

/// Holds any single value up to a 4 x 4 matrix.
using Scratch = std::array<std::byte, 64>;

/// A flag is never copied as it is, since a byte of a file may be neither 0 nor 1.
bool IsStoredAsInMemory(const RecordValue& value)
{
    return value.stored == value.memory && value.memory.kind != RecordValue::Kind::Bool;
}

bool ReadNumbers(VFile& file, const RecordValue& value)
{
    Scratch scratch;
    const std::size_t size = value.count * value.stored.size;
    if (size > 0 && IsStoredAsInMemory(value) && !value.bConstant) {
        // Beyond 64 bytes the data goes straight to its destination, so the length is checked
        // first. Smaller values pass through scratch, and a short read leaves them untouched.
        if (size > scratch.size())
            return size <= file.GetBytesLeft() && file.ReadExact(value.pData, size);
        if (!file.ReadExact(scratch.data(), size))
            return false;
        std::memcpy(value.pData, scratch.data(), size);
        return true;
    }
    // Constants come this way too, so their bytes are still consumed from the file.
    for (std::size_t i = 0; i < value.count; ++i) {
        if (!file.ReadExact(scratch.data(), value.stored.size))
            return false;
        SetNumber(value, i, LoadNumber(value.stored, scratch.data()));
    }
    return true;
}

bool WriteNumbers(VFile& file, const RecordValue& value)
{
    if (IsStoredAsInMemory(value))
        return value.count == 0 || file.Write(value.pData, value.count * value.stored.size);
    for (std::size_t i = 0; i < value.count; ++i) {
        Scratch scratch;
        StoreNumber(value.stored, scratch.data(), GetNumber(value, i));
        if (!file.Write(scratch.data(), value.stored.size))
            return false;
    }
    return true;
}

bool ReadCharacters(VFile& file, std::size_t length, std::string& text)
{
    // Checked before the resize, so a damaged length field cannot demand up to 4 GiB of memory.
    if (length > file.GetBytesLeft())
        return false;
    text.resize(length);
    return file.ReadExact(text.data(), length);
}

bool ReadText(VFile& file, const RecordValue& value, std::string& text)
{
    if (value.extent == Extent::Counted) {
        std::uint32_t length = 0;
        return file.ReadExact(&length, sizeof length) && ReadCharacters(file, length, text);
    }
    if (value.extent == Extent::Fixed) {
        const bool bRead = ReadCharacters(file, value.width, text);
        // Cuts at the first zero. A field with no zero keeps its full width, because c_str adds a
        // terminator of its own.
        text.resize(std::strlen(text.c_str()));
        return bRead;
    }
    // Running out of file before the closing zero counts as failure.
    for (char character = 0; file.ReadExact(&character, 1); text += character) {
        if (character == '\0')
            return true;
    }
    return false;
}

bool WriteText(VFile& file, const RecordValue& value)
{
    std::string_view text = GetString(value);
    std::size_t zeros = 0;
    if (value.extent == Extent::Counted) {
        // Zeros inside the text survive in this layout, since the length marks the end.
        const auto length = static_cast<std::uint32_t>(text.size());
        if (!file.Write(&length, sizeof length))
            return false;
    } else if (value.extent == Extent::Fixed) {
        // Leaves room for at least one zero: five characters in a width of 8 are followed by
        // three. The max keeps a width of 0 from wrapping around.
        text = os::Truncate(text, std::max<std::size_t>(value.width, 1) - 1);
        zeros = value.width - text.size();
    } else {
        // A reader stops at the first zero, so anything written after it would be taken for the
        // next value.
        text = text.substr(0, text.find('\0'));
        zeros = 1;
    }
    return (text.empty() || file.Write(text.data(), text.size())) && WriteZeros(file, zeros);
}

} // namespace

bool ReadBinary(VFile& file, const RecordValue& value)
{
    if (!value.IsString())
        return ReadNumbers(file, value);
    std::string text;
    if (!ReadText(file, value, text))
        return false;
    SetString(value, text);
    return true;
}

bool WriteBinary(VFile& file, const RecordValue& value)
{
    return value.IsString() ? WriteText(file, value) : WriteNumbers(file, value);
}

bool WriteZeros(VFile& file, std::size_t count)
{
    constexpr Scratch kZeros = {};
    // A count of 100 is written as 64 and then 36 bytes; 0 writes nothing and succeeds.
    for (std::size_t done = 0; done < count; done += kZeros.size()) {
        if (!file.Write(kZeros.data(), std::min(kZeros.size(), count - done)))
            return false;
    }
    return true;
}

} // namespace record_detail
