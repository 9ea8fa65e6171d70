/*
 * Turns objects, numbers and text into bytes of a file and back, with one class table per archive.
 * Read and Write throw on a short count, so the callers above them check nothing. Storing and
 * loading fill the table in the same order, which is what lets an index stand for a class name.
 * The version decides how wide text is encoded, so it has to be set before the first such text.
 */
#include "TBFWEditorLib/base/FWArchive.h"

#include "foundation/file/VFile.h"
#include "platform/os/Gbk.h"

#include <limits>
#include <string>

namespace {

[[noreturn]] void Fail(FWArchiveCause cause)
{
    throw FWExceptionArchive{.m_cause = cause};
}

} // namespace

FWArchive::FWArchive(VFile* pFile, Mode mode) : m_pFile(pFile), m_mode(mode)
{
    FW_ASSERT(pFile);
}

void FWArchive::Read(void* pBuffer, std::size_t size)
{
    FW_ASSERT(IsLoading());
    std::size_t count = 0;
    // A size of zero never reaches the file, so an empty block cannot fail.
    if (size > 0 && (!m_pFile->Read(pBuffer, size, &count) || count != size))
        Fail(FWArchiveCause::ReadFailed);
}

void FWArchive::Write(const void* pBuffer, std::size_t size)
{
    FW_ASSERT(IsStoring());
    std::size_t count = 0;
    if (size > 0 && (!m_pFile->Write(pBuffer, size, &count) || count != size))
        Fail(FWArchiveCause::WriteFailed);
}

void FWArchive::WriteString(std::string_view text)
{
    FW_ASSERT(IsStoring());
    // A view need not end in a NUL, but the copy does, and the extra byte written is that NUL. A
    // NUL inside the text would end it early when it is read back.
    std::string bytes(text);
    Write(bytes.c_str(), bytes.size() + 1);
}

void FWArchive::ReadString(VString& text)
{
    if (!ReadLimitedString(text, std::numeric_limits<std::size_t>::max()))
        Fail(FWArchiveCause::ReadFailed);
}

bool FWArchive::ReadLimitedString(VString& text, std::size_t maxBytes)
{
    FW_ASSERT(IsLoading());
    FW_ASSERT(maxBytes > 0);
    std::string bytes;
    for (std::size_t read = 0; read < maxBytes; ++read) {
        char byte = 0;
        std::size_t count = 0;
        if (!m_pFile->Read(&byte, 1, &count) || count != 1)
            return false;
        if (byte == 0) {
            text = bytes;
            return true;
        }
        bytes += byte;
    }
    // Reached only when no NUL came within the limit. With maxBytes 4 and the stream "ABCDE", four
    // bytes are read, D is dropped, the text is "ABC" and the next read starts at E.
    bytes.pop_back();
    text = bytes;
    return true;
}

void FWArchive::WriteWString(std::u16string_view text)
{
    WriteString(UsesCodePage() ? os::Utf16ToGbk(text) : os::Utf16ToUtf8(text));
}

void FWArchive::ReadWString(VWString& text)
{
    VString bytes;
    ReadString(bytes);
    text = UsesCodePage() ? os::GbkToUtf16(bytes) : os::Utf8ToUtf16(bytes);
}

void FWArchive::WriteObject(FWObject& object)
{
    FW_ASSERT(IsStoring());
    const FWRuntimeClass* const pClass = object.GetRuntimeClass();
    const int index = m_aClasses.Find(pClass);
    if (index >= 0) {
        std::uint8_t tag = KnownClass;
        auto storedIndex = static_cast<std::int16_t>(index);
        Value(tag);
        Value(storedIndex);
    } else {
        std::uint8_t tag = NewClass;
        Value(tag);
        pClass->Store(*this);
        // Added before the body is written, because objects nested in the body may store their own
        // records, and ReadClass also adds the class before the body is read. The first class gets
        // index 0, so its second object starts with tag 1 and a 16-bit 0 in place of the name.
        m_aClasses.Add(pClass);
    }
    object.Serialize(*this);
}

std::unique_ptr<FWObject> FWArchive::ReadObject(const FWRuntimeClass& expected)
{
    FW_ASSERT(IsLoading());
    const FWRuntimeClass& objectClass = ReadClass();
    // ReadObjectOf casts the result without a check of its own and relies on this one.
    if (!objectClass.IsDerivedFrom(expected))
        Fail(FWArchiveCause::BadClass);
    std::unique_ptr<FWObject> pObject(objectClass.CreateObject());
    pObject->Serialize(*this);
    return pObject;
}

const FWRuntimeClass& FWArchive::ReadClass()
{
    std::uint8_t tag = 0;
    Value(tag);
    if (tag == KnownClass) {
        std::int16_t index = 0;
        Value(index);
        if (!m_aClasses.IsValidIndex(index))
            Fail(FWArchiveCause::BadClassIndex);
        return *m_aClasses[index];
    }
    if (tag != NewClass)
        Fail(FWArchiveCause::BadTag);
    const FWRuntimeClass* const pClass = FWRuntimeClass::Load(*this);
    if (!pClass)
        Fail(FWArchiveCause::BadClass);
    m_aClasses.Add(pClass);
    return *pClass;
}
