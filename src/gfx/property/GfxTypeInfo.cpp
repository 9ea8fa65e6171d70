#include "gfx/property/GfxTypeInfo.h"

#include "gfx/elements/strips/V3DGFXRing.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

using Items = std::span<const GFX_PROPERTY_ITEM>;
using Rows = std::vector<GFX_ELEMENT_TYPE_INFO>;

constexpr GFX_PROPERTY_ITEM kCommon[] = {{"Alpha模式", 1000},      {"是否能被遮挡", 1006}, {"运用地面法向", 1010},
                                         {"贴图文件路径", 1001},   {"平铺模式", 1015},     {"U坐标平移速度", 1016},
                                         {"V坐标平移速度", 1017},  {"UV坐标互换", 1018},   {"U坐标翻转", 1019},
                                         {"V坐标翻转", 1020},      {"动画行数", 1007},     {"动画列数", 1008},
                                         {"动画间隔时间", 1009},   {"显示优先级", 1011},   {"是否傀儡", 1012},
                                         {"产生空间扭曲", 1014},   {"渲染层次", 1021},     {"运用地面高度", 1022},
                                         {"不降低贴图精度", 1023}, {"重复次数", 1002},     {"重复间隔", 1003}};
constexpr GFX_PROPERTY_ITEM kDecal[] = {
    {"宽度", 100},         {"高度", 101},         {"是否随视角偏转", 102},        {"仅随地面倾斜", 103},
    {"紧贴地面", 109},     {"宽度比例不变", 104}, {"高度比例不变", 105},          {"原点宽度比例", 106},
    {"原点高度比例", 107}, {"距视点偏移", 108},   {"运用地面法向时方向有效", 110}};
constexpr GFX_PROPERTY_ITEM kParaboloid[] = {{"抛物面系数", 100}, {"高度", 101}};
constexpr GFX_PROPERTY_ITEM kTrail[] = {
    {"初始点坐标1", 100}, {"初始点坐标2", 101}, {"面片持续时间", 102}, {"是否随父移动", 103}};
constexpr GFX_PROPERTY_ITEM kLightningTrail[] = {{"初始点坐标1", 100}, {"初始点坐标2", 101}, {"面片持续时间", 102},
                                                 {"最小振幅", 103},    {"最大振幅", 104},    {"是否随父移动", 105}};
constexpr GFX_PROPERTY_ITEM kLight[] = {{"灯光类型", 100}, {"环境色彩", 103},  {"光源位置", 104},  {"发射方向", 105},
                                        {"光照范围", 106}, {"衰减常数0", 108}, {"衰减常数1", 109}, {"衰减常数2", 110}};
constexpr GFX_PROPERTY_ITEM kArc[] = {{"起始点坐标", 100},    {"终点坐标", 101},      {"闪电节数", 102},
                                      {"闪电根数", 103},      {"闪电波长", 104},      {"间隔时间", 105},
                                      {"闪电起始宽度", 106},  {"闪电终止宽度", 107},  {"闪电中间宽度", 108},
                                      {"闪电起始Alpha", 109}, {"闪电终止Alpha", 110}, {"闪电中间Alpha", 111},
                                      {"运用自身法向", 113},  {"自身法向", 114},      {"振幅", 112},
                                      {"Persistence", 10003}, {"过滤器", 115}};
constexpr GFX_PROPERTY_ITEM kAdvancedArc[] = {
    {"渲染边侧", 200}, {"是否渐进生成", 201}, {"是否使用顶点生命", 202}, {"顶点生命", 203}, {"尾部淡出", 204}};
constexpr GFX_PROPERTY_ITEM kLightning[] = {
    {"分支偏移角度", 100}, {"闪电步数", 108},     {"闪电分支数", 109}, {"最小步长", 102},  {"最大步长", 101},
    {"闪电起始宽度", 103}, {"闪电终止宽度", 104}, {"起始Alpha", 105},  {"终止Alpha", 106}, {"闪电振幅", 107},
    {"时间间隔", 110},     {"半圈闪电数", 111},   {"圈数", 112}};
constexpr GFX_PROPERTY_ITEM kSubEffect[] = {{"效果路径", 100}, {"使用外部色彩", 101}, {"循环重新播放", 102}};
constexpr GFX_PROPERTY_ITEM kGridDecal[] = {
    {"宽控制点数目", 100}, {"高控制点数目", 101}, {"网格间隔大小", 102}, {"距视点偏移", 103}};
constexpr GFX_PROPERTY_ITEM kPhysParticles[] = {{"粒子宽度", 107},   {"粒子高度", 108},     {"最小比例", 102},
                                                {"最大比例", 101},   {"最小旋转角度", 104}, {"最大旋转角度", 103},
                                                {"最小颜色值", 106}, {"最大颜色值", 105},   {"朝向视点", 100}};
constexpr GFX_PROPERTY_ITEM kModel[] = {{"模型路径", 100},      {"模型动作", 101},     {"循环次数", 102},
                                        {"Alpha比较", 103},     {"遮挡其它特效", 104}, {"Alpha模式", 1000},
                                        {"运用地面法向", 1010}, {"显示优先级", 1011},  {"是否傀儡", 1012},
                                        {"渲染层次", 1021},     {"重复次数", 1002},    {"重复间隔", 1003}};
constexpr GFX_PROPERTY_ITEM kSound[] = {{"强制2D", 100},   {"是否循环", 101}, {"音量大小", 102},  {"最近距离", 103},
                                        {"最远距离", 104}, {"声音文件", 105}, {"重复次数", 1002}, {"重复间隔", 1003}};
constexpr GFX_PROPERTY_ITEM kPhysPointParticles[] = {
    {"粒子大小", 100},    {"缩放因子A", 101},    {"缩放因子B", 102},      {"缩放因子C", 103},
    {"淡入淡出", 104},    {"淡入淡出时间", 105}, {"Alpha模式", 1000},     {"贴图文件路径", 1001},
    {"显示优先级", 1011}, {"渲染层次", 1021},    {"不降低贴图精度", 1023}};
constexpr GFX_PROPERTY_ITEM kParticles[] = {
    {"粒子配额", 100},       {"粒子宽度", 101},          {"粒子高度", 102},           {"3D粒子", 103},
    {"面向视点", 104},       {"比例缩放无位移", 105},    {"宽度比例不变", 106},       {"高度比例不变", 107},
    {"原点宽度比例", 108},   {"原点高度比例", 109},      {"是否使用粒子自身UV", 110}, {"发射数率", 201},
    {"发散角度", 203},       {"粒子速度", 204},          {"粒子自身加速度", 218},     {"加速度方向", 205},
    {"加速度大小", 206},     {"粒子朝向(绕XYZ轴)", 224}, {"粒子生命", 207},           {"粒子色彩最小值", 208},
    {"粒子色彩最大值", 209}, {"比例最小值", 210},        {"比例最大值", 211},         {"初始角度最小值", 212},
    {"初始角度最大值", 213}, {"仅表面产生粒子", 215},    {"粒子随父移动", 216},       {"粒子追随移动", 217},
    {"追随强度", 220},       {"颜色使用HSV插值", 228}};
constexpr GFX_PROPERTY_ITEM kArea[] = {{"区域大小", 214}};
constexpr GFX_PROPERTY_ITEM kMultiPlane[] = {{"参考模型", 221}, {"使用法向", 222}, {"垂直于法向", 223}};
constexpr GFX_PROPERTY_ITEM kEllipsoid[] = {
    {"均匀产生粒子", 229}, {"经度分段数", 230}, {"纬度分段数", 231}, {"区域大小", 214}};
constexpr GFX_PROPERTY_ITEM kCurve[] = {
    {"曲线半径", 219}, {"是否均匀产生", 225}, {"均匀分段数目", 226}, {"均匀顺序生成粒子", 227}};

constexpr GFX_PROPERTY_ITEM kWindow[] = {{"起始时间", 20000}, {"终止时间", 20001}};
constexpr GFX_PROPERTY_ITEM kSelfRotate[] = {{"自转角速度", 10000}, {"自转角加速度", 10001}};
constexpr GFX_PROPERTY_ITEM kAboutAxis[] = {
    {"轴位置", 10000}, {"轴方向", 10001}, {"转动角速度", 10002}, {"转动角加速度", 10003}};
constexpr GFX_PROPERTY_ITEM kCentrifugal[] = {{"中心点位置", 10000}, {"离心速度", 10001}, {"离心加速度", 10002}};
constexpr GFX_PROPERTY_ITEM kColorChange[] = {
    {"R改变值", 10000}, {"G改变值", 10001}, {"B改变值", 10002}, {"A改变值", 10003}};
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
    std::deque<std::vector<GFX_PROPERTY_ITEM>> m_lists;

    Items Join(std::initializer_list<Items> parts) { return Join({}, parts); }

    /// A type's own properties, where the editor lists them, and then the rest.
    Items Join(const GfxPropertyList& own, std::initializer_list<Items> rest)
    {
        std::vector<GFX_PROPERTY_ITEM>& list = m_lists.emplace_back();
        for (const GfxListedProperty& item : own)
            list.push_back({Gbk(item.szCaption), item.id});
        for (const GfxListedProperty& item : own) {
            if (item.iListedAfter != 0)
                MoveAfter(list, item.id, item.iListedAfter);
        }
        for (const Items part : rest) {
            for (const GFX_PROPERTY_ITEM& item : part)
                list.push_back({Gbk(item.szCaption), item.id});
        }
        return list;
    }

    static void MoveAfter(std::vector<GFX_PROPERTY_ITEM>& list, int id, int after)
    {
        const auto byId = [](int wanted) {
            return [wanted](const GFX_PROPERTY_ITEM& item) { return item.id == wanted; };
        };
        const auto moved = std::ranges::find_if(list, byId(id));
        const GFX_PROPERTY_ITEM item = *moved;
        list.erase(moved);
        list.insert(std::ranges::find_if(list, byId(after)) + 1, item);
    }

    template <class Type>
    static GfxPropertyList Own()
    {
        GfxPropertyList list;
        Type::ListProperties(list);
        return list;
    }

    template <class Type>
    GFX_ELEMENT_TYPE_INFO Element(const char* szCaption, GfxElementType type, Items common = kCommon)
    {
        return {Gbk(szCaption), static_cast<int>(type), Join(Own<Type>(), {common})};
    }

    GFX_ELEMENT_TYPE_INFO Ctrl(const char* szCaption, GfxCtrlType type, Items own)
    {
        return {Gbk(szCaption), static_cast<int>(type), Join({kWindow, own})};
    }

    GFX_ELEMENT_TYPE_INFO Element(const char* szCaption, GfxElementType type, std::initializer_list<Items> parts,
                                  const char* szGroup = nullptr, std::span<const GFX_ELEMENT_TYPE_INFO> affectors = {})
    {
        return {Gbk(szCaption), static_cast<int>(type), Join(parts), szGroup ? Gbk(szGroup) : nullptr, affectors};
    }

    GFX_ELEMENT_TYPE_INFO Particles(const char* szCaption, GfxElementType type, Items shape)
    {
        return Element(szCaption, type, {kParticles, shape, kCommon}, "粒子效果影响器属性", ctrls);
    }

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

    Rows MakeElements()
    {
        // A fluid moves its particles itself, so they take only the six controllers of colour and scale.
        const auto looks = std::span(ctrls).subspan(4, 6);
        using enum GfxElementType;
        return {Element("3D面片", Decal3D, {kDecal, kCommon}),
                Element("2D面片", Decal2D, {kDecal, kCommon}),
                Element("十字面片", DecalCross, {kDecal, kCommon}),
                Element("抛物面", Paraboloid, {kParaboloid, kCommon}),
                Element("轨迹", Trail, {kTrail, kCommon}),
                Element("闪电轨迹", LightningTrail, {kLightningTrail, kCommon}),
                Particles("点型粒子", PointParticles, {}),
                Particles("盒型粒子", BoxParticles, kArea),
                Particles("多面粒子", MultiPlaneParticles, kMultiPlane),
                Particles("椭球粒子", EllipsoidParticles, kEllipsoid),
                Particles("圆柱粒子", CylinderParticles, kArea),
                Particles("曲线粒子", CurveParticles, kCurve),
                Element("灯光效果", Light, {kLight, kCommon}),
                Element<V3DGFXRing>("圆环", Ring),
                Element("电弧", Arc, {kArc, kCommon}),
                Element("闪电", Lightning, {kLightning, kCommon}),
                Element("模型", Model, {kModel}),
                Element("声音", Sound, {kSound}),
                Element("子效果", SubEffect, {kSubEffect, kCommon}),
                Element("Grid3D面片", GridDecal3D, {kGridDecal, kCommon}),
                Element("Grid2D面片", GridDecal2D, {kGridDecal, kCommon}),
                Element("物理粒子", PhysParticles, {kPhysParticles, kCommon}, "物理粒子效果影响器属性", looks),
                Element("物理点粒子", PhysPointParticles, {kPhysPointParticles}),
                Element("高级电弧", AdvancedArc, {kArc, kAdvancedArc, kCommon})};
    }

public:
    const Items keyPoint = Join({kKeyPoint});
    const Rows ctrls = MakeCtrls();
    const Rows elements = MakeElements();
};

const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

template <class Row, class Key, class Field>
const Row* FindRow(std::span<const Row> rows, const Key& key, Field Row::*field)
{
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
    return FindRow(GetGfxCtrlTypes(), caption, &GFX_ELEMENT_TYPE_INFO::szCaption);
}

const GFX_PROPERTY_ITEM* FindGfxPropertyByName(std::span<const GFX_PROPERTY_ITEM> properties, std::string_view caption)
{
    return FindRow(properties, caption, &GFX_PROPERTY_ITEM::szCaption);
}
