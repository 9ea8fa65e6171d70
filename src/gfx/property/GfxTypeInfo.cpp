/*
 * Builds the tables that tell an editor which properties the element and controller types have,
 * and finds rows in them by type or caption. The first call of `GetTables` constructs a single
 * `Tables`, which joins the lists here with those from the types' `ListProperties` and turns the
 * captions into GBK. Rows refer to their property lists through spans into that object, so the
 * lists must not change once they are joined. The public functions hand out views of it, or null
 * from a search that finds nothing.
 */
#include "gfx/property/GfxTypeInfo.h"

#include "gfx/elements/V3DGFXDecal.h"
#include "gfx/elements/V3DGFXGridDecal.h"
#include "gfx/elements/V3DGFXLight.h"
#include "gfx/elements/V3DGFXModel.h"
#include "gfx/elements/V3DGFXSound.h"
#include "gfx/elements/V3DGFXSubEffect.h"
#include "gfx/elements/arcs/V3DGFXAdvancedArc.h"
#include "gfx/elements/arcs/V3DGFXLightning.h"
#include "gfx/elements/strips/V3DGFXLightningTrail.h"
#include "gfx/elements/strips/V3DGFXParaboloid.h"
#include "gfx/elements/strips/V3DGFXRing.h"
#include "gfx/elements/strips/V3DGFXTrail.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "gfx/physics/V3DGFXPhysParticles.h"
#include "gfx/physics/V3DGFXPhysPointParticles.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

using Items = std::span<const GFX_PROPERTY_ITEM>;
using Rows = std::vector<GFX_ELEMENT_TYPE_INFO>;

/// The properties that every element has, which a type lists after its own, in the editor's order.
constexpr GFX_PROPERTY_ITEM kCommon[] = {{"Alpha模式", kGfxPropBlend},
                                         {"是否能被遮挡", kGfxPropZEnable},
                                         {"运用地面法向", kGfxPropMatchGround},
                                         {"贴图文件路径", kGfxPropTexFile},
                                         {"平铺模式", kGfxPropTileMode},
                                         {"U坐标平移速度", kGfxPropTexSpeedU},
                                         {"V坐标平移速度", kGfxPropTexSpeedV},
                                         {"UV坐标互换", kGfxPropUVExchange},
                                         {"U坐标翻转", kGfxPropUReverse},
                                         {"V坐标翻转", kGfxPropVReverse},
                                         {"动画行数", kGfxPropTexRow},
                                         {"动画列数", kGfxPropTexCol},
                                         {"动画间隔时间", kGfxPropTexInterval},
                                         {"显示优先级", kGfxPropPriority},
                                         {"是否傀儡", kGfxPropIsDummy},
                                         {"产生空间扭曲", kGfxPropWarp},
                                         {"渲染层次", kGfxPropRenderLayer},
                                         {"运用地面高度", kGfxPropGroundHeight},
                                         {"不降低贴图精度", kGfxPropNoDownSample},
                                         {"重复次数", kGfxPropRepeatCount},
                                         {"重复间隔", kGfxPropRepeatDelay}};

// `Ctrl` puts these two ahead of a controller's own properties, so they head the list of every
// controller type.
constexpr GFX_PROPERTY_ITEM kWindow[] = {{"起始时间", 20000}, {"终止时间", 20001}};
// The controllers' own ids start again from 10000 in these lists, so an id means something only
// together with its controller type: 10001 is an acceleration here but the axis direction in
// `kAboutAxis`.
constexpr GFX_PROPERTY_ITEM kSelfRotate[] = {{"自转角速度", 10000}, {"自转角加速度", 10001}};
constexpr GFX_PROPERTY_ITEM kAboutAxis[] = {
    {"轴位置", 10000}, {"轴方向", 10001}, {"转动角速度", 10002}, {"转动角加速度", 10003}};
constexpr GFX_PROPERTY_ITEM kCentrifugal[] = {{"中心点位置", 10000}, {"离心速度", 10001}, {"离心加速度", 10002}};
constexpr GFX_PROPERTY_ITEM kColorChange[] = {
    {"R改变值", 10000}, {"G改变值", 10001}, {"B改变值", 10002}, {"A改变值", 10003}};
// The array order is the editor's order, with each target colour next to its interval, while the
// ids run in blocks of five: colours 1 to 5 are 10002 to 10006 and their intervals 10007 to 10011,
// then colours 6 to 10 are 10012 to 10016 and their intervals 10017 to 10021. Sorting by id would
// break up the pairs.
constexpr GFX_PROPERTY_ITEM kColorTrans[] = {
    {"初始色彩", 10000},   {"目标色彩数目", 10001}, {"目标色彩1", 10002}, {"过渡间隔1", 10007}, {"目标色彩2", 10003},
    {"过渡间隔2", 10008},  {"目标色彩3", 10004},    {"过渡间隔3", 10009}, {"目标色彩4", 10005}, {"过渡间隔4", 10010},
    {"目标色彩5", 10006},  {"过渡间隔5", 10011},    {"目标色彩6", 10012}, {"过渡间隔6", 10017}, {"目标色彩7", 10013},
    {"过渡间隔7", 10018},  {"目标色彩8", 10014},    {"过渡间隔8", 10019}, {"目标色彩9", 10015}, {"过渡间隔9", 10020},
    {"目标色彩10", 10016}, {"过渡间隔10", 10021}};
constexpr GFX_PROPERTY_ITEM kNoiseColor[] = {{"振幅", 10001}, {"波长", 10002}, {"基本色彩", 10005}};
constexpr GFX_PROPERTY_ITEM kScaleChange[] = {{"比例改变值", 10000}, {"最小比例", 10001}, {"最大比例", 10002}};
constexpr GFX_PROPERTY_ITEM kScaleTrans[] = {{"初始比例", 10000},  {"目标比例数目", 10001}, {"目标比例1", 10002},
                                             {"过渡间隔1", 10007}, {"目标比例2", 10003},    {"过渡间隔2", 10008},
                                             {"目标比例3", 10004}, {"过渡间隔3", 10009},    {"目标比例4", 10005},
                                             {"过渡间隔4", 10010}, {"目标比例5", 10006},    {"过渡间隔5", 10011}};
constexpr GFX_PROPERTY_ITEM kNoiseScale[] = {{"振幅", 10001}, {"波长", 10002}};
constexpr GFX_PROPERTY_ITEM kMove[] = {{"移动方向", 10000}, {"移动速度", 10001}, {"移动加速度", 10002}};

constexpr GFX_PROPERTY_ITEM kKeyPoint[] = {{"中心点位置", 100}, {"法线方向", 101},   {"颜色", 102},
                                           {"比例", 103},       {"2D旋转角度", 104}, {"无限时间", 105},
                                           {"插值方式", 106},   {"持续时间", 107}};

/// The lists above, put together and turned into GBK.
class Tables {
    // Owns the items that the spans in the rows point to. A deque leaves the lists it already
    // holds in place when another is added. It must stay declared before `keyPoint`, `ctrls` and
    // `elements`, because their initialisers fill it.
    std::deque<std::vector<GFX_PROPERTY_ITEM>> m_lists;

    Items Join(std::initializer_list<Items> parts) { return Join({}, parts); }

    /// A type's own properties, where the editor lists them, and then the rest.
    Items Join(const GfxPropertyList& own, std::initializer_list<Items> rest)
    {
        std::vector<GFX_PROPERTY_ITEM>& list = m_lists.emplace_back();
        for (const GfxListedProperty& item : own)
            list.push_back({Gbk(item.szCaption), item.id});
        // Moves start once all own rows are in, as a row may name one that comes later. They run
        // in row order, so a chain must list its head first. The point particles of a fluid start
        // as 104, 105, 100, 101, 102, 103; moving 104 after 103 and then 105 after 104 gives 100
        // to 105 in order. Had 105 been moved first, it would have stayed at the front when 104
        // left.
        for (const GfxListedProperty& item : own) {
            if (item.iListedAfter != 0)
                MoveAfter(list, item.id, item.iListedAfter);
        }
        // Added after the moves, so an own row can't be placed behind a property that is found
        // only in `rest`; it stays where it is.
        for (const Items part : rest) {
            for (const GFX_PROPERTY_ITEM& item : part)
                list.push_back({Gbk(item.szCaption), item.id});
        }
        return list;
    }

    /// A row that names a property that the list lacks stays where it is.
    static void MoveAfter(std::vector<GFX_PROPERTY_ITEM>& list, int id, int after)
    {
        const auto moved = std::ranges::find(list, id, &GFX_PROPERTY_ITEM::id);
        if (moved == list.end() || std::ranges::find(list, after, &GFX_PROPERTY_ITEM::id) == list.end())
            return;
        // Copied first, because `erase` shifts the later items down and invalidates `moved`.
        const GFX_PROPERTY_ITEM item = *moved;
        list.erase(moved);
        // The target is searched again, since its position may have changed with the erase. This
        // counts on `id` and `after` being different.
        list.insert(std::ranges::find(list, after, &GFX_PROPERTY_ITEM::id) + 1, item);
    }

    template <class Type>
    static GfxPropertyList Own()
    {
        GfxPropertyList list;
        Type::ListProperties(list);
        return list;
    }

    // Lists the type's own properties before the common ones. `affectors` is kept as a view, so it
    // must refer to rows that live as long as the tables, as those in `ctrls` do. Without
    // `szGroup` the group caption stays null.
    template <class Type>
    GFX_ELEMENT_TYPE_INFO Element(const char* szCaption, GfxElementType type, Items common = kCommon,
                                  const char* szGroup = nullptr, std::span<const GFX_ELEMENT_TYPE_INFO> affectors = {})
    {
        return {Gbk(szCaption), static_cast<int>(type), Join(Own<Type>(), {common}), szGroup ? Gbk(szGroup) : nullptr,
                affectors};
    }

    /// The common properties that a type has, in their order.
    Items CommonOnly(std::initializer_list<int> ids)
    {
        std::vector<GFX_PROPERTY_ITEM>& list = m_lists.emplace_back();
        // Goes through `kCommon` rather than `ids`, so the order of the ids passed in has no
        // effect and an id that `kCommon` lacks is dropped. The captions are copied unconverted,
        // because `Element` passes this list to `Join`, which turns them into GBK; converting here
        // would do it twice.
        std::ranges::copy_if(kCommon, std::back_inserter(list), [&](const GFX_PROPERTY_ITEM& item) {
            return std::ranges::find(ids, item.id) != ids.end();
        });
        return list;
    }

    GFX_ELEMENT_TYPE_INFO Ctrl(const char* szCaption, GfxCtrlType type, Items own)
    {
        return {Gbk(szCaption), static_cast<int>(type), Join({kWindow, own})};
    }

    // One class serves all the particle types and lists its properties by type, so this can't go
    // through `Own`. The rows take every controller as an affector and view `ctrls`, which must be
    // complete by now.
    GFX_ELEMENT_TYPE_INFO Particles(const char* szCaption, GfxElementType type)
    {
        GfxPropertyList own;
        V3DGFXParticleSystem::ListProperties(own, type);
        return {Gbk(szCaption), static_cast<int>(type), Join(own, {kCommon}), Gbk("粒子效果影响器属性"), ctrls};
    }

    // The order matters beyond the display: `MakeElements` picks controllers by their position
    // here. Inserting or moving a row means adjusting the range there.
    Rows MakeCtrls()
    {
        using enum GfxCtrlType;
        return {Ctrl("自转", SelfRotate, kSelfRotate),
                Ctrl("绕轴转动", AxisRotate, kAboutAxis),
                Ctrl("绕轴公转", AxisRevolve, kAboutAxis),
                Ctrl("离心运动", Centrifugal, kCentrifugal),
                Ctrl("色彩改变", ColorChange, kColorChange),
                Ctrl("色彩过渡", ColorTrans, kColorTrans),
                Ctrl("噪音色彩", NoiseColor, kNoiseColor),
                Ctrl("比例改变", ScaleChange, kScaleChange),
                Ctrl("比例过渡", ScaleTrans, kScaleTrans),
                Ctrl("噪音比例", NoiseScale, kNoiseScale),
                Ctrl("平移", Move, kMove)};
    }

    // A class may stand for several types, as `V3DGFXDecal` does for three, which then share the
    // same own properties under different captions. Types without a list of their own choice get
    // all of `kCommon`.
    Rows MakeElements()
    {
        // A fluid moves its particles itself, so they take only the six controllers of colour and scale.
        const auto looks = std::span(ctrls).subspan(4, 6);
        using enum GfxElementType;
        return {Element<V3DGFXDecal>("3D面片", Decal3D),
                Element<V3DGFXDecal>("2D面片", Decal2D),
                Element<V3DGFXDecal>("十字面片", DecalCross),
                Element<V3DGFXParaboloid>("抛物面", Paraboloid),
                Element<V3DGFXTrail>("轨迹", Trail),
                Element<V3DGFXLightningTrail>("闪电轨迹", LightningTrail),
                Particles("点型粒子", PointParticles),
                Particles("盒型粒子", BoxParticles),
                Particles("多面粒子", MultiPlaneParticles),
                Particles("椭球粒子", EllipsoidParticles),
                Particles("圆柱粒子", CylinderParticles),
                Particles("曲线粒子", CurveParticles),
                Element<V3DGFXLight>("灯光效果", Light),
                Element<V3DGFXRing>("圆环", Ring),
                Element<V3DGFXArc>("电弧", Arc),
                Element<V3DGFXLightning>("闪电", Lightning),
                Element<V3DGFXModel>("模型", Model,
                                     CommonOnly({kGfxPropBlend, kGfxPropMatchGround, kGfxPropPriority, kGfxPropIsDummy,
                                                 kGfxPropRenderLayer, kGfxPropRepeatCount, kGfxPropRepeatDelay})),
                Element<V3DGFXSound>("声音", Sound, CommonOnly({kGfxPropRepeatCount, kGfxPropRepeatDelay})),
                Element<V3DGFXSubEffect>("子效果", SubEffect),
                Element<V3DGFXGridDecal>("Grid3D面片", GridDecal3D),
                Element<V3DGFXGridDecal>("Grid2D面片", GridDecal2D),
                Element<V3DGFXPhysParticles>("物理粒子", PhysParticles, kCommon, "物理粒子效果影响器属性", looks),
                Element<V3DGFXPhysPointParticles>("物理点粒子", PhysPointParticles,
                                                  CommonOnly({kGfxPropBlend, kGfxPropTexFile, kGfxPropPriority,
                                                              kGfxPropRenderLayer, kGfxPropNoDownSample})),
                Element<V3DGFXAdvancedArc>("高级电弧", AdvancedArc)};
    }

public:
    const Items keyPoint = Join({kKeyPoint});
    // Members are initialised in the order of their declaration, and `elements` takes spans of
    // `ctrls`, so `ctrls` must come first. Both are const, which also keeps those spans valid:
    // adding a row later could move the storage under them.
    const Rows ctrls = MakeCtrls();
    const Rows elements = MakeElements();
};

const Tables& GetTables()
{
    // Built on the first call, which the language makes safe across threads, and kept until the
    // program ends, so spans and pointers from the functions below can be held on to.
    static const Tables tables;
    return tables;
}

template <class Row, class Key, class Field>
const Row* FindRow(std::span<const Row> rows, const Key& key, Field Row::*field)
{
    // Compares by value, so a `std::string_view` key matches a caption by its text. The first
    // match wins, and the result points into the caller's rows rather than to a copy.
    const auto found = std::ranges::find_if(rows, [&](const Row& row) { return row.*field == key; });
    return found != rows.end() ? &*found : nullptr;
}

} // namespace

std::span<const GFX_ELEMENT_TYPE_INFO> GetGfxElementTypes()
{
    return GetTables().elements;
}

std::span<const GFX_ELEMENT_TYPE_INFO> GetGfxCtrlTypes()
{
    return GetTables().ctrls;
}

int GetGfxCtrlTypeCount()
{
    return static_cast<int>(GetGfxCtrlTypes().size());
}

std::span<const GFX_PROPERTY_ITEM> GetGfxKeyPointPropTable()
{
    return GetTables().keyPoint;
}

const GFX_ELEMENT_TYPE_INFO* GetGfxElementTypeInfo(GfxElementType type)
{
    return FindRow(GetGfxElementTypes(), static_cast<int>(type), &GFX_ELEMENT_TYPE_INFO::type);
}

const GFX_ELEMENT_TYPE_INFO* GetGfxCtrlTypeInfo(GfxCtrlType type)
{
    return FindRow(GetGfxCtrlTypes(), static_cast<int>(type), &GFX_ELEMENT_TYPE_INFO::type);
}

const GFX_ELEMENT_TYPE_INFO* GetGfxCtrlTypeInfoByName(std::string_view caption)
{
    // The captions in the table have been through `Gbk`, so `caption` must be in GBK too; the same
    // Chinese text in UTF-8 finds nothing.
    return FindRow(GetGfxCtrlTypes(), caption, &GFX_ELEMENT_TYPE_INFO::szCaption);
}

const GFX_PROPERTY_ITEM* FindGfxPropertyByName(std::span<const GFX_PROPERTY_ITEM> properties, std::string_view caption)
{
    // Searches just the list it is given, such as that of one type, and returns a pointer into it.
    // For lists from these tables the caption must again be in GBK.
    return FindRow(properties, caption, &GFX_PROPERTY_ITEM::szCaption);
}
