/*
 * The property layer lets an editor read and change elements, controllers and key points by
 * number. These tests pin down the value type and its arithmetic, the tables that list each type's
 * ids and captions in order, the defaults of new objects, and the round trip of every listed id.
 * The tables drive the round trip, so a new row is tried there without further code, while the
 * expected lists here have to be extended by hand. The sound parameters are checked apart, through
 * their text and binary files.
 */
#include "gfx/core/GFX_SOUND_PARAM.h"
#include "gfx/property/GfxTypeInfo.h"
#include "platform/os/Gbk.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/GfxTest.h"
#include "support/gfx/PropertyMatch.h"

#include <climits>

namespace {

TEST(GfxProperty, ArithmeticKeepsIntsAndRefusesTheRest)
{
    // An int combined with a float becomes a float, while two ints stay ints: 7 / 2 is 3.
    EXPECT_EQ(GFX_PROPERTY(3) + 0.5f, GFX_PROPERTY(3.5f));
    EXPECT_EQ(GFX_PROPERTY(7) / 2, GFX_PROPERTY(3));
    // The true quotient is one more than INT_MAX and would overflow, which is undefined for int in
    // C++. The property has to answer INT_MIN.
    EXPECT_EQ(GFX_PROPERTY(INT_MIN) / -1, GFX_PROPERTY(INT_MIN));
    // Division by zero, arithmetic on text and arithmetic on an unsigned value all give an empty
    // property, so callers can test the result with IsEmpty.
    EXPECT_TRUE((GFX_PROPERTY(7) / 0).IsEmpty());
    EXPECT_TRUE((GFX_PROPERTY("text") - 1).IsEmpty());
    EXPECT_TRUE((GFX_PROPERTY(2u) * 2).IsEmpty());
    // 4278190080 is 255 * 2^24, which a float holds exactly. It does not fit an int, so the
    // conversion must not pass through one.
    EXPECT_EQ(GFX_PROPERTY(4278190080.0f).ToUnsigned(), 0xFF000000);
    // Casting a float that is out of range is undefined in C++, so the value has to be limited
    // first.
    EXPECT_EQ(GFX_PROPERTY(-1e30f).ToInt(), INT_MIN);
}

/// The common properties at the end of an element's list, in the order of the editor.
const std::vector<int> kCommonIds = {1000, 1006, 1010, 1001, 1015, 1016, 1017, 1018, 1019, 1020, 1007,
                                     1008, 1009, 1011, 1012, 1014, 1021, 1022, 1023, 1002, 1003};

// The type's own ids come first and the common ones last, as the caption test relies on when it
// counts from the end. Types that offer fewer common properties pass their own shorter list.
std::vector<int> WithCommon(std::vector<int> own, const std::vector<int>& common = kCommonIds)
{
    own.insert(own.end(), common.begin(), common.end());
    return own;
}

// Keeps the order of the table, so comparing two lists also compares the order of the rows.
std::vector<int> Ids(std::span<const GFX_PROPERTY_ITEM> items)
{
    std::vector<int> ids;
    for (const GFX_PROPERTY_ITEM& item : items)
        ids.push_back(item.id);
    return ids;
}

TEST(GfxTypeTables, ListTheirRowsAndPropertiesInTheOrderOfTheEditor)
{
    // The order is not numeric: 109 stands between 103 and 104. Sorting the ids would break the
    // comparison.
    const std::vector<int> patch = {100, 101, 102, 103, 109, 104, 105, 106, 107, 108, 110};
    const std::vector<int> particles = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 201, 203, 204, 218,
                                        205, 206, 224, 207, 208, 209, 210, 211, 212, 213, 215, 216, 217, 220, 228};
    // Extra ids of a particle type go between the shared particle ids and the common ones. Type
    // 121, for example, ends in 228, 214 and then the common list.
    const auto particlesAnd = [&](std::vector<int> more) {
        std::vector<int> own = particles;
        own.insert(own.end(), more.begin(), more.end());
        return WithCommon(own);
    };
    const std::vector<int> arc = {100, 101, 102, 103, 104, 105, 106,   107, 108,
                                  109, 110, 111, 113, 114, 112, 10003, 115};
    // The advanced arc repeats the list of the arc and adds five ids of its own before the common
    // ones.
    std::vector<int> advancedArc = arc;
    advancedArc.insert(advancedArc.end(), {200, 201, 202, 203, 204});
    // The position of a row counts as well as its content: 190 is fourth, and 152 comes last
    // instead of next to 151.
    const std::pair<int, std::vector<int>> rows[] = {
        {100, WithCommon(patch)},
        {101, WithCommon(patch)},
        {102, WithCommon(patch)},
        {190, WithCommon({100, 101})},
        {110, WithCommon({100, 101, 102, 103})},
        {180, WithCommon({100, 101, 102, 103, 104, 105})},
        {120, particlesAnd({})},
        {121, particlesAnd({214})},
        {122, particlesAnd({221, 222, 223})},
        {123, particlesAnd({229, 230, 231, 214})},
        {124, particlesAnd({214})},
        {125, particlesAnd({219, 225, 226, 227})},
        {130, WithCommon({100, 103, 104, 105, 106, 108, 109, 110})},
        {140, WithCommon({100, 101, 102, 103, 104, 105, 106})},
        {150, WithCommon(arc)},
        {151, WithCommon({100, 108, 109, 102, 101, 103, 104, 105, 106, 107, 110, 111, 112})},
        {160, WithCommon({100, 101, 102, 103, 104}, {1000, 1010, 1011, 1012, 1021, 1002, 1003})},
        {170, WithCommon({100, 101, 102, 103, 104, 105}, {1002, 1003})},
        {200, WithCommon({100, 101, 102})},
        {210, WithCommon({100, 101, 102, 103})},
        {211, WithCommon({100, 101, 102, 103})},
        {220, WithCommon({107, 108, 102, 101, 104, 103, 106, 105, 100})},
        {221, WithCommon({100, 101, 102, 103, 104, 105}, {1000, 1001, 1011, 1021, 1023})},
        {152, WithCommon(advancedArc)},
    };
    const auto elements = GetGfxElementTypes();
    // Must stop the test on a mismatch, since the loop uses the same index for both tables.
    ASSERT_EQ(elements.size(), std::size(rows));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].type, rows[i].first) << i;
        EXPECT_EQ(Ids(elements[i].properties), rows[i].second) << rows[i].first;
    }

    // Each controller begins with 20000 and 20001, its start and end time. The rows are not sorted
    // by number here either: 108 precedes 107, and 100 is last.
    const std::pair<int, std::vector<int>> ctrls[] = {
        {101, {20000, 20001, 10000, 10001}},
        {102, {20000, 20001, 10000, 10001, 10002, 10003}},
        {103, {20000, 20001, 10000, 10001, 10002, 10003}},
        {104, {20000, 20001, 10000, 10001, 10002}},
        {105, {20000, 20001, 10000, 10001, 10002, 10003}},
        {108, {20000, 20001, 10000, 10001, 10002, 10007, 10003, 10008, 10004, 10009, 10005, 10010,
               10006, 10011, 10012, 10017, 10013, 10018, 10014, 10019, 10015, 10020, 10016, 10021}},
        {107, {20000, 20001, 10001, 10002, 10005}},
        {106, {20000, 20001, 10000, 10001, 10002}},
        {111, {20000, 20001, 10000, 10001, 10002, 10007, 10003, 10008, 10004, 10009, 10005, 10010, 10006, 10011}},
        {109, {20000, 20001, 10001, 10002}},
        {100, {20000, 20001, 10000, 10001, 10002}},
    };
    const auto ctrlRows = GetGfxCtrlTypes();
    ASSERT_EQ(ctrlRows.size(), std::size(ctrls));
    for (std::size_t i = 0; i < ctrlRows.size(); ++i) {
        EXPECT_EQ(ctrlRows[i].type, ctrls[i].first) << i;
        EXPECT_EQ(Ids(ctrlRows[i].properties), ctrls[i].second) << ctrls[i].first;
    }
    EXPECT_EQ(Ids(GetGfxKeyPointPropTable()), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107}));

    // The fluid particles accept six of the controllers, in the order of the controller table. Box
    // particles accept all 11, and a light has none.
    const auto fluid = GetGfxElementTypeInfo(GfxElementType::PhysParticles)->affectors;
    std::vector<int> fluidTypes;
    for (const GFX_ELEMENT_TYPE_INFO& row : fluid)
        fluidTypes.push_back(row.type);
    EXPECT_EQ(fluidTypes, (std::vector<int>{105, 108, 107, 106, 111, 109}));
    EXPECT_EQ(GetGfxElementTypeInfo(GfxElementType::BoxParticles)->affectors.size(), 11u);
    EXPECT_TRUE(GetGfxElementTypeInfo(GfxElementType::Light)->affectors.empty());
    // Both are values of the enum without a row in the table, so a lookup by type can return null
    // and callers have to expect it.
    EXPECT_EQ(GetGfxCtrlTypeInfo(GfxCtrlType::CurveMove), nullptr);
    EXPECT_EQ(GetGfxCtrlTypeInfo(GfxCtrlType::NoiseBase), nullptr);
}

// Captions also serve as keys for lookups by name, so a changed byte would break a search as well
// as the display. The words below pass through Gbk before they are compared, because the tables
// hold them in that encoding.
TEST(GfxTypeTables, CaptionsAreTheStoredWordsByteForByte)
{
    // Needs one entry for each element row, in the same order: the loop runs over the table and
    // indexes this array without a check.
    const char* const rowCaptions[] = {"3D面片",   "2D面片",     "十字面片",   "抛物面",   "轨迹",       "闪电轨迹",
                                       "点型粒子", "盒型粒子",   "多面粒子",   "椭球粒子", "圆柱粒子",   "曲线粒子",
                                       "灯光效果", "圆环",       "电弧",       "闪电",     "模型",       "声音",
                                       "子效果",   "Grid3D面片", "Grid2D面片", "物理粒子", "物理点粒子", "高级电弧"};
    const auto elements = GetGfxElementTypes();
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_STREQ(elements[i].szCaption, Gbk(rowCaptions[i])) << i;

    const char* const common[] = {"Alpha模式",     "是否能被遮挡",  "运用地面法向", "贴图文件路径",   "平铺模式",
                                  "U坐标平移速度", "V坐标平移速度", "UV坐标互换",   "U坐标翻转",      "V坐标翻转",
                                  "动画行数",      "动画列数",      "动画间隔时间", "显示优先级",     "是否傀儡",
                                  "产生空间扭曲",  "渲染层次",      "运用地面高度", "不降低贴图精度", "重复次数",
                                  "重复间隔"};
    const auto patch = elements[0].properties;
    // Counts from the end of the patch's list. It has 11 ids of its own and 21 common ones, so the
    // first common caption is found at index 32 - 21 = 11.
    for (std::size_t i = 0; i < std::size(common); ++i)
        EXPECT_STREQ(patch[patch.size() - std::size(common) + i].szCaption, Gbk(common[i])) << i;

    const char* const lightning[] = {"分支偏移角度", "闪电步数",     "闪电分支数", "最小步长",  "最大步长",
                                     "闪电起始宽度", "闪电终止宽度", "起始Alpha",  "终止Alpha", "闪电振幅",
                                     "时间间隔",     "半圈闪电数",   "圈数"};
    const auto bolt = GetGfxElementTypeInfo(GfxElementType::Lightning)->properties;
    // The 13 captions cover the lightning's own properties, which stand ahead of the common ones,
    // so index i fits both lists.
    for (std::size_t i = 0; i < std::size(lightning); ++i)
        EXPECT_STREQ(bolt[i].szCaption, Gbk(lightning[i])) << i;
    const auto advanced = GetGfxElementTypeInfo(GfxElementType::AdvancedArc)->properties;
    // Indexes follow the list of ids: 15 is id 10003, 16 is 115, 17 is 200, the first of the
    // advanced arc's own, and 21 is 204, the last of them. Plain ASCII is the same in GBK and
    // needs no conversion.
    EXPECT_STREQ(advanced[15].szCaption, "Persistence");
    EXPECT_STREQ(advanced[16].szCaption, Gbk("过滤器"));
    EXPECT_STREQ(advanced[17].szCaption, Gbk("渲染边侧"));
    EXPECT_STREQ(advanced[21].szCaption, Gbk("尾部淡出"));

    const char* const ctrlCaptions[] = {"自转",     "绕轴转动", "绕轴公转", "离心运动", "色彩改变", "色彩过渡",
                                        "噪音色彩", "比例改变", "比例过渡", "噪音比例", "平移"};
    const auto ctrls = GetGfxCtrlTypes();
    for (std::size_t i = 0; i < ctrls.size(); ++i) {
        EXPECT_STREQ(ctrls[i].szCaption, Gbk(ctrlCaptions[i])) << i;
        EXPECT_STREQ(ctrls[i].properties[0].szCaption, Gbk("起始时间")) << i;
        EXPECT_STREQ(ctrls[i].properties[1].szCaption, Gbk("终止时间")) << i;
    }
    // Row 5 is controller 108, whose list ends with id 10021.
    EXPECT_STREQ(ctrls[5].properties.back().szCaption, Gbk("过渡间隔10"));
    const char* const keyPoint[] = {"中心点位置", "法线方向", "颜色",     "比例",
                                    "2D旋转角度", "无限时间", "插值方式", "持续时间"};
    for (std::size_t i = 0; i < std::size(keyPoint); ++i)
        EXPECT_STREQ(GetGfxKeyPointPropTable()[i].szCaption, Gbk(keyPoint[i])) << i;
    EXPECT_STREQ(GetGfxElementTypeInfo(GfxElementType::PointParticles)->szAffectorGroup, Gbk("粒子效果影响器属性"));
    EXPECT_STREQ(GetGfxElementTypeInfo(GfxElementType::PhysParticles)->szAffectorGroup, Gbk("物理粒子效果影响器属性"));

    EXPECT_EQ(
        FindGfxPropertyByName(GetGfxElementTypeInfo(GfxElementType::BoxParticles)->properties, Gbk("发射数率"))->id,
        201);
    // A sound lists just the two repeat properties of the common ones, so the caption of the
    // priority is not found there and the search gives null.
    EXPECT_EQ(FindGfxPropertyByName(GetGfxElementTypeInfo(GfxElementType::Sound)->properties, Gbk("显示优先级")),
              nullptr);
    EXPECT_EQ(GetGfxCtrlTypeInfoByName(Gbk("平移"))->type, 100);
}

// Tags a plain value with a more specific type, such as an int that stands for a filter. The
// argument is a copy, so the caller's value keeps its type.
GFX_PROPERTY Typed(GFX_PROPERTY value, GfxValueType type)
{
    value.SetType(type);
    return value;
}

using ElementProperty = GfxTest;

TEST_F(ElementProperty, ANewElementAnswersTheDefaultsOfItsTypeInTheirTypes)
{
    using T = GfxValueType;
    // Holds the expected default for each id, with its type: 1 and 1.0f are different answers. The
    // arc also answers 10000 to 10004, although its table lists just 10003 of them.
    const std::pair<GfxElementType, std::vector<std::pair<int, GFX_PROPERTY>>> rows[] = {
        {GfxElementType::Light,
         {{100, 1},
          {101, 0xFFFFFFFFu},
          {102, 0xFF000000u},
          {103, 0xFF000000u},
          {104, V3DVECTOR3(0, 0, 0)},
          {105, V3DVECTOR3(0, 0, 1)},
          {106, 10.0f},
          {107, 0.0f},
          {108, 0.0f},
          {109, 0.1f},
          {110, 0.0f},
          {111, 0.0f},
          {112, 0.0f}}},
        {GfxElementType::Ring,
         {{100, 0.0f}, {101, 0.0f}, {102, 0.0f}, {103, 0}, {104, false}, {105, false}, {106, true}}},
        {GfxElementType::Paraboloid, {{100, 1.0f}, {101, 0.0f}}},
        {GfxElementType::Arc,
         {{100, V3DVECTOR3()},
          {101, V3DVECTOR3()},
          {102, 0},
          {103, 0},
          {104, 0.0f},
          {105, 100},
          {106, 0.0f},
          {107, 0.0f},
          {108, 0.0f},
          {109, 1.0f},
          {110, 1.0f},
          {111, 1.0f},
          {112, 0.0f},
          {113, false},
          {114, V3DVECTOR3()},
          {115, Typed(1, T::Filter)},
          {10000, 256},
          {10001, 2.0f},
          {10002, 1},
          {10003, 0.25f},
          {10004, 5}}},
        {GfxElementType::AdvancedArc,
         {{200, Typed(0, T::RenderSide)}, {201, true}, {202, true}, {203, 1000}, {204, false}}},
        {GfxElementType::Lightning,
         {{100, 30.0f},
          {101, 6.0f},
          {102, 5.0f},
          {103, 0.15f},
          {104, 0.03f},
          {105, 1.0f},
          {106, 0.0f},
          {107, 0.4f},
          {108, 1},
          {109, 1},
          {110, 100},
          {111, 3},
          {112, 3}}},
        {GfxElementType::Trail, {{100, V3DVECTOR3()}, {101, V3DVECTOR3()}, {102, 0}, {103, false}}},
        {GfxElementType::LightningTrail, {{102, 1000}, {103, 0.05f}, {104, 0.08f}, {105, true}}},
        {GfxElementType::Sound,
         {{100, false}, {101, false}, {102, 100}, {103, 12.0f}, {104, 50.0f}, {105, Typed("", T::SoundPath)}}},
        {GfxElementType::Decal3D,
         {{kGfxPropBlend, Typed(101, T::BlendPreset)},
          {kGfxPropTexFile, Typed("", T::TexturePath)},
          {kGfxPropRepeatCount, 1},
          {kGfxPropRepeatDelay, 0},
          {kGfxPropZEnable, true},
          {kGfxPropTexRow, 1},
          {kGfxPropTexCol, 1},
          {kGfxPropTexInterval, 50},
          {kGfxPropMatchGround, false},
          {kGfxPropPriority, 4},
          {kGfxPropIsDummy, false},
          {kGfxPropWarp, false},
          {kGfxPropTileMode, false},
          {kGfxPropTexSpeedU, 0.0f},
          {kGfxPropTexSpeedV, 0.0f},
          {kGfxPropUVExchange, false},
          {kGfxPropUReverse, false},
          {kGfxPropVReverse, false},
          {kGfxPropRenderLayer, Typed(0, T::RenderLayer)},
          {kGfxPropGroundHeight, false},
          {kGfxPropNoDownSample, false}}},
    };
    // Declared outside the loop so that the effect outlives each element made for it. The elements
    // are not added to the effect; they are asked directly after creation.
    const auto pEffect = m_rig.MakeEffect();
    for (const auto& [type, answers] : rows) {
        std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(&m_rig.Device(), pEffect.get(), type);
        ASSERT_TRUE(pElement);
        for (const auto& [id, value] : answers)
            ExpectPropertyValue(pElement->GetProperty(id), value,
                                std::to_string(static_cast<int>(type)) + " id " + std::to_string(id));
    }

    // A new key point is not endless and has a span of 0, so 105 answers false and 107 answers an
    // unsigned 0.
    V3DGFXKeyPoint keyPoint;
    const std::pair<int, GFX_PROPERTY> keyAnswers[] = {
        {100, V3DVECTOR3()}, {101, V3DQUATERNION()}, {102, 0xFFFFFFFFu}, {103, 1.0f},
        {104, 0.0f},         {105, false},           {106, 0},           {107, 0u}};
    for (const auto& [id, value] : keyAnswers)
        ExpectPropertyValue(keyPoint.GetProperty(id), value, "key point " + std::to_string(id));
}

/// A value of that kind that no default has.
GFX_PROPERTY SomethingElse(const GFX_PROPERTY& current)
{
    switch (current.GetType()) {
    case GfxValueType::Int:
    case GfxValueType::RenderLayer:
    case GfxValueType::RenderSide:
    // The number keeps the type of the current value, so a render layer is set with a render layer
    // and read back as one.
    case GfxValueType::Filter: return Typed(2, current.GetType());
    case GfxValueType::Unsigned: return 0xFF00FF00u;
    // Negating the current value gives a change whichever default the switch has.
    case GfxValueType::Bool: return !current.ToBool();
    case GfxValueType::Float: return 0.75f;
    case GfxValueType::Vector: return V3DVECTOR3(0, 0, 1);
    // Has length 1, since 0.36 + 0.64 = 1, so an owner that normalises rotations still returns it
    // within rounding.
    case GfxValueType::Quaternion: return V3DQUATERNION(0, 0.6f, 0, 0.8f);
    case GfxValueType::BlendPreset: return Typed(102, GfxValueType::BlendPreset);
    // What remains are the kinds of text. The path has characters outside ASCII, so its GBK bytes
    // have to come back unchanged.
    default: return Typed(Gbk("效果\\火.tga"), current.GetType());
    }
}

// Walks the tables and not a list of its own. Each value is read back directly after it was set,
// before the next one is written to the same object, so a property that later changes another does
// not disturb the check.
TEST_F(ElementProperty, EveryListedPropertyKeepsAValueItIsGiven)
{
    const auto expectKept = [](GfxPropertyOwner& owner, std::span<const GFX_PROPERTY_ITEM> items,
                               const std::string& what) {
        for (const GFX_PROPERTY_ITEM& item : items) {
            const std::string where = what + " id " + std::to_string(item.id);
            const GFX_PROPERTY current = owner.GetProperty(item.id);
            // Leaves only the lambda when it fails: the rest of this owner's ids are skipped and
            // the next owner is still tried.
            ASSERT_FALSE(current.IsEmpty()) << where;
            const GFX_PROPERTY value = SomethingElse(current);
            EXPECT_TRUE(owner.SetProperty(item.id, value)) << where;
            ExpectPropertyValue(owner.GetProperty(item.id), value, where);
        }
    };
    for (const GFX_ELEMENT_TYPE_INFO& row : GetGfxCtrlTypes())
        expectKept(*CreateKeyPointCtrl(GfxCtrlType{row.type}), row.properties,
                   "controller " + std::to_string(row.type));
    V3DGFXKeyPoint keyPoint;
    expectKept(keyPoint, GetGfxKeyPointPropTable(), "key point");

    const auto pEffect = m_rig.MakeEffect();
    for (const GFX_ELEMENT_TYPE_INFO& row : GetGfxElementTypes()) {
        std::unique_ptr<V3DGFXElement> pElement =
            CreateGfxElement(&m_rig.Device(), pEffect.get(), static_cast<GfxElementType>(row.type));
        if (row.type == 220 || row.type == 221) {
            EXPECT_FALSE(pElement); // made only with the physics SDK
            continue;
        }
        ASSERT_TRUE(pElement) << row.type;
        expectKept(*pElement, row.properties, "element " + std::to_string(row.type));
    }
    // Told that it is not endless, a key point lasts two seconds.
    keyPoint.SetProperty(105, false);
    // The round trip above had turned id 105 to true and then given 107 a large span. Setting 105
    // to false must replace that with a finite 2000 ms.
    EXPECT_EQ(keyPoint.GetTimeSpan(), 2000u);
}

// Id 0 belongs to no property. Reading it must give an empty value and setting it must be refused;
// if a value without an id could be found under 0, an editor could change it unnoticed.
TEST_F(ElementProperty, AValueThatOnlyTheFileHoldsAnswersToNoId)
{
    const auto pEffect = m_rig.MakeEffect();
    for (const GfxElementType type :
         {GfxElementType::Trail, GfxElementType::LightningTrail, GfxElementType::Arc, GfxElementType::Decal3D}) {
        std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(&m_rig.Device(), pEffect.get(), type);
        EXPECT_TRUE(pElement->GetProperty(0).IsEmpty()) << static_cast<int>(type);
        EXPECT_FALSE(pElement->SetProperty(0, true)) << static_cast<int>(type);
    }
}

TEST_F(ElementProperty, BlendGoesByPresetsAndTheGridIsDerivedAgain)
{
    const auto pEffect = m_rig.MakeEffect();
    V3DGFXElement& element = m_rig.AddElement(*pEffect, GfxElementType::Decal3D);
    EXPECT_EQ(element.GetProperty(kGfxPropBlend).ToInt(), 101);
    // A single preset number stands for the whole blend state, so setting 104 also changes the
    // destination factor in the settings.
    element.SetProperty(kGfxPropBlend, 104);
    EXPECT_EQ(element.GetSettings().blend.destination, gpu::Blend::InvSrcAlpha);

    // The row count is an int, so 2.7 is cut to 2. The offsets below show it: with two rows the
    // second starts at v = 0.5.
    element.SetProperty(kGfxPropTexRow, 2.7f);
    element.SetProperty(kGfxPropTexCol, 4);
    Play(*pEffect);
    // Refers to the element's own animation, so it also shows the grid set further down.
    const GfxTexAnimation& cell = element.GetTexAnimation();
    // With four columns u moves by 0.25, and after the fourth cell it returns to 0 while v goes on
    // to the next row. A tick of 500 spans ten default intervals of 50 and still moves one cell.
    for (const auto& [u, v] : {std::pair{0.25f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.0f}, {0.0f, 0.5f}}) {
        pEffect->TickAnimation(500);
        EXPECT_EQ(std::pair(cell.GetOffset().u, cell.GetOffset().v), std::pair(u, v));
    }
    // Zero rows must act like one: the far corner still maps to (1, 1) instead of being divided by
    // zero. The grid is worked out again as soon as the properties change.
    element.SetProperty(kGfxPropTexRow, 0);
    element.SetProperty(kGfxPropTexCol, 1);
    EXPECT_EQ(std::pair(cell.Map(1, 1).u, cell.Map(1, 1).v), std::pair(1.0f, 1.0f));
}

TEST(SoundParam, ReadsTextWithoutAVersionAndWritesBothForms)
{
    const std::string lines = "Force2D: 1\r\nIsLoop: 0\r\nVolume: 55\r\nMinDist: 2.000000\r\nMaxDist: 8.000000\r\n";
    // The old form has its first value directly after the signature, with no version. The other
    // two files start empty, and their open mode decides which form Save writes.
    MemoryFile old("MOXT" + lines), text(VFOPEN_TEXT), binary(VFOPEN_BINARY);
    GFX_SOUND_PARAM param, again;
    // The three steps run from left to right and stop at the first failure, so nothing is saved
    // from a parameter that did not load.
    ASSERT_TRUE(param.Load(&old) && param.Save(&text) && param.Save(&binary));
    // Saving adds the version, which follows the signature without a break. The remaining lines
    // come back exactly as they were read.
    EXPECT_EQ(text.Text(), "MOXTSoundVer: 1\r\n" + lines);
    // The binary form holds the version, one byte for each of the two switches, the volume as an
    // int and the two distances as floats.
    EXPECT_EQ(binary.Content(), ByteBuilder().Text("MOXB").I32(1).U8(1).U8(0).I32(55).Floats({2, 8}).Build());
    MemoryFile written(text.Content());
    // Reads back the form with a version, so both the old and the new header are covered.
    EXPECT_TRUE(again.Load(&written) && again == param);
}

} // namespace
