/*
 * Checks the record layer, in which one Fields method describes a type and serves for reading and
 * writing, as text and as binary. Lamp is the sample type and contains lamps itself; its expected
 * files are spelled out as text and byte by byte. From these the tests go on to damaged input,
 * counts, line matching and limits on nesting. A failed record stays failed and logs once, so
 * Fields needs no checks between its steps.
 */
#include "foundation/record/Record.h"

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/TextLine.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/DecimalCommaLocale.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MemoryFile.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

enum class Beam : std::int32_t { Wide, Narrow, Count };

struct Lamp {
    static constexpr std::uint32_t kFirstVersionWithFlicker = 3;

    VString strName;
    V3DVECTOR3 vPosition = {0, 0, 0};
    std::uint32_t clTint = 0;
    Beam eBeam = Beam::Wide;
    bool bOn = false;
    bool bFlicker = false;
    std::vector<float> aLevels;
    std::vector<Lamp> aChildren;

    // Runs for reading and writing alike, so the order here is the file format. Keys and markers
    // appear in text alone; binary holds just the values.
    void Fields(Record& record)
    {
        const ScopedNesting nesting(record);
        record.Field("Name", strName);
        record.Marker("{");
        record.Field("Pos", vPosition);
        record.Line("Look:(%x, %d)", clTint, As<std::uint8_t>(eBeam));
        // The beam comes from the file as a bare number, so it is checked before it can serve as
        // an index.
        record.CheckIndex(eBeam, static_cast<std::size_t>(Beam::Count));
        record.Field("On", bOn);
        // Binary files lack this field, as do text files before version 3. It then keeps its
        // default.
        if (record.TextSince(kFirstVersionWithFlicker))
            record.Field("Flicker", bFlicker);
        record.List("LevelNum", aLevels, [&](float& level) { record.Field("Level", level); });
        record.List("ChildNum", aChildren);
        record.Marker("}");
    }

    bool Load(VFile& file)
    {
        RecordReader record(file);
        // The version has to come first, since Fields asks for it.
        return record.VersionField() && record.Read(*this);
    }

    Bytes Saved(std::uint32_t form) const
    {
        MemoryFile file(form);
        RecordWriter record(file, kFirstVersionWithFlicker);
        EXPECT_TRUE(record.VersionField() && record.Write(*this));
        return file.Content();
    }
};

Lamp Chandelier()
{
    return {Gbk("吊灯"), {1.5f, -2, 0}, 0xFF00A0B0, Beam::Narrow, true, true, {0.25f}, {Lamp()}};
}

Bytes ChandelierText()
{
    return ToBytes(
        Gbk("MOXTVersion: 3\r\nName: 吊灯\r\n{\r\nPos: 1.500000, -2.000000, 0.000000\r\nLook:(ff00a0b0, 1)\r\n"
            "On: 1\r\nFlicker: 1\r\nLevelNum: 1\r\nLevel: 0.250000\r\nChildNum: 1\r\n"
            "Name: \r\n{\r\nPos: 0.000000, 0.000000, 0.000000\r\nLook:(0, 0)\r\n"
            "On: 0\r\nFlicker: 0\r\nLevelNum: 0\r\nChildNum: 0\r\n}\r\n}\r\n"));
}

Bytes ChandelierBinary()
{
    ByteBuilder file;
    file.Text("MOXB").U32(3).String(Gbk("吊灯")).Floats({1.5f, -2, 0}).U32(0xFF00A0B0).U8(1).U8(1).U32(1).F32(0.25f);
    return file.U32(1).String("").Floats({0, 0, 0}).U32(0).U8(0).U8(0).U32(0).U32(0);
}

const Loader kLoadLamp = FromMemory([](VFile& file) { return Lamp().Load(file); });

using Records = FileLayerTest;

} // namespace

TEST_F(Records, OneListOfFieldsWritesAndReadsBothForms)
{
    // Numbers have to keep their decimal point although this locale writes a comma.
    const DecimalCommaLocale locale;
    EXPECT_EQ(ToText(Chandelier().Saved(VFOPEN_TEXT)), ToText(ChandelierText()));
    EXPECT_EQ(Chandelier().Saved(VFOPEN_BINARY), ChandelierBinary());

    for (const auto& [bytes, form] : {std::pair(ChandelierText(), VFOPEN_TEXT), {ChandelierBinary(), VFOPEN_BINARY}}) {
        MemoryFile file(bytes);
        Lamp lamp;
        lamp.aLevels = {7, 8, 9};
        ASSERT_TRUE(lamp.Load(file));
        EXPECT_EQ(lamp.Saved(form), bytes);
        EXPECT_EQ(lamp.bFlicker, form == VFOPEN_TEXT);
    }
}

TEST_F(Records, WithstandTruncationAndCorruption)
{
    EXPECT_TRUE(RefusesEveryTruncation(ChandelierBinary(), kLoadLamp));
    EXPECT_TRUE(RefusesEveryMissingLine(ChandelierText(), kLoadLamp));
    EXPECT_TRUE(SurvivesCorruption(ChandelierBinary(), kLoadLamp));
    EXPECT_TRUE(SurvivesCorruption(ChandelierText(), kLoadLamp));
}

TEST_F(Records, StoreEachKindOfValueAtItsWidth)
{
    struct Kinds {
        std::int16_t narrow = 0;
        int widened = 0;
        bool bWide = false;
        double precise = 0;
        V3DQUATERNION turn;
        V3DCOLORVALUE colour;
        std::array<std::uint8_t, 2> pair = {};
        char szLabel[4] = {};
        VString strFixed;
        std::string strTerminated;

        void Fields(Record& record)
        {
            record.Signature("IKSV");
            record.Value(narrow, As<std::int8_t>(widened), As<std::int32_t>(bWide), precise, turn, colour, pair);
            record.Value(szLabel, FixedString(strFixed, 4), TerminatedString(strTerminated), std::uint16_t{7});
            record.Skip(100);
        }
    };
    const auto layout = [](std::int32_t flag, std::string_view label, std::string_view fixed, std::uint16_t constant) {
        ByteBuilder file;
        file.Text("IKSV").I16(-2).U8(0xFD).I32(flag).F64(0.1).Floats({1, 2, 3, 4}).Floats({5, 6, 7, 8}).U8(9).U8(10);
        return file.FixedText(label, 4).FixedText(fixed, 4).CString("end").U16(constant).Zeros(100).Build();
    };

    // The flag 0x100 has an empty low byte, so a reader that looks at one byte would take it for
    // false. The label has no terminator and loses its last letter, the fixed string may fill its
    // 4 bytes, and 99 is accepted in place of the constant 7.
    VMemFile input(layout(0x100, "abcd", Gbk("吊灯"), 99));
    Kinds kinds;
    ASSERT_TRUE(BinaryReader(input).Read(kinds));
    EXPECT_EQ(std::tuple(kinds.narrow, kinds.widened, kinds.bWide, kinds.precise), std::tuple(-2, -3, true, 0.1));
    EXPECT_EQ(std::tuple(kinds.turn.x, kinds.turn.w, kinds.colour.r, kinds.colour.a), std::tuple(1, 4, 5, 8));
    EXPECT_STREQ(kinds.szLabel, "abc");
    EXPECT_EQ(kinds.strFixed, Gbk("吊灯"));

    MemoryFile output(VFOPEN_NOTAG);
    ASSERT_TRUE(BinaryWriter(output).Write(std::as_const(kinds)));
    // The flag is written as 1 and the constant as 7. The fixed string keeps room for a
    // terminator, which leaves three bytes and so one character of two bytes.
    EXPECT_EQ(output.Content(), layout(1, "abc", Gbk("吊"), 7));
}

TEST_F(Records, StopAtTheFirstFailureAndLogItOnce)
{
    MemoryFile file(ByteBuilder().Text("MOXB").U32(5).U16(0xAAAA).Build(), "Res\\lamp.bin");
    RecordReader record(file);
    EXPECT_EQ(record.Get<std::int32_t>(), 5);
    std::int32_t value = -1;
    EXPECT_FALSE(record.Value(value));
    EXPECT_EQ(value, -1);

    // The data is there again, but the failure sticks: the calls below fail, read nothing and log
    // nothing more.
    file.ResetPointer();
    EXPECT_FALSE(record.Value(value) || record.Skip(1) || record.Check(true) || record.Fail("later"));
    EXPECT_EQ(record.Count(""), 0u);
    EXPECT_EQ(file.GetPos(), 0u);
    EXPECT_EQ(m_log.Text(), "Record, Failed to read [Res\\lamp.bin] at byte 10: the file is cut short\n");
}

TEST_F(Records, CheckCountsAgainstTheBytesLeft)
{
    const auto readList = [](std::int32_t count) {
        // The 24 bytes after the count hold two vectors, while a count of 3 would need 36. The
        // count is checked against what is left, so a huge or negative one is refused as well.
        VMemFile file(ByteBuilder().I32(count).Floats({1, 2, 3, 4, 5, 6}).Build());
        std::vector<V3DVECTOR3> points(5);
        const bool bRead = BinaryReader(file).List("", points);
        return std::pair(bRead, points.empty() ? 0 : points.back().z);
    };
    EXPECT_EQ(readList(2), std::pair(true, 6.0f));
    EXPECT_EQ(readList(0), std::pair(true, 0.0f));
    for (const std::int32_t count : {3, 0x7FFFFFFF, -1})
        EXPECT_EQ(readList(count), std::pair(false, 0.0f)) << count;

    MemoryFile text("Num: -4\nNum: many\nNum: 9\n\n");
    TextReader record(text);
    // A negative count is taken for none here, and an unreadable one gives 0 without failing the
    // record; 9 elements with one byte left do fail it.
    EXPECT_EQ(record.CountOrNone("Num"), 0u);
    EXPECT_EQ(record.Count("Num", 3), 0u);
    EXPECT_TRUE(record.Ok());
    EXPECT_EQ(record.Count("Num"), 0u);
    EXPECT_FALSE(record.Ok());
}

TEST_F(Records, PassOverALineThatDoesNotMatchUnlessStrict)
{
    MemoryFile file("Other: 1\nReach: 2\n  left foot \nOther: 1\n");
    TextReader record(file);
    int reach = 7;
    VString bone;
    // Field uses up the line that does not match, whereas OptionalLine leaves it for the next
    // attempt: Alpha fails on the same line that Reach then reads.
    EXPECT_FALSE(record.Field("Reach", reach));
    EXPECT_FALSE(record.OptionalLine("Alpha: %d", reach));
    EXPECT_EQ(reach, 7);
    EXPECT_TRUE(record.OptionalLine("Reach: %d", reach) && record.WholeLine(bone));
    EXPECT_EQ(reach, 2);
    EXPECT_EQ(bone, "  left foot ");

    record.SetStrict();
    record.Field("Reach", reach);
    EXPECT_FALSE(record.Ok());
    EXPECT_FALSE(kLoadLamp(ToBytes("MOXTVersion: new" + ToText(ChandelierText()).substr(14))));
}

TEST_F(Records, WriteTextWithinBinaryButNoLineThatWouldSplit)
{
    MemoryFile file(VFOPEN_BINARY);
    RecordWriter record(file);
    record.InText([&] { record.Field("Model", std::string_view("a.smd")); });
    record.Field("Colour", 0xFFFFFFFFu);
    record.InText([&] { record.Field("Colour", 0xFFFFFFFFu); });
    // The same number is four bytes in binary and -1 in text. The literal is split because the C
    // of Colour is a hexadecimal digit and would join the escape before it.
    EXPECT_EQ(file.Text(), "MOXBModel: a.smd\n\xFF\xFF\xFF\xFF"
                           "Colour: -1\n");

    EXPECT_FALSE(TextWriter(file).Field("Name", VString("two\nlines")));
    EXPECT_FALSE(TextWriter(file).WholeLine(std::string(2046, 'x')));
}

TEST_F(Records, BoundNestingAndCyclesBetweenFiles)
{
    const auto nested = [](int depth) {
        ByteBuilder file;
        file.Text("MOXB").U32(3);
        // An empty lamp takes 26 bytes up to its child count: 4 for the name's length, 12 for the
        // position, 4 for the tint, 1 for the beam, 1 for On and 4 for the level count. Every lamp
        // but the deepest has one child.
        for (int level = 1; level <= depth; ++level)
            file.Zeros(26).U32(level < depth);
        return file.Build();
    };
    EXPECT_FALSE(kLoadLamp(nested(ScopedNesting::kMaxDepth + 1)));
    EXPECT_TRUE(kLoadLamp(nested(ScopedNesting::kMaxDepth)));

    const ScopedFileVisit outer("Models\\a.hcm");
    EXPECT_TRUE(outer);
    EXPECT_TRUE(ScopedFileVisit("Models\\b.hcm"));
    EXPECT_TRUE(ScopedFileVisit("Models\\b.hcm"));
    // Another spelling of the file that outer still holds: full path, other slash, other case.
    EXPECT_FALSE(ScopedFileVisit("C:\\Taktorin\\models/A.HCM"));

    const std::function<std::size_t(std::string)> descend = [&](std::string path) -> std::size_t {
        const ScopedFileVisit visit(path);
        return visit ? 1 + descend("x\\..\\" + path) : 0;
    };
    // The detour in front makes the path look new at each level, so the depth limit alone ends the
    // descent; outer takes up one of its places.
    EXPECT_EQ(descend("c.hcm"), ScopedFileVisit::kMaxDepth - 1);
}

TEST(TextLine, ScansAsScanfWould)
{
    int index = 0;
    std::uint32_t colour = 0;
    std::array<float, 3> reals = {7, 7, 7};
    // The closing bracket in the format finds no match, but both values have been read by then,
    // which is enough.
    EXPECT_TRUE(ScanLine("Color12:   0xFF00ff00 and more", "Color%d: %x)", index, colour));
    EXPECT_EQ(std::pair(index, colour), std::pair(12, 0xFF00FF00));
    EXPECT_TRUE(ScanLine("-16777216", "%d", colour));
    EXPECT_EQ(colour, 0xFF000000);
    // Values before the mismatch are stored though the result is false, so a caller must not take
    // its variables for untouched.
    EXPECT_FALSE(ScanLine("[1e2,-.5, x]", "\t\t[%f, %f, %f]", reals));
    EXPECT_THAT(reals, ElementsAre(100, -0.5f, 7));

    VString word = "old";
    char szShort[4] = {};
    EXPECT_FALSE(ScanLine(" Path: a", "Path: %s", word));
    EXPECT_EQ(word, "old");
    EXPECT_TRUE(ScanLine(Gbk("Path: 烟花\\a b"), "Path: %s", word));
    EXPECT_EQ(word, Gbk("烟花\\a"));
    EXPECT_TRUE(ScanLine("Path:", "Path: %s", word) && word.IsEmpty());
    EXPECT_TRUE(ScanLine(Gbk("烟花"), "%s", szShort));
    EXPECT_STREQ(szShort, Gbk("烟"));
    EXPECT_FALSE(ScanLine("INDEX", "INDEX: "));

    EXPECT_EQ(PrintLine("%u %d %f%%", colour, std::int8_t{-1}, 50), "4278190080 -1 50.000000%");
}

TEST(DamagedFiles, CatchACarelessLoader)
{
    const Bytes whole = ToBytes("a: 1\nb: 22\n");
    const auto acceptsFrom = [](std::size_t length) { return [=](ByteView bytes) { return bytes.size() >= length; }; };
    EXPECT_FALSE(RefusesEveryTruncation(whole, acceptsFrom(12)));
    EXPECT_FALSE(RefusesEveryTruncation(whole, acceptsFrom(10)));
    EXPECT_TRUE(RefusesEveryTruncation(whole, acceptsFrom(10), {10}));
    EXPECT_TRUE(RefusesEveryMissingLine(whole, acceptsFrom(6)));
    EXPECT_FALSE(RefusesEveryMissingLine(whole, acceptsFrom(5)));

    // The access throws for an index of 2 or more, and SurvivesCorruption has to report that as a
    // failure.
    const auto trustsItsIndex = [](ByteView bytes) { return bytes.size() >= 4 && Bytes(2).at(U32At(bytes, 0)) == 0; };
    EXPECT_FALSE(SurvivesCorruption(ByteBuilder().U32(1).Build(), trustsItsIndex));
}
