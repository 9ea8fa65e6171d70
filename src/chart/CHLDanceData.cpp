#include "chart/CHLDanceData.h"

#include "foundation/file/VMemFile.h"
#include "foundation/file/VSafeFile.h"
#include "foundation/log/VLogOutput.h"
#include "foundation/record/Record.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::int32_t kProjectVersion = 2;
constexpr std::int32_t kBundleVersion = 1;

/// The end blank starts this many cells before the song's last whole beat ends, and runs past it.
constexpr int kEndBlankLead = 160;
constexpr int kEndBlankLength = 200;

/// Follows a bundle's tag. After it come the digest, the song's record, the blank channels and the song file.
struct BundleHeader {
    static constexpr std::int32_t kSize = 12;

    std::int32_t version = kBundleVersion;
    std::int32_t chartSize = 0; ///< from the start of this header up to the song file
    std::int32_t songSize = 0;

    void Fields(Record& record) { record.Value(version, chartSize, songSize); }
};

/// The bytes between the header and the song file; nothing unless the file is a whole bundle.
std::optional<std::vector<std::uint8_t>> ReadChartBytes(VFile& file)
{
    BinaryReader record(file);
    record.Check(file.IsBinary(), "not a chart bundle");
    const auto header = record.Get<BundleHeader>();

    std::vector<std::uint8_t> bytes;
    record.Items(bytes, std::int64_t{header.chartSize} - BundleHeader::kSize);
    return record.CheckCount(header.songSize) ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace

bool CHLDanceData::Init()
{
    m_pSong = std::make_unique<CHLSongInfo>(m_pOwner);
    m_pTracks = std::make_unique<CHLTrackSet>();
    return true;
}

void CHLDanceData::Release()
{
    m_pSong.reset();
    m_pTracks.reset();
}

bool CHLDanceData::AddEndBlank()
{
    constexpr CHLChannelKind kBlank = CHLChannelKind::Blank;
    if (!m_pSong || !(m_pTracks->ClearChannel(kBlank, 0) || m_pTracks->AddChannel(kBlank)))
        return false;

    const std::int64_t start = std::int64_t{m_pSong->GetBeatCount()} * kCellsPerBeat - kEndBlankLead;
    return m_pTracks->AddBlock(
        kBlank, 0, static_cast<int>(std::clamp<std::int64_t>(start, 0, INT_MAX - kEndBlankLength)), kEndBlankLength);
}

bool CHLDanceData::Save(std::string_view path, bool dropPrefix)
{
    VSafeFile file;
    const bool saved = m_pSong && file.Open(path, VFOPEN_CREATE | VFOPEN_BINARY | VFOPEN_NOTAG)
                       && BinaryWriter(file).Write(kProjectVersion) && m_pSong->Save(file, dropPrefix)
                       && m_pTracks->Save(file, false) && file.Commit();
    if (saved) {
        m_strProjectPath = path;
        m_bModified = false;
    }
    return saved;
}

bool CHLDanceData::SaveToCurrentPath(bool dropPrefix)
{
    return !m_strProjectPath.IsEmpty() && Save(VString(m_strProjectPath), dropPrefix);
}

bool CHLDanceData::Export(std::string_view path)
{
    VSafeFile file;
    const bool opened = file.Open(path, VFOPEN_CREATE | VFOPEN_BINARY);
    if (!opened)
        VLogOutput(kLogError, "CHLDanceData::Export, can't open file %s", VString(path).c_str());

    const bool exported = opened && m_pSong && WriteBundle(file, path) && file.Commit();
    m_bModified |= !exported;
    return exported;
}

bool CHLDanceData::WriteBundle(VFile& file, std::string_view path) const
{
    VMD5Digest digest;
    VMemFile chart;
    if (!VCalcFileMD5(m_strProjectPath, digest) || !BinaryWriter(chart).Write(digest) || !m_pSong->Export(chart, path)
        || !m_pTracks->Export(chart))
        return false;

    const std::span song = m_pSong->GetSongBytes();
    const BundleHeader header{.chartSize = BundleHeader::kSize + static_cast<std::int32_t>(chart.GetFileLength()),
                              .songSize = static_cast<std::int32_t>(song.size())};
    return song.size() <= INT_MAX && BinaryWriter(file).Write(header)
           && file.Write(chart.GetBytes().data(), chart.GetFileLength())
           && (song.empty() || file.Write(song.data(), song.size()));
}

bool CHLDanceData::Import(std::string_view path)
{
    VFile file;
    if (!file.Open(path, VFOPEN_READ | VFOPEN_BINARY)) {
        VLogOutput(kLogError, "CHLDanceData::Import, can't open file %s", VString(path).c_str());
        return false;
    }

    const auto bytes = ReadChartBytes(file);
    if (!m_pSong || !bytes)
        return false;
    VMemFile chart(*bytes);
    return ReadChart(chart, path);
}

bool CHLDanceData::ReadChart(VFile& chart, std::string_view path)
{
    const CHLSongRecord previous = m_pSong->GetRecord();
    VMD5Digest digest;
    if (!BinaryReader(chart).Read(digest) || !m_pSong->Import(chart, path) || !m_pTracks->Import(chart)) {
        m_pSong->GetRecord() = previous;
        return false;
    }
    m_bundleDigest = digest;
    return true;
}
