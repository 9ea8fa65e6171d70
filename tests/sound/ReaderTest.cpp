/*
 * Checks the wave, Ogg and mp3 readers on files built in memory or on disk, and the test encoders
 * whose output other sound tests rely on. Most tests write bytes by hand or alter an encoded
 * sound, open them with a reader and look at the format, the frame count, the bytes read after a
 * seek, or the logged reason for a refusal.
 */
#include "sound/reader/VMMp3File.h"
#include "sound/reader/VMOggFile.h"
#include "sound/reader/VMWaveFile.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"
#include "support/sound/SoundTest.h"

#include <ogg/ogg.h>

#include <cstring>

namespace {

using SoundReaders = SoundTest;

// Gives the 36 bytes up to the end of a 16-byte format chunk: PCM, two channels, 16 bits. A larger
// formatSize changes only the number written, so the caller appends the extra bytes. The RIFF size
// of 44 fits a data chunk of 8 bytes: 28 + 8 + 8.
ByteBuilder WaveHead(std::uint32_t formatSize = 16, std::uint32_t rate = 8000, std::uint16_t blockAlign = 4)
{
    ByteBuilder head;
    head.Text("RIFF").U32(44).Text("WAVEfmt ").U32(formatSize);
    return head.U16(1).U16(2).U32(rate).U32(rate * 4).U16(blockAlign).U16(16);
}

Bytes ReadRest(VMSoundReader& reader)
{
    // The buffer bounds what one call can return; the tests' sounds stay below it. The result is
    // cut to the count the reader reports.
    Bytes bytes(1'000'000);
    VMSoundReader::ReadResult result;
    reader.ReadData(bytes, result);
    bytes.resize(result.bytes);
    return bytes;
}

TEST_F(SoundReaders, FindTheSamplesOfAWaveFileByItsChunksAndCountOnlyThoseItHolds)
{
    // In turn: a chunk behind the data, a longer format chunk, an odd-sized chunk with its pad
    // byte and the word "data" inside it, a chunk that claims more than the file holds, and a data
    // size beyond the end. The last has ten bytes, of which only two whole frames of four count.
    const Bytes files[] = {
        WaveHead().Text("data").U32(8).Text("abcdefgh").Text("LIST").U32(0),
        WaveHead(18).U16(0).Text("data").U32(8).Text("abcdefgh"),
        WaveHead().Text("LIST").U32(9).Text("data....!").U8(0).Text("data").U32(8).Text("abcdefgh"),
        WaveHead().Text("LIST").U32(5000).Text("?").Text("data").U32(8).Text("abcdefgh"),
        WaveHead().Text("data").U32(0xFFFFFFFF).Text("abcdefghij"),
    };
    for (const Bytes& bytes : files) {
        MemoryFile file(bytes);
        VMWaveFile wave;
        ASSERT_TRUE(wave.Open(&file)) << ToHex(bytes);
        const VMWaveFormat& format = wave.GetFormat();
        EXPECT_EQ(std::tuple(format.formatTag, format.channels, format.samplesPerSecond, format.bytesPerSecond,
                             format.blockAlign, format.bitsPerSample),
                  std::tuple(1, 2, 8000, 32000, 4, 16));
        EXPECT_EQ(wave.GetTotalFrames(), 2);
        EXPECT_EQ(ToText(ReadRest(wave)), "abcdefgh");
        EXPECT_TRUE(wave.Seek(1));
        EXPECT_EQ(ToText(ReadRest(wave)), "efgh");
        // Seeking past the end succeeds and leaves nothing to read.
        EXPECT_TRUE(wave.Seek(3));
        EXPECT_EQ(ToText(ReadRest(wave)), "");
    }
}

TEST_F(SoundReaders, SayWhatIsWrongWithAWaveFile)
{
    // The zeros make the wrongly marked files long enough for a whole header, so that the mark is
    // what gets reported and not the length.
    const std::pair<Bytes, const char*> cases[] = {
        {ToBytes("RIFF"), "has corrupt!"},
        {ByteBuilder().Text("RIFX").Zeros(40), "wave header type error!"},
        {ByteBuilder().Text("RIFF....WAVEJUNK").Zeros(40), "wave format error!"},
        {WaveHead(14).Text("data").U32(0), "wave header size error!"},
        {WaveHead().Text("LIST").U32(0), "has corrupt!"},
        {WaveHead(16, 0).Text("data").U32(0), "has corrupt!"},
        {WaveHead(16, 8000, 0).Text("data").U32(0), "has corrupt!"},
    };
    for (const auto& [bytes, message] : cases) {
        // Otherwise a message from an earlier row, such as the repeated "has corrupt!", could
        // satisfy this one.
        m_log.Clear();
        MemoryFile file(bytes);
        EXPECT_FALSE(VMWaveFile().Open(&file));
        EXPECT_TRUE(m_log.Contains(message)) << message << ": " << m_log.Text();
    }
}

TEST_F(SoundReaders, WritersGiveTheKnownBytesEveryTime)
{
    EXPECT_EQ(EncodeWave({2, 8000, {1, -2, 3, 4}}),
              WaveHead().Text("data").U32(8).I16(1).I16(-2).I16(3).I16(4).Build());
    const Bytes ogg = EncodeOgg(Sweep(0.3));
    EXPECT_EQ(EncodeOgg(Sweep(0.3)), ogg);
    // The first page starts the stream with the identification header alone: 30 bytes, for 2 channels at 44100 Hz.
    ByteBuilder firstPage;
    // Version, the flag for a first page, position 0, serial number 1 and page number 0 make 22
    // bytes. The page's checksum fills bytes 22 to 25 and is left out, so the comparison goes on
    // at 26 with the segment count.
    firstPage.Text("OggS").U8(0).U8(2).U64(0).U32(1).U32(0);
    const Bytes head = firstPage;
    ByteBuilder identification;
    identification.U8(1).U8(30).U8(1).Text("vorbis").U32(0).U8(2).U32(44'100);
    const Bytes packet = identification;
    ASSERT_GT(ogg.size(), 58u);
    EXPECT_EQ(ToHex(Prefix(ogg, head.size())), ToHex(head));
    EXPECT_EQ(ToHex(Bytes(ogg.begin() + 26, ogg.begin() + 26 + static_cast<std::ptrdiff_t>(packet.size()))),
              ToHex(packet));
}

TEST_F(SoundReaders, RefuseChainedAndCutOggData)
{
    const Bytes first = EncodeOgg(Tone(440, 0.1));
    // The second stream has its own serial number, which makes this a chain of two streams. It is
    // refused without a word in the log, while the cut file below, one byte shorter than claimed,
    // is reported.
    MemoryFile chained(ByteBuilder().Append(first).Append(EncodeOgg(Tone(880, 0.1), {.serialNumber = 2})).Build());
    VMOggFile ogg;
    EXPECT_FALSE(ogg.Open_Internal(&chained, chained.GetFileLength()));
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();

    MemoryFile single(first);
    EXPECT_FALSE(ogg.Open_Internal(&single, first.size() + 1));
    EXPECT_TRUE(m_log.Contains("failed to load data from file"));
}

TEST_F(SoundReaders, CountTheMpegFramesWithoutTheTag)
{
    // At 32 kbit/s and 22050 Hz, a frame of 576 samples takes 104.5 bytes.
    const Bytes file = Mp3File("tone.mp3");
    m_folder.Write("tone.mp3", file);
    VMMp3File mp3;
    ASSERT_TRUE(mp3.Open("tone.mp3"));
    EXPECT_EQ(mp3.GetFormat(), VMWaveFormat::Pcm(1, 22'050, 16));
    // The 128 bytes of the tag are taken off first. Frames are whole bytes long and only average
    // 104.5, so the quotient is rounded.
    EXPECT_EQ(mp3.GetTotalFrames(), 576 * std::lround((file.size() - 128) / 104.5));
    EXPECT_EQ(std::ssize(ReadRest(mp3)), mp3.GetTotalBytes());
    EXPECT_TRUE(mp3.Seek(mp3.GetTotalFrames() - 100));
    // 100 frames of one 16-bit channel are 200 bytes.
    EXPECT_EQ(ReadRest(mp3).size(), 200u);
}

TEST_F(SoundReaders, RefuseAnOggThatClaimsMoreSoundThanItCanHold)
{
    const auto opensClaiming = [](std::int64_t frames) {
        constexpr long kFixedHeader = 27;
        constexpr std::size_t kGranuleOffset = 6;
        Bytes bytes = EncodeOgg(Tone(440, 5));
        const std::size_t start = ToText(bytes).rfind("OggS");
        // Byte 26 of a page holds its number of segments, and the table of their sizes, one byte
        // each, follows the fixed header.
        const long header = kFixedHeader + bytes[start + kFixedHeader - 1];
        ogg_page last{&bytes[start], header, &bytes[start + header], static_cast<long>(bytes.size() - start) - header};
        std::memcpy(last.header + kGranuleOffset, &frames, sizeof frames);
        // Without a new checksum the page would be refused as damaged, whatever count it claims.
        ogg_page_checksum_set(&last);

        MemoryFile file(bytes);
        return VMOggFile().Open_Internal(&file, bytes.size());
    };
    // The sound has 5 s, or 220500 frames. A claim of 1000000 is false but still possible for a
    // file of this size, so it opens.
    EXPECT_TRUE(opensClaiming(1'000'000));
    EXPECT_FALSE(opensClaiming(500'000'000));
}

TEST_F(SoundReaders, SurviveDamagedFiles)
{
    // The undamaged file must pass this too, so each sound needs more than 100 frames; the wave of
    // 0.003 s has 132.
    const auto reads = [](VMSoundReader& reader) { return reader.Seek(100) && !ReadRest(reader).empty(); };
    const Loader wave = FromMemory([&](VFile& file) {
        VMWaveFile reader;
        return reader.Open(&file) && reads(reader);
    });
    const Loader ogg = FromMemory([&](VFile& file) {
        VMOggFile reader;
        return reader.Open_Internal(&file, file.GetBytesLeft()) && reads(reader);
    });
    // The mp3 reader opens a path, not a VFile, so each damaged copy goes through the folder.
    const Loader mp3 = FromDisk(m_folder, "a.mp3", [&] {
        VMMp3File reader;
        return reader.Open("a.mp3") && reads(reader);
    });
    EXPECT_TRUE(SurvivesCorruption(EncodeWave(Tone(440, 0.003)), wave, 300));
    EXPECT_TRUE(SurvivesCorruption(EncodeOgg(Tone(440, 0.1)), ogg, 100));
    EXPECT_TRUE(SurvivesCorruption(Mp3File("tone.mp3"), mp3, 100));
}

} // namespace
