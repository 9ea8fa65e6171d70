#pragma once

#include "sound/reader/VMSoundReader.h"

class VFile;

/// Reads the samples of a RIFF WAVE file as they are.
class VMWaveFile final : public VMSoundReader {
public:
    /// Reads from the file's position on. The file stays the caller's, and must stay open.
    bool Open(VFile* pFile);

    bool ReadData(std::span<std::uint8_t> buffer, ReadResult& result) override;
    /// A frame beyond the last is the end.
    bool Seek(int frame) override;
    bool Close() override;

private:
    VFile* m_pFile = nullptr;
    std::size_t m_nDataStart = 0;
    std::size_t m_nReadPosition = 0; ///< within the data
};
