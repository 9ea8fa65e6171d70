/*
 * Exercises the file classes against real files and memory blocks. Tests shared by VFile and
 * VFileImage run through one typed fixture, which writes bytes to disk, opens them and hands back
 * the object; separate tests cover writing, the raw Win32 form, image error messages, memory files
 * and safe replacement. The four-byte tag MOXB or MOXT links many of them, since it sets the form
 * of a file and the position where its data starts. Failed writes are provoked with a FullDisk
 * scope and must still show in the later Close or Commit.
 */
#include "foundation/file/VFile.h"

#include "foundation/file/VFileImage.h"
#include "foundation/file/VMemFile.h"
#include "foundation/file/VSafeFile.h"
#include "foundation/file/VWin32File.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/FullDisk.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr std::uint32_t kReadBinary = VFOPEN_READ | VFOPEN_BINARY;

// Collects lines until ReadLine returns false. A line too long for the buffer arrives as several
// entries, so a small bufferSize tests the splitting.
std::vector<std::string> LinesOf(VFile& file, std::size_t bufferSize = 64)
{
    std::vector<std::string> lines;
    std::vector<char> buffer(bufferSize);
    for (std::size_t length = 0; file.ReadLine(buffer.data(), buffer.size(), &length);) {
        lines.emplace_back(buffer.data());
        // The reported length includes the terminator: "one" gives 4.
        EXPECT_EQ(length, lines.back().size() + 1);
    }
    return lines;
}

/// What a disk file and an image have in common.
template <class File>
class ReadableFile : public FileLayerTest {
protected:
    // Writing and opening use different letter case, so each use also tests the case-blind lookup.
    // Tests call this repeatedly without closing m_file, so Open has to cope with an object that
    // is already open.
    File& OpenWith(ByteView bytes)
    {
        m_folder.Write("Data\\File.bin", bytes);
        EXPECT_TRUE(m_file.Open("data", "file.BIN", kReadBinary));
        return m_file;
    }

    File m_file;
};

using ReadableTypes = testing::Types<VFile, VFileImage>;
// Each TYPED_TEST below runs once per listed type. Their bodies reach fixture members through
// this->, because the base class depends on the type parameter.
TYPED_TEST_SUITE(ReadableFile, ReadableTypes);

} // namespace

TYPED_TEST(ReadableFile, TakesItsFormFromTheTag)
{
    // The tag outweighs the VFOPEN_BINARY passed to Open: without an exact, upper-case tag the
    // file counts as text and reading starts at 0. With one, reading starts at 4, even if nothing
    // follows.
    const std::tuple<std::string, bool, std::size_t> cases[] = {
        {"MOXBdata", false, 4}, {"MOXTdata", true, 4}, {"MOXB", false, 4}, {"moxbdata", true, 0}, {"MO", true, 0},
    };
    for (const auto& [content, bText, position] : cases) {
        VFile& file = this->OpenWith(ToBytes(content));
        EXPECT_EQ(file.GetFlags(), VFOPEN_READ | (bText ? VFOPEN_TEXT : VFOPEN_BINARY)) << content;
        EXPECT_EQ(file.GetPos(), position) << content;
        // The length includes the tag, and ResetPointer goes back to 0, in front of the tag rather
        // than behind it.
        EXPECT_EQ(file.GetFileLength(), content.size());
        EXPECT_TRUE(file.ResetPointer());
        EXPECT_EQ(file.GetPos(), 0u);
    }
    // Both names keep the spelling given to Open, not the one on disk.
    EXPECT_EQ(this->m_file.GetFullName(), "C:\\Taktorin\\data\\file.BIN");
    EXPECT_EQ(this->m_file.GetRelativeName(), "data\\file.BIN");
    EXPECT_EQ(this->m_file.GetFileTime(), os::GetStatus("Data\\File.bin")->modifiedTime);
    EXPECT_FALSE(this->m_file.WriteLine("only read"));
}

TYPED_TEST(ReadableFile, ReadsLinesOfEitherEnding)
{
    // Empty lines are kept, and a last line without an ending is still returned.
    EXPECT_THAT(LinesOf(this->OpenWith(ToBytes("MOXTone\r\n\r\ntwo\n\nlast"))),
                ElementsAre("one", "", "two", "", "last"));
    // Six bytes hold five characters and the terminator, so "abcdefg" comes back as "abcde" and
    // "fg".
    EXPECT_THAT(LinesOf(this->OpenWith(ToBytes("abcdefg\n")), 6), ElementsAre("abcde", "fg"));
}

TYPED_TEST(ReadableFile, ReadsStringsWithinTheirBounds)
{
    // Two layouts are mixed: String is a 32-bit length followed by the characters, read into a
    // VString; CString ends with a null byte and is read into a char buffer.
    VFile& file = this->OpenWith(ByteBuilder().String("lamp").String("").CString("abc").CString("toolong").Build());
    VString text;
    EXPECT_TRUE(file.ReadString(text) && text == "lamp");
    EXPECT_TRUE(file.ReadString(text) && text == "");

    char buffer[4];
    std::size_t length = 0;
    EXPECT_TRUE(file.ReadString(buffer, sizeof buffer, &length));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(length, 4u);
    // "toolong" does not fit in four bytes: the call fails, but leaves the terminated beginning
    // "too".
    EXPECT_FALSE(file.ReadString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "too");

    EXPECT_FALSE(this->OpenWith(ToBytes("ab")).ReadString(buffer, sizeof buffer));
    // A claimed length must be checked against the two bytes that remain before memory is reserved
    // for it; -1 would become a huge size if taken as unsigned.
    for (const std::int32_t claimed : {3, 0x7FFFFFFF, -1})
        EXPECT_FALSE(this->OpenWith(ByteBuilder().I32(claimed).Text("ab").Build()).ReadString(text)) << claimed;
}

TYPED_TEST(ReadableFile, GivesTheCountOfAShortRead)
{
    VFile& file = this->OpenWith(ToBytes("0123456789"));
    char buffer[8] = {};
    std::size_t count = 0;
    // In ten bytes, -5 from the end is 5, and 2 further is 7, which leaves "789". The refused seek
    // with an unknown origin must not move that position.
    EXPECT_TRUE(file.Seek(-5, VFSeek::End) && file.Seek(2, VFSeek::Current));
    EXPECT_FALSE(file.Seek(0, static_cast<VFSeek>(3)));
    EXPECT_TRUE(file.Read(buffer, sizeof buffer, &count));
    EXPECT_EQ(std::string(buffer, count), "789");

    // At the end of the data the two types differ: VFile succeeds with a count of 0, VFileImage
    // returns false. Code that handles both has to look at the count.
    constexpr bool bOnDisk = std::is_same_v<TypeParam, VFile>;
    EXPECT_EQ(file.Read(buffer, sizeof buffer, &count), bOnDisk);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(file.Read(buffer, 0, &count));
}

using DiskFile = FileLayerTest;

TEST_F(DiskFile, WritesItsTagAndTheLineEndOfItsForm)
{
    // The form picks both tag and line end; VFOPEN_NOTAG drops the tag but keeps the "\r\n" of
    // text.
    const std::pair<std::uint32_t, std::string> cases[] = {
        {VFOPEN_CREATE | VFOPEN_BINARY, "MOXBline\n"},
        {VFOPEN_CREATE | VFOPEN_TEXT, "MOXTline\r\n"},
        {VFOPEN_CREATE | VFOPEN_TEXT | VFOPEN_NOTAG, "line\r\n"},
    };
    VFile file;
    for (const auto& [flags, expected] : cases) {
        EXPECT_TRUE(file.Open("out", flags) && file.WriteLine("line") && file.WriteString("ab"));
        // WriteString adds 6 bytes for "ab": a four-byte length and two characters. The length is
        // asked before Close, so it must include data not yet flushed.
        EXPECT_EQ(file.GetFileLength(), expected.size() + 6);
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(m_folder.Read("out"), ByteBuilder().Text(expected).String("ab").Build());
    }

    // Appending to a file without a tag adds none.
    m_folder.Write("out", "old");
    EXPECT_TRUE(file.Open("out", VFOPEN_APPEND) && file.Write("new", 3) && file.Close());
    EXPECT_EQ(m_folder.ReadText("out"), "oldnew");
    EXPECT_FALSE(file.Open("missing", VFOPEN_READ));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(DiskFile, ReportsAFullDisk)
{
    const Bytes large(1 << 20);
    VFile buffered;
    VFile unbuffered;
    ASSERT_TRUE(buffered.Open("a", VFOPEN_CREATE) && unbuffered.Open("b", VFOPEN_CREATE));
    std::size_t count = 0;
    std::array<bool, 3> results = {};
    {
        const FullDisk full(100);
        // The result is ignored because 200 bytes may stay in the buffer and succeed; the failure
        // has to appear in Close at the latest.
        buffered.Write(large.data(), 200);
        // Initialisers in braces run from left to right, so the large write happens before its own
        // Close, which must report the failure again.
        results = {buffered.Close(), unbuffered.Write(large.data(), large.size(), &count), unbuffered.Close()};
    }
    EXPECT_THAT(results, ElementsAre(false, false, false));
    EXPECT_LT(count, large.size());
}

TEST_F(DiskFile, RawFormKnowsNoTagAndOnlyReads)
{
    m_folder.Write(Gbk("歌曲.ogg"), "MOXB\n");
    VWin32File file;
    EXPECT_FALSE(file.Open("new", VFOPEN_CREATE));
    EXPECT_FALSE(VWin32FileExists("new"));
    EXPECT_TRUE(VWin32FileExists(Gbk("歌曲.ogg")));

    ASSERT_TRUE(file.Open(Gbk("歌曲.ogg"), VFOPEN_READ));
    char buffer[8] = {};
    // None of these calls may move the position, since the exact read that follows still expects
    // the tag from byte 0. Here the tag is ordinary data.
    EXPECT_FALSE(file.ReadLine(buffer, sizeof buffer) || file.WriteLine("x") || file.WriteString("x"));
    EXPECT_TRUE(file.ReadExact(buffer, 4));
    EXPECT_STREQ(buffer, "MOXB");
}

using FileImage = FileLayerTest;

TEST_F(FileImage, SaysWhyItDoesNotOpenExceptForTextures)
{
    VFileImage image;
    // Failed opens below Textures or a Tex_ folder stay silent; the failures further down are each
    // logged.
    EXPECT_FALSE(image.Open("Models\\Textures\\a.dds", VFOPEN_READ) || image.Init("Models\\Tex_hero\\a.dds"));
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();

    m_folder.Write("empty", "");
    // All three calls return false, so || runs each of them, and the log lines follow in the same
    // order.
    EXPECT_FALSE(image.Open("missing", VFOPEN_READ) || image.Open("empty", VFOPEN_READ)
                 || image.Open("new", VFOPEN_CREATE));
    EXPECT_EQ(m_log.Text(), "VFileImage::Can not open file [missing] from disk!\n"
                            "VFileImage::Init The file [empty] is zero length!\n"
                            "VFileImage::Open Current we only support read flag to operate a file image\n");
}

TEST(MemFile, GrowsByItsStepAndKeepsThePositionWithinTheData)
{
    const Bytes noise = NoiseBytes(2010);
    VMemFile file;
    // Capacity grows in steps of 1024: 10 bytes need one step, 2010 need two.
    EXPECT_TRUE(file.Write(noise.data(), 10));
    EXPECT_EQ(file.GetCapacity(), 1024u);
    EXPECT_TRUE(file.Write(noise.data() + 10, 2000));
    EXPECT_EQ(file.GetCapacity(), 2048u);
    EXPECT_EQ(ToHex(file.GetBytes()), ToHex(noise));

    char byte = 0;
    // Seeking outside the data succeeds but stops at its limits: 2010 here, 0 for the INT64_MIN
    // below. At the end even a read of zero bytes returns false.
    EXPECT_TRUE(file.Seek(5, VFSeek::End));
    EXPECT_EQ(file.GetPos(), 2010u);
    EXPECT_FALSE(file.Read(&byte, 0, nullptr));
    EXPECT_TRUE(file.Seek(INT64_MIN, VFSeek::Current));
    // Overwriting three bytes at the start leaves the length at 2010.
    EXPECT_TRUE(file.WriteLine("ab"));
    EXPECT_EQ(ToText(file.GetBytes().first(3)), "ab\n");
    EXPECT_EQ(file.GetFileLength(), 2010u);
    // The position is 3, and 3 + SIZE_MAX wraps to 2, so a capacity check on the plain sum would
    // let this write through.
    EXPECT_FALSE(file.Write(&byte, SIZE_MAX));
}

TEST(MemFile, TakesABlockAsDataOrAsSpace)
{
    char text[] = "a\rb\r\nc";
    VMemFile file;
    // A growth step of 0 makes the six bytes readable data. A second Attach is refused while a
    // block is held. Here a lone "\r" ends a line too, and "\r\n" counts as one ending.
    ASSERT_TRUE(file.Attach(text, 6, 0));
    EXPECT_FALSE(file.Attach(text, 6, 0));
    EXPECT_THAT(LinesOf(file), ElementsAre("a", "b", "c"));
    EXPECT_EQ(file.Detach(), text);

    // With a step of 300 the block is empty space: length 0, capacity 4. Writing seven bytes grows
    // it once, to 304. Detach then passes ownership to the caller, so pGrown has to free the
    // block.
    ASSERT_TRUE(file.Attach(VMemAlloc(4), 4, 300));
    EXPECT_EQ(file.GetFileLength(), 0u);
    EXPECT_TRUE(file.Write(text, sizeof text));
    EXPECT_EQ(file.GetCapacity(), 304u);
    const VMemPtr<char[]> pGrown(static_cast<char*>(file.Detach()));
    EXPECT_STREQ(pGrown.get(), text);
}

using SafeFile = FileLayerTest;

TEST_F(SafeFile, ReplacesTheOldFileOnlyWhenAllWentWell)
{
    m_folder.Write("Res\\Song.dat", "old");
    const Bytes large(1 << 20);
    {
        // Goes out of scope without Commit, which must leave the old file as it was.
        VSafeFile abandoned;
        EXPECT_TRUE(abandoned.Open("Res\\Song.dat", VFOPEN_CREATE) && abandoned.Write("new", 3));
    }
    VSafeFile file;
    ASSERT_TRUE(file.Open("Res\\Song.dat", VFOPEN_CREATE));
    {
        const FullDisk full(100);
        file.Write(large.data(), large.size());
    }
    // The disk has room again by now, so Commit can fail only because the earlier write error was
    // remembered.
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(m_folder.ReadText("Res\\Song.dat"), "old");

    // The same object is usable after a failed Commit. The file keeps its spelling "Song.dat",
    // gets the binary tag although no form was given, and no temporary file stays beside it.
    EXPECT_TRUE(file.Open("res\\song.dat", VFOPEN_CREATE) && file.Write("new", 3) && file.Commit());
    EXPECT_EQ(m_folder.ReadText("Res\\Song.dat"), "MOXBnew");
    EXPECT_THAT(os::ListFilesBelow("Res"), ElementsAre("Song.dat"));
    EXPECT_FALSE(file.Open("Nowhere\\Song.dat", VFOPEN_CREATE) || file.Commit());
}
