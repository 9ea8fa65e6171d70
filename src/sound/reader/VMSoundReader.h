#pragma once

#include "sound/VMWaveFormat.h"

#include <span>

/// Turns a sound file into PCM. One thread uses a reader at a time; readers share nothing.
class VMSoundReader {
public:
    struct ReadResult {
        std::size_t bytes = 0;
        bool endOfData = false;
    };

    VMSoundReader() = default;
    VMSoundReader(const VMSoundReader&) = delete;
    VMSoundReader& operator=(const VMSoundReader&) = delete;
    virtual ~VMSoundReader() = default;

    /// Fills the buffer with the next bytes, as far as there are any. A read that takes exactly the last byte does not
    /// know yet that the data has ended.
    virtual bool ReadData(std::span<std::uint8_t> buffer, ReadResult& result) = 0;
    virtual bool Seek(int frame) = 0;
    virtual bool Close() = 0;

    const VMWaveFormat& GetFormat() const { return m_format; }
    int GetTotalFrames() const { return m_iTotalFrames; }
    int GetTotalBytes() const { return m_iTotalFrames * m_format.blockAlign; }

protected:
    /// False for a format without a rate or a frame size, and for more bytes than an int can count.
    bool Describe(const VMWaveFormat& format, std::int64_t totalFrames);

private:
    VMWaveFormat m_format;
    int m_iTotalFrames = 0;
};
