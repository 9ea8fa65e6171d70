#pragma once

#include "foundation/file/VFile.h"
#include "foundation/record/RecordValue.h"

#include <initializer_list>
#include <vector>

/// Reads or writes the fields of a record, in binary or as lines of text. One list of fields serves all four ways:
///
///     void Lamp::Fields(Record& record)
///     {
///         record.Field("Reach", m_fReach);                    // "Reach: 2.500000", or a float
///         record.Line("Tint: (%x)", m_clTint);                // any other layout of the line
///         if (record.TextSince(kFirstVersionWithFlicker))
///             record.Field("Flicker", m_bFlicker);            // "Flicker: 1"; binary files lack it
///         record.List("BulbNum", m_aBulbs);                   // a count, then each `Bulb::Fields`
///     }
///
///     bool Lamp::Load(VFile& file, std::uint32_t version) { return RecordReader(file, version).Read(*this); }
///
/// **Values** are numbers, enums, `bool` (one byte), the vector, quaternion, colour and matrix types, fixed arrays
/// and spans of those, `VString` and `std::string` (a 32-bit length in front) and `char[N]` (N bytes). `As`,
/// `FixedString` and `TerminatedString` choose another binary layout. A constant, a temporary or a
/// `std::string_view` is written as it is and passed over when read.
///
/// **The error is sticky.** The first failure is logged; from then on nothing is transferred, values keep what
/// they hold and counts are 0. So a loader asks `Ok` once, at its end, and before it acts on what it has read.
///
/// **Text is read by position.** A missing line is a failure. A line that is there but does not match is used up
/// and leaves its values as they were; the call gives false, but the record goes on unless it is strict.
///
/// A record buffers nothing, so several records and direct calls may take turns on one file.
class Record {
public:
    enum class Form { Binary, Text };

    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    bool IsReading() const { return m_bReading; }
    bool IsWriting() const { return !m_bReading; }
    bool IsText() const { return m_eForm == Form::Text; }
    bool IsBinary() const { return m_eForm == Form::Binary; }
    VFile& File() const { return m_file; }

    std::uint32_t Version() const { return m_uVersion; }
    void SetVersion(std::uint32_t version) { m_uVersion = version; }
    /// Transfers the version, which later gates then see. A line that does not match is a failure.
    bool VersionField(std::string_view key = "Version");
    bool Since(std::uint32_t version) const { return m_uVersion >= version; }
    /// The gate of a field that only text files have, from a version on.
    bool TextSince(std::uint32_t version) const { return IsText() && Since(version); }
    /// The gate of a field that binary files always have, and text files from a version on.
    bool BinaryOrSince(std::uint32_t version) const { return IsBinary() || Since(version); }

    // Fields

    /// The line "key: a, b, c", or the bare values in binary. Strings end at the first blank of the line.
    template <class... Values>
    bool Field(std::string_view key, Values&&... values)
    {
        return Transfer({.key = key}, {record_detail::Describe(static_cast<Values&&>(values))...});
    }

    /// A line of any layout (see `TextLine.h`), or the bare values in binary.
    template <class... Values>
    bool Line(std::string_view pattern, Values&&... values)
    {
        return Transfer({.pattern = pattern}, {record_detail::Describe(static_cast<Values&&>(values))...});
    }

    /// Like `Line`, but a reader of text leaves a line that does not match, or the end of the file, for the next call.
    template <class... Values>
    bool OptionalLine(std::string_view pattern, Values&&... values)
    {
        return Transfer({.pattern = pattern, .bOptional = true},
                        {record_detail::Describe(static_cast<Values&&>(values))...});
    }

    /// Values without a key, which is all that a binary-only format needs. In text, the line "a, b, c".
    template <class... Values>
    bool Value(Values&&... values)
    {
        return Transfer({}, {record_detail::Describe(static_cast<Values&&>(values))...});
    }

    /// A line that is one string, blanks and all; in binary, the string.
    template <class String>
    bool WholeLine(String&& text)
    {
        return Line("%r", static_cast<String&&>(text));
    }

    /// A line that must be exactly this, such as a brace. The binary form has nothing in its place.
    bool Marker(std::string_view line);
    /// Bytes that must be exactly these, such as a file's identity.
    bool Signature(std::string_view bytes);
    /// Raw bytes, in either form.
    bool Bytes(void* pData, std::size_t size);
    /// Reserved bytes: written as zeros, passed over when read.
    bool Skip(std::size_t size);

    /// Runs `fields()` in the text form, for lines that lie within a binary record.
    template <class Function>
    bool InText(Function&& fields)
    {
        const Form form = m_eForm;
        m_eForm = Form::Text;
        fields();
        m_eForm = form;
        return Ok();
    }

    // Counts and sequences

    /// Writes `count`, or reads a 32-bit count, and gives it back. It is 0 after a failure and for a line that does
    /// not match. Reading fails when it is negative or when the rest of the file cannot hold that many items, each of
    /// `itemBytes` at least in binary.
    std::size_t Count(std::string_view key, std::size_t count = 0, std::size_t itemBytes = 1);
    /// The same for formats in which a negative count means none.
    std::size_t CountOrNone(std::string_view key, std::size_t count = 0, std::size_t itemBytes = 1);
    /// The test of `Count`, for a count that was read some other way.
    bool CheckCount(std::int64_t count, std::size_t itemBytes = 1);

    /// `count` items, each through `fields(item)`. A reader replaces the vector's content, and empties it on failure.
    template <class T, class Function>
    bool Items(std::vector<T>& items, std::int64_t count, Function&& fields)
    {
        if (!BeginItems(items, count, 1))
            return false;
        // The vector grows with what has really been read, whatever the count claims.
        for (std::size_t i = 0; i < static_cast<std::size_t>(count) && Ok(); ++i)
            fields(IsReading() ? items.emplace_back() : items[i]);
        if (IsReading() && !Ok())
            items.clear();
        return Ok();
    }

    /// `count` values, or objects with a `Fields` of their own. Plain binary values move in one block.
    template <class T>
    bool Items(std::vector<T>& items, std::int64_t count)
    {
        if constexpr (record_detail::Plain<T>) {
            if (IsBinary())
                return Packed<sizeof(T)>(items, count);
        }
        return Items(items, count, [this](T& item) { Item(item); });
    }

    /// A count and then the items: `List("Num", items)` or `List("Num", items, fields)`. Binary needs no key.
    template <class T, class... Function>
    bool List(std::string_view countKey, std::vector<T>& items, Function&&... fields)
    {
        return Items(items, static_cast<std::int64_t>(Count(countKey, items.size())), fields...);
    }

    /// `count` structures, such as vertices, that lie in the file as they do in memory, in one block. They hold
    /// numbers only: no `bool`, pointer or padding.
    template <std::size_t kItemBytes, class T>
    bool Packed(std::vector<T>& items, std::int64_t count)
    {
        static_assert(sizeof(T) == kItemBytes && std::is_trivially_copyable_v<T>);
        if (!BeginItems(items, count, kItemBytes))
            return false;
        items.resize(static_cast<std::size_t>(count));
        if (!Bytes(items.data(), items.size() * kItemBytes) && IsReading())
            items.clear();
        return Ok();
    }

    // The error

    bool Ok() const { return m_szError == nullptr; }
    explicit operator bool() const { return Ok(); }
    /// Why the record failed first; null while it has not.
    const char* Error() const { return m_szError; }
    /// Always false. `szReason` is a literal.
    bool Fail(const char* szReason);
    /// Fails unless the condition holds, and gives `Ok()`: `record.Check(record.Field("Id", id))` needs the line
    /// to match, `record.Check(child.Load(record.File()))` takes in another loader's result.
    bool Check(bool condition, const char* szReason = "invalid content") { return condition ? Ok() : Fail(szReason); }
    /// Fails unless `0 <= index < count`. An enum is checked against the number of its values.
    template <record_detail::Number Index>
    bool CheckIndex(Index index, std::size_t count)
    {
        return Check(static_cast<std::uint64_t>(index) < count, "index out of range");
    }
    /// From now on, a line that does not match is a failure.
    void SetStrict(bool bStrict = true) { m_bStrict = bStrict; }

    std::size_t BytesLeft() const { return m_file.GetBytesLeft(); }
    bool AtEnd() const { return BytesLeft() == 0; }

protected:
    enum class Direction { Read, Write };

    Record(VFile& file, Direction direction, Form form, std::uint32_t version);
    ~Record() = default;

    static Form FormOf(const VFile& file) { return file.IsText() ? Form::Text : Form::Binary; }

    template <class T>
    void Item(T& item)
    {
        if constexpr (requires { item.Fields(*this); })
            item.Fields(*this);
        else
            Value(item);
    }

private:
    /// The text form of one call: a pattern, or else the values behind a key (which may be empty).
    struct Layout {
        std::string_view key = {};
        std::string_view pattern = {};
        bool bOptional = false;
    };
    using ValueList = std::span<const RecordValue>;

    bool Transfer(const Layout& layout, std::initializer_list<RecordValue> values);
    bool ReadTextLine(std::string_view pattern, ValueList values);
    bool ReadOptionalLine(std::string_view pattern, ValueList values);
    bool WriteTextLine(std::string_view line);
    std::int32_t TransferCount(std::string_view key, std::size_t count);

    template <class T>
    bool BeginItems(std::vector<T>& items, std::int64_t count, std::size_t itemBytes)
    {
        if (IsWriting())
            return Check(static_cast<std::size_t>(count) == items.size(), "count differs from the items");
        items.clear();
        return CheckCount(count, itemBytes);
    }

    VFile& m_file;
    const char* m_szError = nullptr;
    std::uint32_t m_uVersion;
    Form m_eForm;
    bool m_bReading;
    bool m_bStrict = false;
};

/// Reads in the form that the file's tag gives. A file without a tag counts as text.
class RecordReader : public Record {
public:
    explicit RecordReader(VFile& file, std::uint32_t version = 0) : RecordReader(file, FormOf(file), version) {}
    RecordReader(VFile& file, Form form, std::uint32_t version = 0) : Record(file, Direction::Read, form, version) {}

    /// Reads values, or objects with a `Fields`, and gives `Ok()`.
    template <class... Objects>
    bool Read(Objects&&... objects)
    {
        (Item(objects), ...);
        return Ok();
    }

    /// Reads one value; zero or empty on failure.
    template <class T>
    T Get()
    {
        T value{};
        return Read(value) ? value : T{};
    }
};

/// Writes in the form in which the file was created.
class RecordWriter : public Record {
public:
    explicit RecordWriter(VFile& file, std::uint32_t version = 0) : RecordWriter(file, FormOf(file), version) {}
    RecordWriter(VFile& file, Form form, std::uint32_t version = 0) : Record(file, Direction::Write, form, version) {}

    /// Writes values, or objects with a `Fields`, and gives `Ok()`. `Fields` changes nothing while writing, so
    /// this is the way from a const `Save` to it.
    template <class... Objects>
    bool Write(const Objects&... objects)
    {
        (Item(const_cast<Objects&>(objects)), ...);
        return Ok();
    }
};

/// Reads a format that is always binary, with or without a tag.
class BinaryReader : public RecordReader {
public:
    explicit BinaryReader(VFile& file, std::uint32_t version = 0) : RecordReader(file, Form::Binary, version) {}
};

/// Writes a format that is always binary.
class BinaryWriter : public RecordWriter {
public:
    explicit BinaryWriter(VFile& file, std::uint32_t version = 0) : RecordWriter(file, Form::Binary, version) {}
};

/// Reads a format that is always text.
class TextReader : public RecordReader {
public:
    explicit TextReader(VFile& file, std::uint32_t version = 0) : RecordReader(file, Form::Text, version) {}
};

/// Writes a format that is always text.
class TextWriter : public RecordWriter {
public:
    explicit TextWriter(VFile& file, std::uint32_t version = 0) : RecordWriter(file, Form::Text, version) {}
};
