/*
 * Registers slots with the engine's vertex collector and pushes quads through it, then checks
 * which registrations share a slot and what reaches the picture. A slot comes from RegisterTexture
 * and is handed back to PushVertices with the same vertex type; RenderGFX ends the frame's
 * drawing.
 */
#include "engine/collectors/V3DVertexCollector.h"
#include "engine/material/V3DMaterial.h"
#include "engine/texture/V3DTextureMan.h"
#include "support/engine/MeshRig.h"

namespace {

class VertexCollector : public testing::Test, public MeshRig {
public:
    // Bound to the engine of MeshRig, which is a base and so is built before this member.
    V3DVertexCollector& collector = *engine.GetVertexCollector();
};

TEST_F(VertexCollector, WhatDrawsAlikeSharesASlot)
{
    WriteTexture("a.tga", kColorWhite);
    Write("Shaders\\one.sdr", "one\r\n{\r\n}\r\n");
    Write("Shaders\\two.sdr", "two\r\n{\r\n}\r\n");
    const auto slotOf = [&](const char* szTexture, const V3DMaterial* pMaterial = nullptr,
                            const V3DBlendPair* pBlend = nullptr) {
        return collector.RegisterTexture(V3DVT_POS_COLOR_TEX1, engine.GetTextureMan()->Acquire(szTexture).get(),
                                         pMaterial, pBlend);
    };
    V3DMaterial twoSided;
    twoSided.Set2Sided(true);
    const V3DBlendPair additive{gpu::Blend::One, gpu::Blend::One};
    // Six registrations that differ in texture, material, blend or shader. It runs twice: the
    // first run must give six different slots, the second the same pointers in the same order.
    const auto allSlots = [&] {
        return std::vector{slotOf(""),
                           slotOf("a.tga"),
                           slotOf("a.tga", &twoSided),
                           slotOf("a.tga", nullptr, &additive),
                           slotOf("one.sdr.tga"),
                           slotOf("two.sdr.tga")};
    };

    const std::vector<V3DVertexSlot*> slots = allSlots();
    EXPECT_EQ(std::set(slots.begin(), slots.end()).size(), slots.size());
    EXPECT_EQ(allSlots(), slots);
    EXPECT_EQ(collector.RegisterTexture(V3DVT_POS_COLOR_TEX2, nullptr, nullptr), nullptr);
}

TEST_F(VertexCollector, LosesNoQuadAcrossAFullBuffer)
{
    constexpr V3DVertexType kKind = V3DVT_SCREEN_COLOR_TEX1;
    constexpr std::uint16_t kIndices[] = {0, 1, 2, 2, 1, 3};
    const V3DBlendPair additive{gpu::Blend::One, gpu::Blend::One};
    V3DVertexSlot* pSlot = collector.RegisterTexture(kKind, nullptr, nullptr, &additive);

    const image::Picture picture = Frame([&] {
        // Thirty quads of 2 x 2 pixels to a row, none overlapping: quad 31 starts at (2, 2).
        for (int quad = 0; quad < 150; ++quad) {
            const auto corner = [&](int x, int y) {
                return V3DTLVERTEX{{quad % 30 * 2.0f + x, quad / 30 * 2.0f + y, 0.5f}, 1, 0xFF400000};
            };
            const V3DTLVERTEX corners[] = {corner(0, 0), corner(2, 0), corner(0, 2), corner(2, 2)};
            EXPECT_TRUE(collector.PushVertices(pSlot, kKind, corners, 4, kIndices, 6));
        }
        // Neither refused push, one with too many vertices and one of a type that is not the
        // slot's, may disturb the quads already collected.
        const std::vector<V3DTLVERTEX> tooMany(257);
        EXPECT_FALSE(collector.PushVertices(pSlot, kKind, tooMany.data(), 257, kIndices, 6));
        EXPECT_FALSE(collector.PushVertices(pSlot, V3DVT_POS_COLOR_TEX1, tooMany.data(), 4, kIndices, 6));
        EXPECT_TRUE(engine.RenderGFX(&viewport, 0));
    });
    // Blending adds 64 to red once for each quad, so a lost quad lowers the count, and so does one
    // drawn twice.
    EXPECT_EQ(CountPixels(picture, IsColor(128, 64, 64)), 150 * 4);
    // The 600 vertices take three draws, as batches of at most 256 would: 64, 64 and 22 quads.
    EXPECT_EQ(DrawCount(), 3);
    EXPECT_EQ(Device().GetDeviceRenderState(gpu::RenderState::DestBlend), gpu::Blend::InvSrcAlpha);
}

} // namespace
