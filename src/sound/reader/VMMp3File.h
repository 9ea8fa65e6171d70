#pragma once

#include "sound/reader/VMSoundReader.h"

#include <memory>

class VFile;
struct mpg123_handle_struct;

/// Decodes MPEG audio to 16 bits, at the file's own rate and channels. Its length is that of all its MPEG frames: the
/// encoder's padding is not trimmed.
class VMMp3File final : public VMSoundReader {
public:
    VMMp3File();
    ~VMMp3File() override;

    bool Open(const char* szPath);
    /// Reads the file at the path from a source that the caller has opened; null when it did not open.
    bool Open(std::unique_ptr<VFile> pSource, const char* szPath);

    /// False for an empty buffer.
    bool ReadData(std::span<std::uint8_t> buffer, ReadResult& result) override;
    /// Exact to the sample. A frame beyond the last is the end.
    bool Seek(int frame) override;
    bool Close() override;

private:
    struct DecoderDeleter {
        void operator()(mpg123_handle_struct* pDecoder) const;
    };

    bool OpenDecoder();

    std::unique_ptr<VFile> m_pSource;
    std::unique_ptr<mpg123_handle_struct, DecoderDeleter> m_pDecoder;
};
