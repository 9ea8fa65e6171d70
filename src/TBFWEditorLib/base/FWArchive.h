#pragma once

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWExceptionArchive.h"
#include "TBFWEditorLib/base/FWObject.h"
#include "foundation/containers/VArray.h"
#include "foundation/text/VString.h"
#include "foundation/text/VWString.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

class VFile;

/// Reads or writes the library's objects as a little-endian byte stream over a file it does not own. An object is
/// stored as a record: a tag byte, then the class name the first time its class appears in this archive and the
/// class's index afterwards, then the body its Serialize writes. Every failure, of the stream or of the format,
/// throws FWExceptionArchive. An archive lives for one load or one store.
class FWArchive {
public:
    enum Mode : std::int32_t { Store = 0, Load = 1 };

    /// Archives for undo snapshots and the clipboard keep this version; compositions set theirs.
    static constexpr std::int32_t kNoVersion = -1;

    FWArchive(VFile* pFile, Mode mode);
    FWArchive(const FWArchive&) = delete;
    FWArchive& operator=(const FWArchive&) = delete;
    virtual ~FWArchive() = default;

    bool IsLoading() const { return m_mode == Load; }
    bool IsStoring() const { return m_mode == Store; }

    std::int32_t GetVersion() const { return m_iVersion; }
    void SetVersion(std::int32_t version) { m_iVersion = version; }

    /// Exactly so many bytes, or cause 0.
    void Read(void* pBuffer, std::size_t size);
    /// All the bytes, or cause 1.
    void Write(const void* pBuffer, std::size_t size);

    /// Reads or writes a number as its bytes, in the archive's direction.
    template <class Number>
    requires std::is_arithmetic_v<Number> &&(!std::same_as<Number, bool>)void Value(Number& value)
    {
        if (IsLoading())
            Read(&value, sizeof value);
        else
            Write(&value, sizeof value);
    }

    /// The same for a member kept wider than it is stored: `ar.ValueAs<std::int16_t>(m_iLeft)`.
    template <class Stored, class Member>
    void ValueAs(Member& value)
    {
        Stored stored = IsLoading() ? Stored() : static_cast<Stored>(value);
        Value(stored);
        if (IsLoading())
            value = static_cast<Member>(stored);
    }

    /// The bytes and a NUL, in one write.
    void WriteString(std::string_view text);
    /// Everything up to the next NUL; cause 0 when the stream ends first.
    void ReadString(VString& text);
    /// UTF-8, or GBK in the archives of versions 0 and 1, with a NUL.
    void WriteWString(std::u16string_view text);
    void ReadWString(VWString& text);

    /// Reads a NUL-terminated text of at most `maxBytes` bytes with its NUL; a longer one is cut to `maxBytes - 1`
    /// and the rest stays in the stream. False when the stream ends first.
    bool ReadLimitedString(VString& text, std::size_t maxBytes);

    /// Writes the object's record.
    void WriteObject(FWObject& object);

    /// Reads an object's record: a new object, never null. A class outside `expected` is refused with cause 4
    /// before anything is made.
    std::unique_ptr<FWObject> ReadObject(const FWRuntimeClass& expected = FWObject::kRuntimeClass);

    /// The same as an object of the given class: `ar.ReadObjectOf<FWFirework>()`.
    template <class Class>
    std::unique_ptr<Class> ReadObjectOf()
    {
        return std::unique_ptr<Class>(static_cast<Class*>(ReadObject(Class::kRuntimeClass).release()));
    }

    /// Reads or writes the object's record in the archive's direction; loading replaces what `pObject` held.
    template <class Class>
    void Object(std::unique_ptr<Class>& pObject)
    {
        if (IsLoading()) {
            pObject = ReadObjectOf<Class>();
        } else {
            FW_ASSERT(pObject);
            WriteObject(*pObject);
        }
    }

private:
    static_assert(std::endian::native == std::endian::little, "archives are little-endian");

    enum Tag : std::uint8_t { NewClass = 0, KnownClass = 1 };

    const FWRuntimeClass& ReadClass();
    bool UsesCodePage() const { return m_iVersion == 0 || m_iVersion == 1; }

    VFile* m_pFile;
    Mode m_mode;
    std::int32_t m_iVersion = kNoVersion;
    /// Entry i is the class that received index i in this archive.
    VArray<const FWRuntimeClass*> m_aClasses{16};
};
