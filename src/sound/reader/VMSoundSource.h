#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class VFile;

// The file under a reader, and the C-style access to it that the decoding libraries ask for.

/// Opens the path on disk if it is there, otherwise in the packages. Null when neither has it.
std::unique_ptr<VFile> VMOpenSoundSource(const char* szPath);

/// The bytes read; 0 at the end.
std::size_t VMReadSoundSource(void* pFile, void* pBuffer, std::size_t size);

/// `whence` as for fseek. The new position, or -1.
std::int64_t VMSeekSoundSource(void* pFile, std::int64_t offset, int whence);
