#include "gfx/core/GFX_SOUND_PARAM.h"
#include "gfx/property/GfxTypeInfo.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/GfxTest.h"

#include <climits>

namespace {

TEST(GfxProperty, ArithmeticKeepsIntsAndRefusesTheRest)
{
    EXPECT_EQ(GFX_PROPERTY(3) + 0.5f, GFX_PROPERTY(3.5f));
    EXPECT_EQ(GFX_PROPERTY(7) / 2, GFX_PROPERTY(3));
    EXPECT_EQ(GFX_PROPERTY(INT_MIN) / -1, GFX_PROPERTY(INT_MIN));
    EXPECT_TRUE((GFX_PROPERTY(7) / 0).IsEmpty());
    EXPECT_TRUE((GFX_PROPERTY("text") - 1).IsEmpty());
    EXPECT_TRUE((GFX_PROPERTY(2u) * 2).IsEmpty());
    EXPECT_EQ(GFX_PROPERTY(4278190080.0f).ToUnsigned(), 0xFF000000);
    EXPECT_EQ(GFX_PROPERTY(-1e30f).ToInt(), INT_MIN);
}

TEST(GfxTypeTables, HaveEveryRowAtItsLength)
{
    std::string rows;
    for (const GFX_ELEMENT_TYPE_INFO& row : GetGfxElementTypes())
        rows += std::to_string(row.type) + ":" + std::to_string(row.properties.size()) + " ";
    EXPECT_EQ(rows, "100:32 101:32 102:32 190:23 110:25 180:27 120:51 121:52 122:54 123:55 124:52 125:55 130:29 140:28 "
                    "150:38 151:34 160:12 170:8 200:24 210:25 211:25 220:30 221:11 152:43 ");

    const auto fluid = GetGfxElementTypeInfo(GfxElementType::PhysParticles)->affectors;
    EXPECT_EQ(std::tuple(fluid.size(), fluid.front().type, fluid.back().type), std::tuple(6u, 105, 109));
    EXPECT_EQ(
        FindGfxPropertyByName(GetGfxElementTypeInfo(GfxElementType::BoxParticles)->properties, Gbk("发射数率"))->id,
        201);
    EXPECT_EQ(FindGfxPropertyByName(GetGfxElementTypeInfo(GfxElementType::Sound)->properties, Gbk("显示优先级")),
              nullptr);
    EXPECT_EQ(GetGfxCtrlTypeInfoByName(Gbk("平移"))->type, 100);
    EXPECT_EQ(GetGfxCtrlTypeInfo(GfxCtrlType::CurveMove), nullptr);
}

using ElementProperty = GfxTest;

TEST_F(ElementProperty, EveryListedPropertyIsAnsweredAndCanBeSetBack)
{
    const auto expectAnswers = [](GfxPropertyOwner& owner, std::span<const GFX_PROPERTY_ITEM> items) {
        for (const GFX_PROPERTY_ITEM& item : items) {
            const GFX_PROPERTY value = owner.GetProperty(item.id);
            EXPECT_TRUE(!value.IsEmpty() && owner.SetProperty(item.id, value)) << item.id;
        }
    };
    for (const GFX_ELEMENT_TYPE_INFO& row : GetGfxCtrlTypes())
        expectAnswers(*CreateKeyPointCtrl(GfxCtrlType{row.type}), row.properties);
    V3DGFXKeyPoint keyPoint;
    expectAnswers(keyPoint, GetGfxKeyPointPropTable());
    EXPECT_EQ(keyPoint.GetTimeSpan(), 2000u); // it was told that it is not endless
    const auto pEffect = m_rig.MakeEffect();
    expectAnswers(m_rig.AddElement(*pEffect, GfxElementType::Decal3D), GetGfxElementTypes().front().properties);
}

TEST_F(ElementProperty, BlendGoesByPresetsAndTheGridIsDerivedAgain)
{
    const auto pEffect = m_rig.MakeEffect();
    V3DGFXElement& element = m_rig.AddElement(*pEffect, GfxElementType::Decal3D);
    EXPECT_EQ(element.GetProperty(kGfxPropBlend).ToInt(), 101);
    element.SetProperty(kGfxPropBlend, 104);
    EXPECT_EQ(element.GetSettings().blend.destination, gpu::Blend::InvSrcAlpha);

    element.SetProperty(kGfxPropTexRow, 2.7f);
    element.SetProperty(kGfxPropTexCol, 4);
    Play(*pEffect);
    const GfxTexAnimation& cell = element.GetTexAnimation();
    for (const auto& [u, v] : {std::pair{0.25f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.0f}, {0.0f, 0.5f}}) {
        pEffect->TickAnimation(500);
        EXPECT_EQ(std::pair(cell.GetOffset().u, cell.GetOffset().v), std::pair(u, v));
    }
    element.SetProperty(kGfxPropTexRow, 0);
    element.SetProperty(kGfxPropTexCol, 1);
    EXPECT_EQ(std::pair(cell.Map(1, 1).u, cell.Map(1, 1).v), std::pair(1.0f, 1.0f));
}

TEST(SoundParam, ReadsTextWithoutAVersionAndWritesBothForms)
{
    const std::string lines = "Force2D: 1\r\nIsLoop: 0\r\nVolume: 55\r\nMinDist: 2.000000\r\nMaxDist: 8.000000\r\n";
    MemoryFile old("MOXT" + lines), text(VFOPEN_TEXT), binary(VFOPEN_BINARY);
    GFX_SOUND_PARAM param, again;
    ASSERT_TRUE(param.Load(&old) && param.Save(&text) && param.Save(&binary));
    EXPECT_EQ(text.Text(), "MOXTSoundVer: 1\r\n" + lines);
    EXPECT_EQ(binary.Content(), ByteBuilder().Text("MOXB").I32(1).U8(1).U8(0).I32(55).Floats({2, 8}).Build());
    MemoryFile written(text.Content());
    EXPECT_TRUE(again.Load(&written) && again == param);
}

} // namespace
