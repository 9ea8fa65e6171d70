#pragma once

#include "foundation/record/Record.h"
#include "platform/physics/NxMath.h"
#include "platform/physics/NxStream.h"

template <>
inline constexpr std::size_t kRecordFloats<physics::NxVec3> = 3;
template <>
inline constexpr std::size_t kRecordFloats<physics::NxQuat> = 4;
template <>
inline constexpr std::size_t kRecordFloats<physics::NxPlane> = 4;
template <>
inline constexpr std::size_t kRecordFloats<physics::NxBounds3> = 6;
template <>
inline constexpr std::size_t kRecordFloats<physics::NxMat33> = 9;
template <>
inline constexpr std::size_t kRecordFloats<physics::NxMat34> = 12;

/// The binary record over a physics stream, with the forms that only physics files use.
/// A record that fails makes its stream fail too.
class VPhysXRecord : public Record {
public:
    static constexpr std::size_t kMaxNameLength = 1023;

    /// Run `object.Fields` on a stream, and tell whether all went well. The path only serves the log.
    template <class Object>
    static bool Load(physics::NxStream& stream, Object& object, const char* szPath = nullptr)
    {
        StreamFile file(stream, szPath);
        VPhysXRecord record(file, Direction::Read);
        object.Fields(record);
        return file.Finish(record);
    }

    template <class Object>
    static bool Save(physics::NxStream& stream, const Object& object)
    {
        StreamFile file(stream, nullptr);
        VPhysXRecord record(file, Direction::Write);
        const_cast<Object&>(object).Fields(record); // Writing changes nothing.
        return file.Finish(record);
    }

    /// A pooled name: its length and, unless that is zero, its characters with their terminator.
    void Name(const char*& szName);
    /// A flag in 32 bits, of which only the value 1 is true.
    void Flag(bool& bFlag);
    /// A 16-bit value and two bytes of padding.
    void PaddedWord(std::uint16_t& value);
    /// A size and that many opaque bytes.
    void Blob(std::vector<std::uint8_t>& bytes) { List({}, bytes); }

private:
    /// Shows a stream as the file that a record works on: the part that is still to come, without seeking.
    class StreamFile final : public VFile {
    public:
        StreamFile(physics::NxStream& stream, const char* szPath);

        bool Read(void* pBuffer, std::size_t size, std::size_t* pCount) override;
        bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount) override;
        std::size_t GetPos() const override { return m_nPosition; }
        std::size_t GetFileLength() const override { return m_nPosition + m_Stream.bytesLeft(); }

        bool Finish(Record& record);

    private:
        bool Advance(std::size_t size, std::size_t* pCount);

        physics::NxStream& m_Stream;
        std::size_t m_nPosition = 0;
    };

    VPhysXRecord(VFile& file, Direction direction) : Record(file, direction, Form::Binary, 0) {}
};

/// Refuses a text that is longer than `kMaxNameLength`: nothing is written and the stream fails.
bool WriteStreamString(physics::NxStream& stream, const char* szText);
/// The pooled text; null for the empty one and after a failure.
const char* ReadStreamString(physics::NxStream& stream);
