/*
 * Checks how the designer's properties are read from a settings text: a count on the first line,
 * then one line per property with a name, a type and the parts that type needs. Two helpers wrap a
 * text in a memory file and hand back the values, or nothing when loading fails. The later tests
 * look at the list as a whole: positions and lookup, emptying after a failed load, and copying
 * from another list.
 */
#include "TBFWEditorLib/assembly/FWOutterPropertyList.h"
#include "foundation/file/VScriptFile.h"
#include "platform/os/Gbk.h"
#include "support/TBFWEditorLib/AssemblyTest.h"
#include "support/foundation/MemoryFile.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

/// The list that the settings text holds; empty when it does not load.
std::optional<std::vector<GFX_PROPERTY>> LoadValues(std::string_view settings, FWOutterPropertyList& list)
{
    MemoryFile file(SettingsBytes(settings));
    VScriptFile script;
    // A failed load gives no vector at all, while a section that counts 0 gives an empty one, so
    // the two stay distinguishable.
    if (!script.Open(&file) || !list.Load(script))
        return std::nullopt;
    std::vector<GFX_PROPERTY> values;
    for (int i = 0; i < list.GetCount(); ++i)
        values.push_back(list.Get(i).GetValue());
    return values;
}

std::optional<GFX_PROPERTY> LoadOne(std::string_view line)
{
    FWOutterPropertyList list;
    const auto values = LoadValues("OutterPropertyCount = 1\n" + std::string(line) + "\n", list);
    if (!values)
        return std::nullopt;
    // A successful load with a count of 1 holds one value, so front() has something to return.
    return values->front();
}

GFX_PROPERTY Boolean(int value)
{
    // An int builds an int property, and changing its type afterwards makes it equal to what a
    // bool line reads.
    GFX_PROPERTY property(value);
    property.SetType(GfxValueType::Bool);
    return property;
}

TEST(FWOutterProperty, ReadsEachTypeInItsOwnForm)
{
    // The colour is 2^32 - 1, which a signed 32-bit read could not hold. A vector with two parts
    // leaves the third at 0. The word "bool" is written in lower case, unlike the other types.
    const struct {
        const char* line;
        GFX_PROPERTY value;
    } cases[] = {
        {"时间 FLOAT 1.5 0.1 5", GFX_PROPERTY(1.5f)},
        {"开 bool 1", Boolean(1)},
        {"颜色 COLOR 4294967295", GFX_PROPERTY(std::numeric_limits<std::uint32_t>::max())},
        {"方向 VECTOR 1:2:3", GFX_PROPERTY(V3DVECTOR3(1.0f, 2.0f, 3.0f))},
        {"方向 VECTOR 1:2", GFX_PROPERTY(V3DVECTOR3(1.0f, 2.0f, 0.0f))},
        {"名字 STRING \"two words\"", GFX_PROPERTY("two words")},
        {"名字 STRING 烟花", GFX_PROPERTY(Gbk("烟花"))},
        // A value that holds no number reads as 0, as a scan that converts nothing would leave it.
        {"时间 FLOAT many 0 1", GFX_PROPERTY(0.0f)},
    };
    for (const auto& test : cases) {
        const std::optional<GFX_PROPERTY> value = LoadOne(test.line);
        ASSERT_TRUE(value) << test.line;
        EXPECT_EQ(*value, test.value) << test.line;
    }
}

TEST(FWOutterProperty, RefusesLinesThatLackAPart)
{
    // A FLOAT line needs its value, minimum and maximum on the same line, and the type's case
    // matters. A number that is quoted but empty or blank is refused, whereas a word in its place
    // reads as 0.
    for (const char* line :
         {"时间 FLOAT 1.5", "时间 FLOAT 1.5 0", "时间 FLOAT\n1.5 0 1", "时间 float 1 0 1", "时间 INT 3", "时间",
          "名字 STRING", "时间 FLOAT \"\" 0 1", "时间 FLOAT 1 \" \" 1", "颜色 COLOR \"\""})
        EXPECT_EQ(LoadOne(line), std::nullopt) << line;
}

TEST(FWOutterPropertyList, ReadsTheCountedPropertiesWithTheirPlacesAndRanges)
{
    FWOutterPropertyList list;
    const auto values = LoadValues("OutterPropertyCount = 2\n"
                                   "上升时间 FLOAT 1.5 0.1 5\n"
                                   "\n"
                                   "上升距离 FLOAT 20 0 100 // how high\n"
                                   "InnerPropertyCount = 0\n",
                                   list);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<GFX_PROPERTY>{GFX_PROPERTY(1.5f), GFX_PROPERTY(20.0f)}));
    // The identifier is the position in the list, counted from 0; the blank line between the two
    // properties does not count.
    EXPECT_EQ(list.Get(1).GetID(), 1);
    EXPECT_EQ(list.Get(1).GetMaximum(), GFX_PROPERTY(100.0f));
    EXPECT_EQ(list.FindByName(Gbk("上升时间")), &list.Get(0));
    EXPECT_EQ(list.FindByName("missing"), nullptr);

    // Loads into the list that already holds two properties: the empty result shows that loading
    // replaces and does not append.
    EXPECT_EQ(LoadValues("OutterPropertyCount = 0\n", list), std::vector<GFX_PROPERTY>{});
}

TEST(FWOutterPropertyList, LoadsNothingFromAShortOrMisplacedSection)
{
    // The first case fails only after one good property has been read. The one with a leading
    // blank line shows that the count has to stand on the very first line.
    for (const char* settings :
         {"OutterPropertyCount = 2\n高 FLOAT 1 0 2\n", "OutterPropertyCount 1\n高 bool 1\n",
          "OutterPropertyCount =\n1\n高 bool 1\n", "\nOutterPropertyCount = 0\n", "Count = 0\n", ""}) {
        FWOutterPropertyList list;
        // Puts something in the list beforehand, so that the count of 0 below proves that a failed
        // load empties it.
        list.Add(std::make_unique<FWOutterProperty>());
        EXPECT_EQ(LoadValues(settings, list), std::nullopt) << settings;
        EXPECT_EQ(list.GetCount(), 0) << settings;
    }
}

TEST(FWOutterPropertyList, CopiesInPlaceOrRebuildsWhenTheCountsDiffer)
{
    FWOutterPropertyList two;
    ASSERT_TRUE(LoadValues("OutterPropertyCount = 2\n甲 bool 1\n乙 FLOAT 3 0 9\n", two));
    FWOutterPropertyList other;
    ASSERT_TRUE(LoadValues("OutterPropertyCount = 2\n丙 COLOR 7\n丁 STRING x\n", other));
    // With equal counts the existing objects are overwritten, so this address stays valid. Name,
    // type and value all change: the second property turns from a FLOAT of 3 into the text "x".
    const FWOutterProperty* const pFirst = &two.Get(0);
    two.CopyFrom(other);
    EXPECT_EQ(&two.Get(0), pFirst);
    EXPECT_EQ(two.Get(0).GetName(), Gbk("丙"));
    EXPECT_EQ(two.Get(1).GetValue(), GFX_PROPERTY("x"));

    FWOutterPropertyList one;
    ASSERT_TRUE(LoadValues("OutterPropertyCount = 1\n戊 bool 0\n", one));
    // Two properties against one forces a rebuild, after which pointers into the old list must not
    // be used.
    two.CopyFrom(one);
    ASSERT_EQ(two.GetCount(), 1);
    EXPECT_EQ(two.Get(0).GetName(), Gbk("戊"));
}

} // namespace
