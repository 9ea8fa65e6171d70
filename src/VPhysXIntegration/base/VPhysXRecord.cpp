/*
 * Lets a record run over a physics stream and adds the field forms that physics files need. Load
 * and Save wrap the stream in a StreamFile, hand the object's Fields a record on it and close with
 * Finish, so that a failure on either side ends up on both.
 */
#include "VPhysXIntegration/base/VPhysXRecord.h"

#include "VPhysXIntegration/base/VPhysXStringManager.h"

namespace {

struct LoneName {
    void Fields(VPhysXRecord& record) { record.Name(szText); }

    const char* szText = nullptr;
};

} // namespace

void VPhysXRecord::Name(const char*& szName)
{
    std::array<char, kMaxNameLength + 1> text;
    std::size_t length = IsWriting() ? VPhysXNameText(szName).size() : 0;
    // Tested before the length is written, so that a long name leaves nothing behind, and again
    // once it is read: a stored 1024 would put the terminator past the end of the 1024-character
    // buffer.
    const auto fits = [&] { return Check(length <= kMaxNameLength, "name too long"); };
    if (!fits() || !Value(As<std::uint32_t>(length)) || !fits())
        return;

    if (IsWriting())
        VPhysXNameText(szName).copy(text.data(), length);
    text[length] = '\0';
    // The name abc takes a length of 3 and four bytes; an empty name is the length alone.
    if (length != 0 && !Bytes(text.data(), length + 1))
        return;
    if (IsReading() && Check(text[length] == '\0', "name without its terminator"))
        szName = VPhysXStringManager::GetString(text.data());
}

void VPhysXRecord::Flag(bool& bFlag)
{
    std::uint32_t stored = bFlag ? 1 : 0;
    // A stored 2 reads as false, and a failed read leaves the flag alone.
    if (Value(stored) && IsReading())
        bFlag = stored == 1;
}

void VPhysXRecord::PaddedWord(std::uint16_t& value)
{
    std::uint16_t padding = 0;
    Value(value, padding);
}

VPhysXRecord::StreamFile::StreamFile(physics::NxStream& stream, const char* szPath) : m_Stream(stream)
{
    m_uFlags = VFOPEN_BINARY;
    m_bOpen = true;
    if (szPath)
        SetName(szPath);
}

bool VPhysXRecord::StreamFile::Read(void* pBuffer, std::size_t size, std::size_t* pCount)
{
    m_Stream.readBuffer(pBuffer, size);
    return Advance(size, pCount);
}

bool VPhysXRecord::StreamFile::Write(const void* pBuffer, std::size_t size, std::size_t* pCount)
{
    m_Stream.storeBuffer(pBuffer, size);
    return Advance(size, pCount);
}

bool VPhysXRecord::StreamFile::Advance(std::size_t size, std::size_t* pCount)
{
    const std::size_t transferred = m_Stream.failed() ? 0 : size;
    m_nPosition += transferred;
    if (pCount)
        *pCount = transferred;
    return !m_Stream.failed();
}

bool VPhysXRecord::StreamFile::Finish(Record& record)
{
    // Flushed before the test, so that an error which shows only now still fails the record.
    if (record.IsWriting())
        m_Stream.flush();
    if (!record.Check(!m_Stream.failed(), "the stream failed"))
        m_Stream.fail();
    return record.Ok();
}

bool WriteStreamString(physics::NxStream& stream, const char* szText)
{
    return VPhysXRecord::Save(stream, LoneName{szText});
}

const char* ReadStreamString(physics::NxStream& stream)
{
    LoneName name;
    VPhysXRecord::Load(stream, name);
    return name.szText;
}
