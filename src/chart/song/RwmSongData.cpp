/*
 * Recognises a chart bundle by its path's ending and finds its song from the two sizes in the
 * header.
 */
#include "chart/song/RwmSongData.h"

#include "foundation/record/Record.h"

namespace {

/// Behind the tag and the version.
constexpr std::int64_t kSizesOffset = 8;

} // namespace

bool IsRwmPath(std::string_view path)
{
    return os::EndsWithNoCase(path, ".rwm");
}

bool SeekRwmSongData(VFile& file, std::size_t& songSize)
{
    std::uint32_t chartBytes = 0;
    std::uint32_t songBytes = 0;
    if (!file.Seek(kSizesOffset, VFSeek::Start) || !BinaryReader(file).Read(chartBytes, songBytes))
        return false;

    // The chart's size leaves out the tag.
    const std::size_t songStart = VFile::kTagSize + chartBytes;
    // Behind the two sizes the position is 16, so a smaller start would lie inside the header.
    if (songStart < file.GetPos() || songStart + songBytes > file.GetFileLength())
        return false;
    songSize = songBytes;
    return file.Seek(static_cast<std::int64_t>(songStart), VFSeek::Start);
}
