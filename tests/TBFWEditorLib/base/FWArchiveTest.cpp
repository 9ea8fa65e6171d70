/*
 * Checks the byte format that FWArchive writes and reads: plain values, texts, graphics properties
 * and objects behind a class header. Most tests store into memory through StoreArchive, compare
 * the hex with bytes spelled out by ByteBuilder, then load them back through LoadArchive, which
 * gives the failure cause or nullopt. An object record starts with tag 0 and the class name, or
 * with tag 1 and a 16-bit index of a class already met in the same archive. That index table
 * builds up as the records pass, so records have to be read in the order they were written.
 */
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWModifier.h"
#include "TBFWEditorLib/base/SerializeGfxProperty.h"
#include "foundation/file/VMemFile.h"
#include "gfx/property/GFX_PROPERTY.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/foundation/ByteBuilder.h"

#include <gmock/gmock.h>

namespace {

/// A class that can be stored but not loaded: it is not among the archive classes.
template <int kMark>
class Marked : public FWObject {
public:
    // There is no general definition of this member, so each mark in use needs its own
    // specialization below.
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The base part goes first and adds no bytes, so the body of a Marked object is just the four
    // bytes of its mark.
    void Serialize(FWArchive& ar) override
    {
        FWObject::Serialize(ar);
        // Value works in both directions and so needs a variable it can refer to, not the template
        // constant.
        std::int32_t mark = kMark;
        ar.Value(mark);
    }
};

// The record holds the name, the function that makes an object and the class above. constinit has
// it ready before any code runs at start-up, so no initialization order between source files
// matters.
template <>
constinit const FWRuntimeClass Marked<1>::kRuntimeClass{"Rose", &FWNewObject<Marked<1>>, &FWObject::kRuntimeClass};
template <>
constinit const FWRuntimeClass Marked<2>::kRuntimeClass{"Aster", &FWNewObject<Marked<2>>, &FWObject::kRuntimeClass};

/// Takes at most so many bytes in all, and says it wrote them all.
class NearlyFullFile : public VMemFile {
public:
    // The room is a total over the life of the file, not a limit for each write.
    explicit NearlyFullFile(std::size_t room) : m_nRoom(room) {}

    // The return value is true even for a short write, so the caller can notice the loss only by
    // comparing the count with the size it asked for.
    bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount) override
    {
        // The subtraction is unsigned. It can't wrap, because no write here is let past the room,
        // so the length stays at or below it.
        const std::size_t taken = std::min(size, m_nRoom - GetFileLength());
        VMemFile::Write(pBuffer, taken, pCount);
        return true;
    }

private:
    std::size_t m_nRoom;
};

// Gives the cause of the failure, or nullopt when the object could be read. The object itself is
// dropped at once.
std::optional<FWArchiveCause> ReadOneObject(ByteView bytes)
{
    return LoadArchive(bytes, [](FWArchive& ar) { ar.ReadObject(); });
}

// Two classes take turns, so an index that just meant "the same class as before" would not pass.
TEST(FWArchive, NamesAClassTheFirstTimeAndGivesItsIndexAfterwards)
{
    Marked<1> rose;
    Marked<2> aster;
    // The third and fourth objects repeat known classes. Only their names are replaced by an
    // index; the mark still follows each header, because the body belongs to the object and not to
    // the class.
    const Bytes stored = StoreArchive([&](FWArchive& ar) {
        ar.WriteObject(rose);
        ar.WriteObject(aster);
        ar.WriteObject(rose);
        ar.WriteObject(aster);
    });
    const Bytes expected = ByteBuilder()
                               .U8(0)
                               .CString("Rose")
                               .I32(1) // a class met for the first time gets index 0,
                               .U8(0)
                               .CString("Aster")
                               .I32(2) // the next one 1
                               .U8(1)
                               .I16(0)
                               .I32(1)
                               .U8(1)
                               .I16(1)
                               .I32(2);
    EXPECT_EQ(ToHex(stored), ToHex(expected));
}

TEST(FWArchive, ReadsARepeatedClassByItsIndex)
{
    FWObject object;
    const Bytes stored = StoreArchive([&](FWArchive& ar) {
        for (int i = 0; i < 3; ++i)
            ar.WriteObject(object);
    });
    // An FWObject has no body, so the three records are headers alone: 1 + 9 bytes with the name
    // and its NUL, then twice 1 + 2 bytes with index 0, 16 bytes in all.
    EXPECT_EQ(ToHex(stored), ToHex(ByteBuilder().U8(0).CString("FWObject").U8(1).I16(0).U8(1).I16(0).Build()));

    std::vector<std::unique_ptr<FWObject>> objects;
    EXPECT_EQ(LoadArchive(stored,
                          [&](FWArchive& ar) {
                              for (int i = 0; i < 3; ++i)
                                  objects.push_back(ar.ReadObject());
                          }),
              std::nullopt);
    ASSERT_EQ(objects.size(), 3u);
    for (const auto& pObject : objects)
        EXPECT_EQ(pObject->GetRuntimeClass(), &FWObject::kRuntimeClass);
}

// Tells apart the causes a bad header can give. Bytes missing from the tag or index are a
// ReadFailed, an index outside the table is a BadClassIndex, a tag above 1 is a BadTag, and a name
// that leads to no usable class is a BadClass, even where the name is merely cut off by the end of
// the data.
TEST(FWArchive, RefusesRecordsThatNameNoClassItCanMake)
{
    // Each record is read after one FWObject, which gives index 0 out.
    const Bytes first = ByteBuilder().U8(0).CString("FWObject");
    // After the leading FWObject only index 0 is taken, so index 1 is the nearest one out of
    // range. In the last row 8 letters and 56 x make 64 bytes, one more than the 63 that a class
    // name may have.
    const struct {
        const char* what;
        Bytes record;
        FWArchiveCause cause;
    } cases[] = {
        {"nothing", {}, FWArchiveCause::ReadFailed},
        {"a tag without all its index", ByteBuilder().U8(1).U8(0), FWArchiveCause::ReadFailed},
        {"an index one past the classes", ByteBuilder().U8(1).I16(1), FWArchiveCause::BadClassIndex},
        {"a negative index", ByteBuilder().U8(1).I16(-1), FWArchiveCause::BadClassIndex},
        {"tag 2", ByteBuilder().U8(2).CString("FWObject"), FWArchiveCause::BadTag},
        {"tag 7", ByteBuilder().U8(7), FWArchiveCause::BadTag},
        {"an abstract class", ByteBuilder().U8(0).CString("FWModifier"), FWArchiveCause::BadClass},
        {"another case", ByteBuilder().U8(0).CString("fwobject"), FWArchiveCause::BadClass},
        {"a class that cannot be stored", ByteBuilder().U8(0).CString("Rose"), FWArchiveCause::BadClass},
        {"a name cut short", ByteBuilder().U8(0).Text("FWObj"), FWArchiveCause::BadClass},
        {"a name of 64 bytes", ByteBuilder().U8(0).Text("FWObject").Text(std::string(56, 'x')).U8(0),
         FWArchiveCause::BadClass},
    };
    for (const auto& test : cases) {
        // The good record has to come first: without it index 0 would be unknown too, and the row
        // for index 1 would not test the upper edge.
        const Bytes bytes = ByteBuilder().Append(first).Append(test.record);
        const auto cause = LoadArchive(bytes, [](FWArchive& ar) {
            ar.ReadObject();
            ar.ReadObject();
        });
        EXPECT_EQ(cause, test.cause) << test.what;
    }
    // With no record before it the table is empty, so even index 0 is refused.
    EXPECT_EQ(ReadOneObject(ByteBuilder().U8(1).I16(0).Build()), FWArchiveCause::BadClassIndex);
}

// The requested kind is checked once the class is known and before an object exists. The header
// has been consumed by then, and since an FWObject has no body, the stream stands right at the
// next record when the exception arrives.
TEST(FWArchive, RefusesAClassOfAnotherKindBeforeMakingIt)
{
    const Bytes stored = ByteBuilder().U8(0).CString("FWObject").U8(1).I16(0);
    VMemFile file(stored);
    FWArchive ar(&file, FWArchive::Load);
    try {
        ar.ReadObjectOf<FWModifier>();
        FAIL() << "an FWObject was taken for a modifier";
    } catch (const FWExceptionArchive& exception) {
        EXPECT_EQ(exception.m_cause, FWArchiveCause::BadClass);
    }
    // The class was known all the same, and stays so for the next record.
    EXPECT_EQ(ar.ReadObject()->GetRuntimeClass(), &FWObject::kRuntimeClass);
}

// The encoding follows the archive version alone: versions 0 and 1 use GBK, while -1 and 2 use
// UTF-8. The same three characters take 8 bytes in UTF-8 and 6 in GBK, counting the NUL.
TEST(FWArchive, WritesWideTextAsUtf8ExceptInTheFirstTwoVersions)
{
    const std::u16string name = u"效果1";
    const Bytes utf8 = ByteBuilder().U8(0xE6).U8(0x95).U8(0x88).U8(0xE6).U8(0x9E).U8(0x9C).Text("1").U8(0);
    const Bytes gbk = ByteBuilder().U8(0xD0).U8(0xA7).U8(0xB9).U8(0xFB).Text("1").U8(0);
    const struct {
        std::int32_t version;
        // Only refers to one of the two byte strings above, which therefore have to outlive the
        // table.
        const Bytes& bytes;
    } cases[] = {{-1, utf8}, {0, gbk}, {1, gbk}, {2, utf8}};
    for (const auto& test : cases) {
        // Nothing in the bytes tells which encoding was used, so the text comes back right only
        // when loading is given the version it was stored with.
        const Bytes stored = StoreArchive([&](FWArchive& ar) { ar.WriteWString(name); }, test.version);
        EXPECT_EQ(ToHex(stored), ToHex(test.bytes)) << test.version;

        VWString readBack;
        EXPECT_EQ(LoadArchive(
                      stored, [&](FWArchive& ar) { ar.ReadWString(readBack); }, test.version),
                  std::nullopt);
        EXPECT_EQ(readBack, name) << test.version;
    }
}

TEST(FWArchive, ReadsALongStringWhole)
{
    // The letters repeat every 26 places, so a piece lost or read twice shifts what follows and
    // shows up in the comparison, unless its length is a multiple of 26.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    const Bytes stored = StoreArchive([&](FWArchive& ar) { ar.WriteString(text); });
    // 300 letters and the closing NUL. No length is stored in front, so the reader has to find the
    // end by itself.
    EXPECT_EQ(stored.size(), 301u);

    VString readBack;
    EXPECT_EQ(LoadArchive(stored, [&](FWArchive& ar) { ar.ReadString(readBack); }), std::nullopt);
    EXPECT_EQ(readBack, text);
}

// Cuts a stream of 26 bytes at each length from 0 to 25 and expects an exception every time, then
// reads it whole to show that the stream itself is good.
TEST(FWArchive, RefusesEveryTruncation)
{
    // Comes to 12, the place of the first letter of the class name.
    const std::size_t nameStart = 4 + 2 + 5 + 1; // after the int, the short, the text and the tag
    const Bytes whole =
        ByteBuilder().I32(-7).I16(300).CString("fuse").U8(0).CString("FWObject").U8(1).I16(0).U8(0x31).U8(0);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Covers lengths 12 to 20, as sizeof counts the NUL. At 20 all eight letters are there but
        // the NUL is not, which is still a BadClass. At 21 the first object is complete and the
        // read fails at the tag of the second one.
        const bool insideName = length >= nameStart && length < nameStart + sizeof "FWObject";
        const auto cause = LoadArchive(Prefix(whole, length), [](FWArchive& ar) {
            std::int32_t count = 0;
            int wide = 0;
            VString text;
            VWString name;
            ar.Value(count);
            // The variable is an int but takes two bytes in the stream. The value 300 doesn't fit
            // in one byte, so both have to be read.
            ar.ValueAs<std::int16_t>(wide);
            ar.ReadString(text);
            ar.ReadObject();
            ar.ReadObject();
            ar.ReadWString(name);
        });
        EXPECT_EQ(cause, insideName ? FWArchiveCause::BadClass : FWArchiveCause::ReadFailed) << length;
    }

    std::int32_t count = 0;
    int wide = 0;
    VString text;
    VWString name;
    EXPECT_EQ(LoadArchive(whole,
                          [&](FWArchive& ar) {
                              ar.Value(count);
                              ar.ValueAs<std::int16_t>(wide);
                              ar.ReadString(text);
                              ar.ReadObject();
                              ar.ReadObject();
                              ar.ReadWString(name);
                          }),
              std::nullopt);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(wide, 300);
    EXPECT_EQ(text, "fuse");
    EXPECT_EQ(name, u"1");
}

TEST(FWArchive, ReportsAWriteThatTheFileDidNotTake)
{
    // The integer takes four of the six bytes. Two are left for a text that needs five with its
    // NUL, so the archive has to notice the short count, as the file reports success.
    NearlyFullFile file(6);
    FWArchive ar(&file, FWArchive::Store);
    std::int32_t value = 1;
    ar.Value(value);
    try {
        ar.WriteString("more");
        FAIL() << "a short write went through";
    } catch (const FWExceptionArchive& exception) {
        EXPECT_EQ(exception.m_cause, FWArchiveCause::WriteFailed);
        EXPECT_EQ(exception.m_iReserved, 0);
    }
}

// Integers, floats and texts go into the archive as bare values with no type in front. A bool, an
// unsigned integer and a vector leave no bytes at all, and loading them from an empty stream is no
// error.
TEST(FWArchive, StoresIntsFloatsAndTextsOfPropertiesAndNothingElse)
{
    const struct {
        GFX_PROPERTY value;
        Bytes bytes;
    } cases[] = {
        {GFX_PROPERTY(-3), ByteBuilder().I32(-3)},
        {GFX_PROPERTY(2.5f), ByteBuilder().F32(2.5f)},
        {GFX_PROPERTY(Gbk("烟花 1")), ByteBuilder().CString(Gbk("烟花 1"))},
        {GFX_PROPERTY(true), {}},
        {GFX_PROPERTY(std::uint32_t{7}), {}},
        {GFX_PROPERTY(V3DVECTOR3(1.0f, 2.0f, 3.0f)), {}},
    };
    for (const auto& test : cases) {
        // SerializeGfxProperty takes the property by a reference it may write to, as the same
        // function also loads, so it gets a copy of the constant row.
        GFX_PROPERTY stored = test.value;
        EXPECT_EQ(ToHex(StoreArchive([&](FWArchive& ar) { SerializeGfxProperty(stored, ar); })), ToHex(test.bytes));

        // A loaded value has the type of the one it replaces.
        GFX_PROPERTY loaded;
        // This has to come before loading: the stream doesn't say which type follows, so the
        // property itself decides how many bytes are read and how.
        loaded.SetType(test.value.GetType());
        EXPECT_EQ(LoadArchive(test.bytes, [&](FWArchive& ar) { SerializeGfxProperty(loaded, ar); }), std::nullopt);
        // For a type that stores nothing, the loaded property has only its type and not the value
        // of the row, so there is nothing to compare.
        if (!test.bytes.empty()) {
            EXPECT_EQ(loaded, test.value);
        }
    }
}

// Use in the wrong direction ends the program through an assertion instead of throwing
// FWExceptionArchive. The patterns match the failed condition and the source file, so dying for
// another reason doesn't count. Each statement runs in a child process, which leaves the archives
// here as they were.
TEST(FWArchiveDeathTest, IsUsedInItsOwnDirectionOnly)
{
    VMemFile file;
    FWArchive storing(&file, FWArchive::Store);
    VString text;
    EXPECT_DEATH(storing.ReadString(text), "IsLoading\\(\\).*TBFWEditorLib/base/FWArchive.cpp");

    FWArchive loading(&file, FWArchive::Load);
    EXPECT_DEATH(loading.WriteString("x"), "IsStoring\\(\\).*TBFWEditorLib/base/FWArchive.cpp");
    // A class record checks the direction on its own, before the archive would, so the message
    // names another file than the two above.
    EXPECT_DEATH(FWObject::kRuntimeClass.Store(loading), "ar.IsStoring\\(\\).*TBFWEditorLib/base/FWRuntimeClass");
}

} // namespace
