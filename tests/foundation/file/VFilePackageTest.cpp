/*
 * Checks package files at two levels: as bytes laid out by hand and compared word by word, and
 * through the file layer, where a package stands in for a folder of the same name. ImageOf reads
 * by path through that layer, while Unpack asks one package directly. The Package fixture builds a
 * small package with one compressible and one incompressible file, and can reopen altered bytes
 * under the same name. Keys are shared by the whole process, so a case that changes them has to
 * restore them.
 */
#include "foundation/file/VFilePackage.h"

#include "foundation/codec/VMD5.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/FullDisk.h"

#include <map>
#include <thread>

namespace {

using Mode = VFilePackage::Mode;

constexpr package::Keys kKeys = package::Keys::FromId(package::kBuiltInKeyId);
const Bytes kRepetitive(5000, 'r');

std::optional<Bytes> ImageOf(std::string_view path)
{
    VFileImage image;
    if (!image.Open(path, VFOPEN_READ))
        return std::nullopt;
    return Bytes(image.GetBytes().begin(), image.GetBytes().end());
}

std::optional<Bytes> Unpack(const VFilePackage& package, std::string_view path)
{
    const std::unique_ptr<VSharedFile> pFile = package.OpenSharedFile(path);
    if (!pFile)
        return std::nullopt;
    return Bytes(pFile->Bytes().begin(), pFile->Bytes().end());
}

/// A package of another tool: the older version, no size header, and its one record not compressed.
Bytes ForeignPackage(std::string_view banner, std::uint32_t dataOffset = 0, std::uint32_t length = 5)
{
    ByteBuilder file;
    file.Text("hello");
    // Each record is preceded by its stored length twice, once combined with key a and once with a
    // and b. The length is 260 + 4 * 4 = 276, the full record size, which marks the record as not
    // compressed.
    file.U32(276 ^ kKeys.a).U32(276 ^ kKeys.a ^ kKeys.b);
    file.FixedText("Gfx/A.txt", 260).U32(dataOffset).U32(length).U32(5).U32(0);
    // The table starts at 5, right behind "hello", as this format has no leading size header. The
    // zero word carries the flags.
    file.U32(kKeys.guard1).U32(0x00020001).U32(5 ^ kKeys.a).U32(0).FixedText(banner, 252).U32(kKeys.guard2);
    return file.U32(1).U32(0x00020001);
}

// What Python's zlib makes of a hundred letters a at level 1.
const Bytes kHundredAs(100, 'a');
const Bytes kCompressedAs = {0x78, 0x01, 0x4b, 0x4c, 0xa4, 0x3d, 0x00, 0x00, 0x7a, 0x47, 0x25, 0xe5};

/// An entry record: name, offset, length, stored length and the reserved word.
Bytes EntryRecord(std::string_view name, std::uint32_t offset, std::uint32_t length, std::uint32_t storedLength)
{
    return ByteBuilder().FixedText(name, 260).U32(offset).U32(length).U32(storedLength).U32(0);
}

/// The header, the entry count and the version, for an unscrambled package.
Bytes PlainTrailer(std::uint32_t tableOffset, std::uint32_t entryCount)
{
    ByteBuilder trailer;
    // These fields take 16 + 252 + 4 bytes, and the count and version add 8, so the trailer is 280
    // bytes long. The word after the table offset is 0 here and 0x80000000 in a scrambled package.
    trailer.U32(kKeys.guard1).U32(0x00020002).U32(tableOffset ^ kKeys.a).U32(0);
    trailer.FixedText("Velmarin File Package, for use with Taktorin and Tembrol.", 252).U32(kKeys.guard2);
    return trailer.U32(entryCount).U32(0x00020002);
}

class Package : public FileLayerTest {
protected:
    /// Makes "gfx.pck" with a file that compresses and one that does not.
    Bytes MakePackage(bool bScrambled)
    {
        // The order matters: r is stored before n, and Close writes the table and trailer, so the
        // bytes can be read only after it.
        EXPECT_TRUE(m_package.Open("gfx.pck", Mode::Create, bScrambled) && m_package.AddFile("gfx\\r", kRepetitive)
                    && m_package.AddFile("gfx\\n", NoiseBytes(23)) && m_package.Close());
        return m_folder.Read("gfx.pck");
    }

    bool Opens(ByteView bytes, bool bScrambled = false)
    {
        // The package must be closed before its file is replaced. On success it stays open, so
        // callers can go on to query m_package.
        m_package.Close();
        m_folder.Write("gfx.pck", bytes);
        return m_package.Open("gfx.pck", Mode::OpenExisting, bScrambled);
    }

    VFilePackage m_package;
};

} // namespace

TEST_F(Package, GivesEveryFileBackToSeveralThreads)
{
    // In GBK the second byte of 誠 is a backslash, and the last two names differ only in a second
    // byte of 0x41 or 0x61. Splitting paths or folding case byte by byte would break the folder or
    // merge the two files.
    const std::map<std::string, Bytes> files = {
        {"Fire.GFX", kRepetitive},
        {Gbk("烟花\\效果.gfx"), NoiseBytes(4099)},
        {Gbk("誠\\Deep\\丄.dds"), ToBytes("upper")},
        {Gbk("誠\\Deep\\乤.dds"), ToBytes("low")},
    };
    for (const auto& [name, bytes] : files)
        m_folder.Write("Source\\" + name, bytes);
    for (const auto& [szName, bScrambled] : {std::pair("gfx.pck", true), std::pair("Models.pck", false)}) {
        // Both packages are made from the same folder, but each answers for paths under its own
        // file name, gfx or Models.
        ASSERT_TRUE(m_package.Open(szName, Mode::Create, bScrambled) && m_package.AddFolder("Source")
                    && m_package.Close());
        ASSERT_TRUE(g_VFilePackMan.OpenFilePackage(szName, false, bScrambled));
    }

    const auto readAll = [&files] {
        for (int round = 0; round < 20; ++round) {
            for (const auto& [name, bytes] : files) {
                // The three spellings vary case, slashes, a leading "./" and trailing spaces; each
                // has to lead to the same entry.
                EXPECT_EQ(ImageOf("GFX\\" + os::ToUpper(name)), bytes);
                EXPECT_EQ(ImageOf("./models/" + os::Replace(os::ToLower(name), '\\', '/')), bytes);
                EXPECT_EQ(ImageOf(VFGetFullPathInFolder("Gfx", name + "  ")), bytes);
            }
        }
    };
    // The threads join when the vector is destroyed, which happens before readAll and files go, so
    // the captured reference stays valid.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(readAll);
}

TEST_F(Package, HidesLooseFilesAndLeavesTheRestToTheDisk)
{
    MakePackage(true);
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("gfx.pck", false, true));
    m_folder.Write("gfx\\r", "hidden");
    m_folder.Write("gfx\\Textures\\loose", "loose");

    // The packaged r wins over the loose file of that name, while a file that exists only on disk
    // is still found, without a log line.
    EXPECT_EQ(ImageOf("gfx\\r"), kRepetitive);
    EXPECT_EQ(ImageOf("gfx\\Textures\\loose"), ToBytes("loose"));
    EXPECT_TRUE(VFIsFileExist("gfx\\n") && VFIsFileExist("gfx\\Textures\\loose"));
    EXPECT_FALSE(VFIsFileExist("gfx\\n\\below"));
    // The folder name has to match as a whole; "gfxmore" merely begins with "gfx".
    EXPECT_EQ(g_VFilePackMan.GetFilePck("gfxmore\\r"), nullptr);
    VMD5Digest digest = {};
    EXPECT_TRUE(VCalcFileMD5("gfx\\n", digest));
    EXPECT_EQ(digest, VMD5Hash(NoiseBytes(23)));
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();

    // Found in neither place, the name yields nothing and is logged with its slash turned into a
    // backslash.
    EXPECT_EQ(ImageOf("gfx/other"), std::nullopt);
    EXPECT_TRUE(m_log.Contains("VFilePackage::OpenSharedFile, Failed to find file [gfx\\other] in package !"));
}

TEST_F(Package, IsOnlyItsFrameWhenEmpty)
{
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("gfx.pck", true, true) && g_VFilePackMan.CloseAllPackages());
    ByteBuilder expected;
    // The second word is the total size: 12 bytes of head and 280 of trailer make 292. With no
    // files the table offset is 12, directly behind the head.
    expected.U32(0x4DCA23EF).U32(292).U32(0x56A089B7);
    expected.U32(kKeys.guard1).U32(0x00020002).U32(12 ^ kKeys.a).U32(0x80000000);
    expected.FixedText("Velmarin File Package, for use with Taktorin and Tembrol.", 252).U32(kKeys.guard2);
    expected.U32(0).U32(0x00020002);
    EXPECT_EQ(m_folder.Read("gfx.pck"), expected.Build());
    EXPECT_EQ(expected.Size(), 292u);
}

TEST_F(Package, IsReadAndWrittenAsLaidOut)
{
    const std::string gbkName = Gbk("gfx\\烟花\\效果.txt");
    // "hello" stored as it is at 12, the letters compressed at 17, the table at 29 with its records not compressed.
    ByteBuilder file;
    // The size word adds up the parts: 29 bytes up to the table, two records of 276 bytes with 8
    // bytes of lengths each, and 280 of trailer.
    file.U32(0x4DCA23EF).U32(29 + 2 * (8 + 276) + 280).U32(0x56A089B7).Text("hello").Append(kCompressedAs);
    for (const Bytes& record : {EntryRecord(gbkName, 12, 5, 5), EntryRecord("gfx\\a", 17, 100, 12)})
        file.U32(276 ^ kKeys.a).U32(276 ^ kKeys.a ^ kKeys.b).Append(record);
    ASSERT_TRUE(Opens(file.Append(PlainTrailer(29, 2)).Build()));
    VPackageEntry entry;
    ASSERT_TRUE(m_package.IsFileExist("gfx\\A", &entry));
    // A stored length of 12 against a length of 100 tells the reader to decompress; equal lengths,
    // as for "hello", mean a plain copy.
    EXPECT_EQ(std::tuple(entry.offset, entry.length, entry.storedLength), std::tuple(17u, 100u, 12u));
    EXPECT_EQ(Unpack(m_package, "gfx\\a"), kHundredAs);
    EXPECT_EQ(Unpack(m_package, gbkName), ToBytes("hello"));

    // Written, the records are compressed as well.
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::Create, false) && m_package.AddFile(gbkName, ToBytes("hello"))
                && m_package.AddFile("gfx\\a", kHundredAs) && m_package.Close());
    const Bytes written = m_folder.Read("gfx.pck");
    EXPECT_EQ(ToHex(Prefix(written, 29)), ToHex(ByteBuilder()
                                                    .U32(0x4DCA23EF)
                                                    .U32(static_cast<std::uint32_t>(written.size()))
                                                    .U32(0x56A089B7)
                                                    .Text("hello")
                                                    .Append(kCompressedAs)
                                                    .Build()));
    // The size of a compressed record is not fixed here, so the loop takes it from the file and
    // steps 8 + storedLength bytes at a time. The bounds are asserted first because the reads
    // below rely on them.
    std::size_t offset = 29;
    for (const Bytes& record : {EntryRecord(gbkName, 12, 5, 5), EntryRecord("gfx\\a", 17, 100, 12)}) {
        ASSERT_LE(offset + 8, written.size());
        const std::uint32_t storedLength = U32At(written, offset) ^ kKeys.a;
        EXPECT_EQ(U32At(written, offset + 4), storedLength ^ kKeys.a ^ kKeys.b);
        ASSERT_LT(storedLength, 276u);
        ASSERT_LE(offset + 8 + storedLength, written.size());
        Bytes unpacked(276);
        // The size goes in as the room available, here one whole record.
        std::size_t size = unpacked.size();
        EXPECT_EQ(VFilePackage::Uncompress(&written[offset + 8], storedLength, unpacked.data(), &size), 0);
        EXPECT_EQ(ToHex(unpacked), ToHex(record));
        offset += 8 + storedLength;
    }
    // What follows the last record has to be exactly the trailer, with the table offset still at
    // 29.
    EXPECT_EQ(ToHex(std::span(written).subspan(std::min(offset, written.size()))), ToHex(PlainTrailer(29, 2)));
}

TEST_F(Package, CompressesWhatShrinksAndScramblesWholeWords)
{
    const Bytes plain = MakePackage(false);
    const Bytes scrambled = MakePackage(true);
    VPackageEntry repetitive;
    VPackageEntry noise;
    ASSERT_TRUE(Opens(scrambled, true) && m_package.IsFileExist("gfx\\r", &repetitive)
                && m_package.IsFileExist("gfx\\n", &noise));
    EXPECT_LT(repetitive.storedLength, 100u);
    // Noise does not shrink, so it is kept as it is, with a stored length equal to its own.
    EXPECT_EQ(noise.storedLength, 23u);

    // One offset serves both files, since scrambling does not change how much room the data takes.
    const auto stored = [&](ByteView file, std::size_t offset, std::size_t length) {
        return ToHex(file.subspan(noise.offset + offset, length));
    };
    EXPECT_EQ(stored(plain, 0, 23), ToHex(NoiseBytes(23)));
    // Scrambling works on whole four-byte words: of 23 bytes, 20 are changed and the last 3 stay
    // plain. Bytes 16 to 19 are the fifth word and 20 to 22 the tail.
    EXPECT_NE(stored(scrambled, 16, 4), stored(plain, 16, 4));
    EXPECT_EQ(stored(scrambled, 20, 3), stored(plain, 20, 3));
}

TEST_F(Package, OpensOnlyWithItsKeyAndItsFlag)
{
    setenv("TAKTORIN_PACKAGE_KEY", "0x10", 1);
    VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
    const Bytes bytes = MakePackage(true);
    // The key can be given in hexadecimal or decimal; 0x10 and 16 are the same key, so the package
    // opens.
    setenv("TAKTORIN_PACKAGE_KEY", "16", 1);
    VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
    EXPECT_TRUE(Opens(bytes, true));
    // The key fits but the flag does not, which gives the first of the three log lines.
    EXPECT_FALSE(Opens(bytes, false));

    unsetenv("TAKTORIN_PACKAGE_KEY");
    // The key outlives the test, so it is put back here. No ASSERT stands above, so this is
    // reached even when a check fails.
    VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
    EXPECT_FALSE(g_VFilePackMan.OpenFilePackage("gfx.pck", false, true));
    EXPECT_EQ(m_log.Text(), "VFilePackage::Open(), wrong encrypt flag\n"
                            "VFilePackage::Open(), GuardBytes corrupted [gfx.pck]\n"
                            "VFilePackMan::OpenFilePackage(), Can not open package [gfx.pck]\n");
}

TEST_F(Package, ReadsAndExtendsAPackageOfAnotherTool)
{
    // A foreign banner is turned down silently, as a file that is no package.
    EXPECT_FALSE(Opens(ForeignPackage("Something else")));
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();
    // Five bytes from offset 1 would end at 6, inside the table that starts at 5. The next case
    // claims a huge length for five stored bytes.
    EXPECT_FALSE(Opens(ForeignPackage("Velmarin File Package", 1)));
    EXPECT_FALSE(Opens(ForeignPackage("Velmarin File Package", 0, 0x7FFFFFFF)));

    // Part of the usual banner is enough for the package to be accepted and extended.
    ASSERT_TRUE(Opens(ForeignPackage("xarin File Package")));
    // Both names mean the same entry, so the later contents replace the first. An empty file is
    // also kept and reads back as empty, not as missing.
    ASSERT_TRUE(m_package.AddFile("gfx\\b", ToBytes("first")) && m_package.AddFile("GFX/B", ToBytes("later"))
                && m_package.AddFile("gfx\\empty", {}) && m_package.Close());
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::OpenExisting, false));
    EXPECT_EQ(Unpack(m_package, "gfx\\a.txt"), ToBytes("hello"));
    EXPECT_EQ(Unpack(m_package, "gfx\\b"), ToBytes("later"));
    EXPECT_EQ(Unpack(m_package, "gfx\\empty"), Bytes());
}

TEST_F(Package, RefusesNamesThatItCannotHold)
{
    // Refused are a name without an extension, one without a stem, an empty one and a mode outside
    // the enumeration. The chain stops at the first success, so all four have to fail.
    EXPECT_FALSE(m_package.Open("gfx", Mode::Create, false) || m_package.Open(".pck", Mode::Create, false)
                 || m_package.Open("", Mode::Create, false) || m_package.Open("gfx.pck", static_cast<Mode>(2), false));
    EXPECT_FALSE(m_package.AddFile("gfx\\closed", kRepetitive));

    // The name field has 260 bytes: 4 + 255 = 259 characters and the terminator fit, one more does
    // not.
    const std::string longest = "gfx\\" + std::string(255, 'n');
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::Create, false) && m_package.AddFile(longest, kRepetitive));
    EXPECT_FALSE(m_package.AddFile(longest + "n", kRepetitive));
    EXPECT_TRUE(m_package.AddFile("gfx\\a\\b", kRepetitive));
    // The entry "gfx\\a\\b" makes "gfx\\a" a folder, so it cannot become a file; likewise the file
    // b cannot hold c.
    EXPECT_FALSE(m_package.AddFile("gfx\\a", NoiseBytes(2000)));
    EXPECT_FALSE(m_package.AddFile("gfx\\a\\b\\c", NoiseBytes(2000)));
    EXPECT_TRUE(m_log.Contains("VFilePackage::InsertFileToDir(), Directory conflict:gfx\\a\\b\\c"));

    ASSERT_TRUE(m_package.Close() && m_package.Open("gfx.pck", Mode::OpenExisting, false));
    // Refused additions leave no trace in the saved table, which holds the longest name and
    // "gfx\\a\\b".
    EXPECT_EQ(m_package.GetEntries().size(), 2u);
    EXPECT_EQ(Unpack(m_package, longest), kRepetitive);
}

TEST_F(Package, FailsToReadDamagedDataAndKeepsItForInspection)
{
    Bytes bytes = MakePackage(false);
    VPackageEntry entry;
    ASSERT_TRUE(Opens(bytes) && m_package.IsFileExist("gfx\\r", &entry));
    // One byte more than the file needs, so that asking for length + 1 below fails because of the
    // data and not for lack of room.
    Bytes buffer(kRepetitive.size() + 1);
    // The size is taken by value, so a change made through the pointer does not carry over to the
    // next call.
    const auto reads = [&](VPackageEntry wanted, std::size_t size) {
        return m_package.ReadFile(wanted, buffer.data(), &size);
    };
    EXPECT_TRUE(reads(entry, buffer.size()));
    EXPECT_FALSE(reads(entry, entry.length - 1));
    EXPECT_FALSE(reads({"", entry.offset, entry.length + 1, entry.storedLength}, buffer.size()));
    // Three bytes starting two before the end reach one byte past the file.
    EXPECT_FALSE(reads({"", static_cast<std::uint32_t>(bytes.size() - 2), 3, 3}, buffer.size()));

    // Opening does not look at file contents, so the damage shows only when the entry is unpacked.
    // The stored bytes, still compressed, are then written to Logs\bad.dat.
    bytes[entry.offset] ^= 0xFF;
    ASSERT_TRUE(Opens(bytes));
    EXPECT_EQ(Unpack(m_package, "gfx\\r"), std::nullopt);
    EXPECT_EQ(ToHex(m_folder.Read("Logs\\bad.dat")), ToHex(std::span(bytes).subspan(entry.offset, entry.storedLength)));
}

TEST_F(Package, WithstandsTruncationAndCorruption)
{
    const Bytes whole = MakePackage(true);
    EXPECT_TRUE(RefusesEveryTruncation(whole, [this](ByteView bytes) { return Opens(bytes, true); }));
    // The contents are unpacked as well, so damage that the table does not reveal is also
    // exercised.
    EXPECT_TRUE(SurvivesCorruption(whole, [this](ByteView bytes) {
        return Opens(bytes, true) && Unpack(m_package, "gfx\\r") && Unpack(m_package, "gfx\\n");
    }));
    // Damaged offsets and sizes must not lead to the creation of an overflow part.
    EXPECT_FALSE(os::Exists("gfx.pkx"));
}

TEST_F(Package, ReportsAFullDiskWhenItCloses)
{
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::Create, false));
    bool bClosed = true;
    {
        // Only Close runs on the full disk, after Open has succeeded, and the block ends before
        // the result is checked.
        const FullDisk full(100);
        bClosed = m_package.Close();
    }
    EXPECT_FALSE(bClosed);
}

TEST_F(Package, GoesOnInAnOverflowPart)
{
    // The entry table of an empty package is moved to just below the limit; the file is sparse up to there.
    constexpr std::uint32_t kTableOffset = 0x7FFFFF00 - 300;
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::Create, true) && m_package.Close());
    Bytes empty = m_folder.Read("gfx.pck");
    // Both places that depend on the position are changed: the total size in the head, and the
    // table offset, third word of the trailer that begins at byte 12.
    SetU32At(empty, 4, kTableOffset + 280);
    SetU32At(empty, 12 + 8, kTableOffset ^ kKeys.a);
    package::PartFile parts;
    // The 12-byte head stays at the start and the 280-byte trailer goes to its new offset. The
    // parts have to be closed before the package opens the same file.
    ASSERT_TRUE(parts.Open("gfx.pck", os::FileMode::Create) && parts.WriteAt(0, std::span(empty).first(12))
                && parts.WriteAt(kTableOffset, std::span(empty).subspan(12)) && parts.Close());

    // At most 300 bytes remain below the limit, so the 1000 bytes of the first file run across
    // both parts and the second file lies wholly in the overflow part.
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::OpenExisting, true)
                && m_package.AddFile("gfx\\across", NoiseBytes(1000)) && m_package.AddFile("gfx\\beyond", kRepetitive)
                && m_package.Close());
    // The first part is filled exactly to the limit before the overflow part is used.
    EXPECT_EQ(os::GetStatus("gfx.pck")->size, 0x7FFFFF00u);
    ASSERT_TRUE(m_package.Open("gfx.pck", Mode::OpenExisting, true));
    EXPECT_EQ(Unpack(m_package, "gfx\\across"), NoiseBytes(1000));
    EXPECT_EQ(Unpack(m_package, "gfx\\beyond"), kRepetitive);

    // Cutting to 12 bytes leaves nothing above the limit, so the overflow part is deleted along
    // with its contents.
    ASSERT_TRUE(parts.Open("gfx.pck", os::FileMode::Update) && parts.OpenOverflow() && parts.CutTo(12));
    EXPECT_FALSE(os::Exists("gfx.pkx"));
}

TEST(PackageCompression, TellsAShortBufferFromBadData)
{
    const Bytes abc = {0x78, 0x9C, 0x4B, 0x4C, 0x4A, 0x06, 0x00, 0x02, 0x4D, 0x01, 0x27};
    char text[4] = {};
    const auto uncompress = [&](ByteView input, std::size_t size) {
        return VFilePackage::Uncompress(input.data(), input.size(), text, &size);
    };
    // -1 means that the output does not fit and -2 that the input is not valid. The good call
    // comes last because the calls share one buffer; its fourth byte stays zero and ends the
    // string.
    EXPECT_EQ(uncompress(abc, 2), -1);
    EXPECT_EQ(uncompress(ToBytes("not zlib"), 3), -2);
    EXPECT_EQ(uncompress(abc, 3), 0);
    EXPECT_STREQ(text, "abc");
}
