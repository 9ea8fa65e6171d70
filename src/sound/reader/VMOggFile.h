#pragma once

#include "sound/reader/VMSoundReader.h"

#include <memory>

class VFile;
struct OggVorbis_File;

/// Decodes Ogg Vorbis to 16 bits. Chained streams are refused, since their format can change on the way.
class VMOggFile final : public VMSoundReader {
public:
    VMOggFile();
    ~VMOggFile() override;

    bool Open(const char* szPath);
    /// Reads the file at the path from a source that the caller has opened; null when it did not open.
    bool Open(std::unique_ptr<VFile> pSource, const char* szPath);
    /// Opens a copy of the next `size` bytes of the file.
    bool Open_Internal(VFile* pFile, std::size_t size);

    /// Delivers whole frames only.
    bool ReadData(std::span<std::uint8_t> buffer, ReadResult& result) override;
    /// False beyond the end.
    bool Seek(int frame) override;
    bool Close() override;

private:
    bool OpenDecoder(std::unique_ptr<VFile> pSource, const char* szName);

    std::unique_ptr<VFile> m_pSource;
    std::unique_ptr<OggVorbis_File> m_pDecoder;
};
