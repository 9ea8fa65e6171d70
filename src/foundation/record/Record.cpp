#include "foundation/record/Record.h"

#include "foundation/file/VFileModule.h"
#include "foundation/record/BinaryForm.h"
#include "foundation/record/TextLine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kCutShort[] = "the file is cut short";
constexpr char kWriteFailed[] = "writing failed";
constexpr char kMismatch[] = "a line does not match";

/// What a reader's buffer holds beside CR, LF and NUL.
constexpr std::size_t kMaxLineLength = VFile::kLineBufferSize - 3;

/// One line of a file, in the buffer that all text formats allow for.
class LineBuffer {
public:
    bool ReadFrom(VFile& file) { return file.ReadLine(m_aCharacters.data(), m_aCharacters.size()); }
    std::string_view Text() const { return m_aCharacters.data(); }

private:
    std::array<char, VFile::kLineBufferSize> m_aCharacters;
};

} // namespace

Record::Record(VFile& file, Direction direction, Form form, std::uint32_t version)
    : m_file(file), m_uVersion(version), m_eForm(form), m_bReading(direction == Direction::Read)
{
}

bool Record::VersionField(std::string_view key)
{
    return Check(Field(key, m_uVersion), "the version does not parse");
}

bool Record::Transfer(const Layout& layout, std::initializer_list<RecordValue> values)
{
    if (!Ok())
        return false;
    if (IsBinary()) {
        const auto transfer = IsReading() ? record_detail::ReadBinary : record_detail::WriteBinary;
        const bool bDone =
            std::ranges::all_of(values, [&](const RecordValue& value) { return transfer(m_file, value); });
        return Check(bDone, IsReading() ? kCutShort : kWriteFailed);
    }

    const std::string keyPattern = layout.pattern.empty() ? record_detail::KeyPattern(layout.key, values) : "";
    const std::string_view pattern = layout.pattern.empty() ? keyPattern : layout.pattern;
    if (IsWriting())
        return WriteTextLine(record_detail::PrintPattern(pattern, values));
    return layout.bOptional ? ReadOptionalLine(pattern, values) : ReadTextLine(pattern, values);
}

bool Record::ReadTextLine(std::string_view pattern, ValueList values)
{
    LineBuffer line;
    if (!line.ReadFrom(m_file))
        return Fail(kCutShort);
    if (record_detail::ScanPattern(line.Text(), pattern, values))
        return true;
    return m_bStrict && Fail(kMismatch);
}

bool Record::ReadOptionalLine(std::string_view pattern, ValueList values)
{
    const auto start = static_cast<std::int64_t>(m_file.GetPos());
    LineBuffer line;
    if (line.ReadFrom(m_file) && record_detail::ScanPattern(line.Text(), pattern, values))
        return true;
    Check(m_file.Seek(start, VFSeek::Start), "seeking failed");
    return false;
}

bool Record::WriteTextLine(std::string_view line)
{
    // Either would be read back as two lines, and shift every field behind it.
    if (line.size() > kMaxLineLength || line.find_first_of("\r\n") != std::string_view::npos)
        return Fail("a value does not fit on one line");
    return Check(m_file.WriteLine(line), kWriteFailed);
}

bool Record::Marker(std::string_view line)
{
    if (!Ok() || IsBinary())
        return Ok();
    if (IsWriting())
        return WriteTextLine(line);
    LineBuffer found;
    return Check(found.ReadFrom(m_file), kCutShort) && Check(found.Text() == line, kMismatch);
}

bool Record::Signature(std::string_view bytes)
{
    std::string found(bytes);
    return Bytes(found.data(), found.size()) && Check(found == bytes, "wrong signature");
}

bool Record::Bytes(void* pData, std::size_t size)
{
    if (!Ok() || size == 0)
        return Ok();
    if (IsWriting())
        return Check(m_file.Write(pData, size), kWriteFailed);
    return Check(size <= BytesLeft() && m_file.ReadExact(pData, size), kCutShort);
}

bool Record::Skip(std::size_t size)
{
    if (!Ok())
        return false;
    if (IsWriting())
        return Check(record_detail::WriteZeros(m_file, size), kWriteFailed);
    return Check(size <= BytesLeft() && m_file.Seek(static_cast<std::int64_t>(size), VFSeek::Current), kCutShort);
}

std::size_t Record::Count(std::string_view key, std::size_t count, std::size_t itemBytes)
{
    const std::int32_t found = TransferCount(key, count);
    return CheckCount(found, itemBytes) ? static_cast<std::size_t>(found) : 0;
}

std::size_t Record::CountOrNone(std::string_view key, std::size_t count, std::size_t itemBytes)
{
    const std::int32_t found = std::max(TransferCount(key, count), 0);
    return CheckCount(found, itemBytes) ? static_cast<std::size_t>(found) : 0;
}

std::int32_t Record::TransferCount(std::string_view key, std::size_t count)
{
    if (IsReading())
        count = 0;
    Check(count <= std::numeric_limits<std::int32_t>::max(), "too many items");
    auto stored = static_cast<std::int32_t>(count);
    Field(key, stored);
    return stored;
}

bool Record::CheckCount(std::int64_t count, std::size_t itemBytes)
{
    if (!Check(count >= 0, "a count is negative") || IsWriting())
        return Ok();
    const std::size_t leastBytes = IsBinary() ? std::max<std::size_t>(itemBytes, 1) : 1;
    return Check(static_cast<std::size_t>(count) <= BytesLeft() / leastBytes, "a count exceeds the file");
}

bool Record::Fail(const char* szReason)
{
    if (Ok()) {
        m_szError = szReason;
        VFLog("Record, Failed to %s [%s] at byte %zu: %s", IsReading() ? "read" : "write", m_file.GetFullName().c_str(),
              m_file.GetPos(), szReason);
    }
    return false;
}
