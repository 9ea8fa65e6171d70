/*
 * Checks the elements that draw the particles of a physics fluid. The tests hand particles
 * straight to the fluid with deliverParticles, which makes their ids, positions and remaining
 * lifetimes known exactly. The element picks them up from there, and the results are read from its
 * particle records, its vertices or a rendered frame. The fixture brings up the physics engine and
 * gives the effect a scene, which has to happen before Begin starts an element. The record test
 * needs no fluid and only reads, clones, saves and loads.
 */
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "foundation/record/Record.h"
#include "gfx/physics/V3DGFXPhysParticles.h"
#include "gfx/physics/V3DGFXPhysPointParticles.h"
#include "platform/physics/objects/NxFluid.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/FilledVertices.h"
#include "support/gfx/GfxTest.h"

namespace {

const auto kIsDrawn = testing::Not(IsColor(EngineRig::kBackground));

class PhysParticles : public GfxTest {
protected:
    PhysParticles()
    {
        // The engine has to be up before it can create a scene. The effect already exists here,
        // since members are initialized before the body of the constructor.
        g_PhysXEngine.Init();
        m_pEffect->GetPhysData().SetScene(g_PhysXEngine.CreateScene());
    }

    ~PhysParticles() override
    {
        // Members are destroyed only after this body, so without the explicit reset the effect and
        // its physics objects would outlive the engine.
        m_pEffect.reset();
        g_PhysXEngine.Release();
    }

    // The type has to be one of the physics elements, as the cast is unchecked. The short tick
    // after Play lets the element set up its fluid, which tests then reach through GetFluid.
    V3DGFXPhysAttacher& Begin(GfxElementType type)
    {
        auto& element = static_cast<V3DGFXPhysAttacher&>(m_rig.AddElement(*m_pEffect, type));
        Play(*m_pEffect);
        m_pEffect->TickAnimation(10);
        return element;
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

// Uses the plain GfxTest fixture on purpose, as the one below would start the physics engine.
TEST_F(GfxTest, PhysicsElementsCannotBeMadeWithoutTheSdk)
{
    const auto pEffect = m_rig.MakeEffect();
    EXPECT_FALSE(CreateGfxElement(&m_rig.Device(), pEffect.get(), GfxElementType::PhysParticles));
    EXPECT_FALSE(CreateGfxElement(&m_rig.Device(), pEffect.get(), GfxElementType::PhysPointParticles));
}

TEST_F(PhysParticles, QuadsComeAndGoWithTheParticlesOfTheFluid)
{
    const V3DGFXPhysAttacher& element = Begin(GfxElementType::PhysParticles);
    ASSERT_TRUE(element.GetFluid());
    // An id, a position and the remaining lifetime. Particle 8 is delivered without being
    // announced as new; only 7 is in the list of ids.
    const physics::NxParticle particles[] = {{8, {}, 5}, {7, {3, 2, 0}, 5}};
    const std::uint32_t ids[] = {7};

    element.GetFluid()->GetNxFluid()->deliverParticles(particles, ids);
    m_pEffect->TickAnimation(10);
    // Particle 7 is at (3, 2), and one unit is about 56.4 pixels: 400 + 3 * 56.4 = 569 and 300 - 2
    // * 56.4 = 187.
    EXPECT_THAT(m_rig.ShowEffects({m_pEffect.get()}).At(569, 187), kIsDrawn);

    // The span holds just particle 8, and the third argument reports 7 as gone. The element learns
    // of it with the next tick.
    element.GetFluid()->GetNxFluid()->deliverParticles(std::span(particles, 1), {}, ids);
    m_pEffect->TickAnimation(10);
    EXPECT_FALSE(static_cast<const V3DGFXPhysParticles&>(element).GetParticle(7).bAlive);

    m_pEffect->Stop();
    EXPECT_FALSE(element.GetPhysObject());
}

TEST_F(PhysParticles, AnExchangeSwapsTheTextureRangesAndQuadsAreCounted)
{
    V3DGFXPhysAttacher& element = Begin(GfxElementType::PhysParticles);
    GfxTexAnimation& cells = element.GetTexAnimation();
    // Two columns give a cell that is half the texture wide and all of it high. The exchange swaps
    // the ranges, so u runs from 0 to 1 and v from 0 to 0.5.
    cells.iColumns = 2;
    cells.bUVExchange = true;
    cells.UpdateSteps();
    const physics::NxParticle particles[] = {{7, {}, 5}};
    const std::uint32_t ids[] = {7};
    element.GetFluid()->GetNxFluid()->deliverParticles(particles, ids);
    m_pEffect->TickAnimation(10);

    // The counter is static and shared by all elements of the class, so only its growth is
    // compared.
    const std::int64_t drawnBefore = V3DGFXPhysParticles::GetDrawnCount();
    const auto vertices = FilledVertices<V3DTLVERTEX>(element, m_rig.viewport);
    EXPECT_EQ(std::pair(vertices.at(0).u, vertices.at(0).v), std::pair(0.0f, 0.5f));
    EXPECT_EQ(std::pair(vertices.at(3).u, vertices.at(3).v), std::pair(1.0f, 0.0f));
    EXPECT_EQ(V3DGFXPhysParticles::GetDrawnCount(), drawnBefore + 1);
}

TEST_F(PhysParticles, TheirRecordsAreReadInOrderAndSurviveBothForms)
{
    struct Case {
        GfxElementType type;
        std::string_view text;
        std::vector<int> floatIds; ///< of the values 2, 3, 4 and so on
        std::vector<std::pair<int, GFX_PROPERTY>> others;
    };
    using Quads = V3DGFXPhysParticles;
    using Points = V3DGFXPhysPointParticles;
    // The floats in each text count up from 2 in record order, and floatIds lists their properties
    // in that same order. A reader that swapped two neighbours, such as Max and Min, would put the
    // wrong number into both.
    const Case cases[] = {
        {GfxElementType::PhysParticles,
         "PhysDesc: none\nParHeight: 2\nParWidth: 3\nScaleMax: 4\nScaleMin: 5\nRotMax: 6\nRotMin: 7\n"
         "ColorMax: -16711936\nColorMin: 255\nIsFaceToView: 0\n",
         {Quads::kParHeight, Quads::kParWidth, Quads::kScaleMax, Quads::kScaleMin, Quads::kRotMax, Quads::kRotMin},
         {{105, 0xFF00FF00u}, {106, 0x000000FFu}, {100, false}}},
        {GfxElementType::PhysPointParticles,
         "PhysDesc: none\nIsFade: 1\nFadeTime: 2\nPointSize: 3\nScaleA: 4\nScaleB: 5\nScaleC: 6\n",
         {Points::kFadeTime, Points::kPointSize, Points::kScaleA, Points::kScaleB, Points::kScaleC},
         {{104, true}}},
    };
    for (const auto& [type, text, floatIds, others] : cases) {
        V3DGFXElement& element = m_rig.AddElement(*m_pEffect, type);
        MemoryFile file(text);
        TextReader reader(file, 73);
        element.Fields(reader);
        ASSERT_TRUE(reader.Ok());
        for (const std::uint32_t form : {VFOPEN_TEXT, VFOPEN_BINARY}) {
            MemoryFile saved(form);
            // What is saved is a clone, so a field that Clone forgot would be missing after
            // loading too.
            ASSERT_TRUE(element.Clone(m_pEffect.get())->Save(&saved));
            MemoryFile again(saved.Content());
            V3DGFXElement& loaded = m_rig.AddElement(*m_pEffect, type);
            ASSERT_TRUE(loaded.Load(&m_rig.Device(), &again, kGfxFileVersion));
            // The property at index i has to hold i + 2: for the quads ParHeight is 2 and RotMin
            // is 7.
            for (std::size_t i = 0; i < floatIds.size(); ++i)
                EXPECT_EQ(loaded.GetProperty(floatIds[i]), GFX_PROPERTY(static_cast<float>(i + 2))) << form << text;
            for (const auto& [id, value] : others) {
                EXPECT_EQ(loaded.GetProperty(id).ToUnsigned(), value.ToUnsigned()) << form << text << id;
                EXPECT_EQ(loaded.GetProperty(id).ToBool(), value.ToBool()) << form << text << id;
            }
        }
    }
}

TEST_F(PhysParticles, PointsFadeInAndOut)
{
    V3DGFXPhysAttacher& element = Begin(GfxElementType::PhysPointParticles);
    ASSERT_TRUE(element.GetFluid());
    element.SetProperty(V3DGFXPhysPointParticles::kIsFade, true);
    element.SetProperty(V3DGFXPhysPointParticles::kPointSize, 200.0f);
    const float lifetime = element.GetParticleLifetime();
    // The last number is the lifetime left, so these points are 0.5 s after birth, halfway through
    // life, and 0.5 s before death.
    const physics::NxParticle particles[] = {
        {0, {-3, 0, 0}, lifetime - 0.5f}, {1, {0, 0, 0}, lifetime / 2}, {2, {3, 0, 0}, 0.5f}};
    element.GetFluid()->GetNxFluid()->deliverParticles(particles);

    V3DGFXPhysPointParticles::Point points[3];
    ASSERT_EQ(element.FillVertexBuffer(points, 0, &m_rig.viewport), 3);
    // Half a second into the fade gives half of 255, so the default fade time, which the test
    // leaves alone, is taken to be one second. The middle point is far enough from both ends to be
    // opaque.
    EXPECT_NEAR(V3DColorAlpha(points[0].diffuse), 127, 1);
    EXPECT_EQ(V3DColorAlpha(points[1].diffuse), 255);
    EXPECT_NEAR(V3DColorAlpha(points[2].diffuse), 127, 1);
    EXPECT_THAT(m_rig.ShowEffects({m_pEffect.get()}).At(400, 300), kIsDrawn);
}

} // namespace
