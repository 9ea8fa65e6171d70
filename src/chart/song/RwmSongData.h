#pragma once

#include <cstddef>
#include <string_view>

class VFile;

/// Whether the path names a chart bundle: it ends in ".rwm", in any case.
bool IsRwmPath(std::string_view path);

/// Puts an open bundle at the first byte of its song, and tells the song's size. False when the song does not lie
/// within the file.
bool SeekRwmSongData(VFile& file, std::size_t& songSize);
