/*
 * Plays small effects in ticks of known length and checks what their particle systems emit, move,
 * draw, load and save. A test that plays takes a system from Add, starts the effect with Play and
 * then ticks it, so a rate of r particles a second owes r / 4 of them in a tick of 250 ms. Results
 * are read as particle state, as vertices filled into a buffer, or as pixels of a rendered frame.
 * Other tests ask an emitter for births directly or feed it a record. The expected numbers follow
 * from the exact rates, lifetimes and ticks, so changing one of these means working them out
 * again.
 */
#include "formats/gfx/EffectWriter.h"
#include "foundation/record/Record.h"
#include "gfx/elements/strips/V3DGFXTrail.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "gfx/particles/emitters/V3DGFXMultiPlaneEmitter.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/EffectFixture.h"
#include "support/gfx/FilledVertices.h"
#include "support/gfx/GfxTest.h"

#include <bit>

namespace {

using Emitter = V3DGFXEmitter;
using System = V3DGFXParticleSystem;

/// At the origin, for the rig's camera.
constexpr float kPixelsPerUnit = 56.42f;

// Matches a pixel of any colour but the background's, so it tells where something was drawn but
// not what.
const auto kIsDrawn = testing::Not(IsColor(EngineRig::kBackground));

// Holds the one effect that Add fills. References from Add point into that effect, so a test that
// replaces m_pEffect has to add its system again.
class Particles : public GfxTest {
protected:
    // The rate is in particles a second, the lifetime in milliseconds. Without a key the system
    // sits at the origin of the effect.
    System& Add(GfxElementType type, float rate, int lifeMs, const GFX_KEY_POINT& key = {})
    {
        // The cast is unchecked, so type has to be one whose element is a V3DGFXParticleSystem; a
        // trail would not do.
        auto& system = static_cast<System&>(m_rig.AddElement(*m_pEffect, type, key));
        system.SetProperty(Emitter::kEmissionRate, rate);
        system.SetProperty(Emitter::kTTL, lifeMs);
        return system;
    }

    /// Where 6,000 of its particles are born.
    static std::vector<V3DVECTOR3> Births(const System& system)
    {
        // Asks the emitter directly, so no time passes and the emission rate plays no part. One
        // particle is reused, which is why its position is copied out before the next call
        // overwrites it.
        std::vector<V3DVECTOR3> places(6000);
        GFX_PARTICLE particle;
        for (V3DVECTOR3& place : places) {
            system.GetEmitter()->InitParticle(particle);
            place = particle.vPos;
        }
        return places;
    }

    template <class Test>
    static float Share(const std::vector<V3DVECTOR3>& places, Test test)
    {
        // The places must not be empty, since 0 / 0 gives NaN. Among 6,000 independent births a
        // share of 0.4 scatters by about 0.006, so the tolerance of 0.04 in the tests is more than
        // six times that.
        return static_cast<float>(std::ranges::count_if(places, test)) / static_cast<float>(places.size());
    }

    // All of the time passes in a single tick, and the frame shows the state right after it.
    image::Picture ShowAfter(std::uint32_t ms)
    {
        Play(*m_pEffect);
        m_pEffect->TickAnimation(ms);
        return m_rig.ShowEffects({m_pEffect.get()});
    }

    // The base class is built before this initializer runs, so m_rig is ready to make the effect.
    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(Particles, FractionsCarryOverAndTheOldestDieFirst)
{
    const System& system = Add(GfxElementType::PointParticles, 10, 2000);
    Play(*m_pEffect);
    // Ten a second that live for two seconds make 20 at once, and the pool has one place more.
    EXPECT_EQ(system.GetPoolSize(), 21);
    // Each tick owes 2.5 particles, so the running total is 2.5, 5, 7.5 and 10, rounded down.
    // Without carrying the half over, the counts would be 2, 4, 6 and 8.
    for (const int live : {2, 5, 7, 10}) {
        m_pEffect->TickAnimation(250);
        EXPECT_EQ(system.GetLiveCount(), live);
    }

    // Seven seconds in ticks that owe 0.7 each bring births and deaths into balance at 10 * 2 =
    // 20. One more or less depends on where the tick edges fall.
    for (int i = 0; i < 100; ++i)
        m_pEffect->TickAnimation(70);
    EXPECT_NEAR(system.GetLiveCount(), 20, 1);
    // The live particles are kept in order of birth, so index 0 is the oldest. Other tests here
    // rely on this when they pick a particle by its index.
    for (int i = 1; i < system.GetLiveCount(); ++i)
        EXPECT_GE(system.GetParticle(i - 1).fAge, system.GetParticle(i).fAge);
}

TEST_F(Particles, AQuotaEndsTheEmission)
{
    System& system = Add(GfxElementType::PointParticles, 10, 2000);
    system.SetProperty(System::kQuota, 5);
    Play(*m_pEffect);
    int most = 0;
    // Four seconds cover the whole course: the fifth particle is due after 0.5 s and dead about 2
    // s later. The highest count is kept because the final 0 alone would also fit a system that
    // never emitted.
    for (int i = 0; i < 40; ++i) {
        m_pEffect->TickAnimation(100);
        most = std::max(most, system.GetLiveCount());
    }
    EXPECT_EQ(most, 5);
    EXPECT_EQ(system.GetLiveCount(), 0);
}

TEST_F(Particles, AnUnboundEmitterSpreadsThemAlongItsWay)
{
    System& system = Add(GfxElementType::PointParticles, 17, 2000);
    // An unbound particle stays where it was born instead of moving with the effect, so its
    // position shows where the emitter was at its birth.
    system.SetProperty(Emitter::kIsBind, false);
    Play(*m_pEffect);
    m_pEffect->SetParentMatrix(V3DTranslate(4, 0, 0));
    m_pEffect->TickAnimation(250);

    // 17 * 0.25 = 4.25 gives four births while the emitter goes from x = 0 to x = 4. They are
    // spread evenly over that way, at 1, 2, 3 and 4, with the oldest nearest the start.
    ASSERT_EQ(system.GetLiveCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(system.GetParticle(i).vPos.x, i + 1, 1e-4);
}

TEST_F(Particles, TheFacesOfABoxGetTheirShareByArea)
{
    System& system = Add(GfxElementType::BoxParticles, 1, 1000);
    // The faces across x have an area of 1 * 1 each, those across y and z 2 * 1 each. In pairs
    // that is 2, 4 and 4 out of 10, hence the shares 0.2, 0.4 and 0.4.
    system.SetProperty(Emitter::kAreaSize, V3DVECTOR3(2, 1, 1));
    system.SetProperty(Emitter::kIsSurface, true);
    Play(*m_pEffect);
    const auto places = Births(system);
    // The box's reach along y is measured from the births themselves, and x has to reach exactly
    // twice as far. Comparing with == works because a birth on a face has exactly the face's
    // coordinate.
    const float side = std::ranges::max(places, {}, &V3DVECTOR3::y).y;

    EXPECT_NEAR(Share(places, [&](const V3DVECTOR3& p) { return std::abs(p.x) == 2 * side; }), 0.2, 0.04);
    EXPECT_NEAR(Share(places, [&](const V3DVECTOR3& p) { return std::abs(p.y) == side; }), 0.4, 0.04);
    EXPECT_NEAR(Share(places, [&](const V3DVECTOR3& p) { return std::abs(p.z) == side; }), 0.4, 0.04);
}

TEST_F(Particles, TrianglesGetTheirShareByAreaAndWithoutAnyNothingIsEmitted)
{
    const System& system = Add(GfxElementType::MultiPlaneParticles, 10, 1000);
    Play(*m_pEffect);
    // Five particles would be due by now, but without a mesh there is no triangle to be born on.
    m_pEffect->TickAnimation(500);
    EXPECT_EQ(system.GetLiveCount(), 0);

    const V3DVECTOR3 vertices[] = {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {3, 0, 0}};
    // The first triangle has an area of 0.5 and lies at x < 0, the second has 1.5 and lies at x >
    // 0, so the first gets 0.5 / 2 = 0.25. The third names vertex 4, which is past the end of the
    // four vertices, and must take no share.
    const int indices[] = {0, 1, 2, 0, 1, 3, 0, 1, 4};
    static_cast<V3DGFXMultiPlaneEmitter*>(system.GetEmitter())->SetMesh(vertices, indices);
    EXPECT_NEAR(Share(Births(system), [](const V3DVECTOR3& p) { return p.x < 0; }), 0.25, 0.04);
}

TEST_F(Particles, BothKindsOfQuadCoverTheirSizeAndTheFaintestAreLeftOut)
{
    for (const bool b3D : {false, true}) {
        SCOPED_TRACE(b3D);
        // A new effect for each kind of quad, so that the quad of the previous round is not in the
        // picture.
        m_pEffect = m_rig.MakeEffect();
        System& system = Add(GfxElementType::PointParticles, 5, 1000, {.vPos = {1, 0, 0}});
        system.SetProperty(System::k3DParticle, b3D);
        system.SetProperty(System::kParticleWidth, 1.0f);
        system.SetProperty(System::kParticleHeight, 1.0f);

        // Width and height count from the centre to the edge: a width of 1 around x = 1 covers x =
        // 0 to 2. The left edge is thus at pixel 400, the middle of the screen, and the quad is
        // about 113 pixels wide.
        const gpu::Rect area = BoundsOfPixels(ShowAfter(250), kIsDrawn);
        EXPECT_NEAR(area.left, 400, 2);
        EXPECT_NEAR(area.Width(), 2 * kPixelsPerUnit, 2);
        EXPECT_NEAR(area.Height(), 2 * kPixelsPerUnit, 2);

        GfxVertex vertices[8];
        // The limit lies between these two values: at alpha 4 the particle yields no vertices, at
        // 5 it yields its four.
        for (const int alpha : {4, 5}) {
            system.GetParticle(0).color = V3DColorWithAlpha(kColorWhite, alpha);
            EXPECT_EQ(system.FillVertexBuffer(vertices, 0, &m_rig.viewport), alpha == 5 ? 4 : 0);
        }
    }
}

TEST_F(Particles, EachMovesAndIsAffectedByItsOwnAge)
{
    System& system = Add(GfxElementType::PointParticles, 5, 5000);
    system.SetProperty(Emitter::kSpeed, 2.0f);
    system.SetProperty(Emitter::kParAcc, 4.0f);
    system.SetProperty(Emitter::kAccDir, g_vAxisY);
    system.SetProperty(Emitter::kAcc, 8.0f);
    system.AddAffector(GfxCtrlType::Move);
    system.SetAffectorProperty(GfxCtrlType::Move, kGfxCtrlPropFirst, g_vAxisX);
    system.SetAffectorProperty(GfxCtrlType::Move, kGfxCtrlPropFirst + 1, 3.0f);
    system.AddAffector(GfxCtrlType::ScaleChange);
    system.SetAffectorProperty(GfxCtrlType::ScaleChange, kGfxCtrlPropFirst, 1.0f);
    Play(*m_pEffect);
    for (int i = 0; i < 4; ++i)
        m_pEffect->TickAnimation(250);

    // With 1.25 births due in each tick, the first particle comes in tick 1 and the third in tick
    // 3. A particle also ages by the whole tick in which it is born, so after four ticks they are
    // 1 s and 0.5 s old.
    for (const auto& [index, t] : {std::pair{0, 1.0f}, {2, 0.5f}}) {
        const GFX_PARTICLE& particle = system.GetParticle(index);
        // The affector adds 3t along x, the acceleration 8t² / 2 along y, and the speed with its
        // own acceleration 2t + 4t² / 2 along z. For t = 0.5 that gives (1.5, 1, 1.5).
        EXPECT_THAT(particle.vPos, IsNear(V3DVECTOR3(3 * t, 4 * t * t, 2 * t + 2 * t * t), 0.002f));
        EXPECT_NEAR(particle.fScale, 1 + t, 1e-4);
    }
}

TEST_F(Particles, ADraggedOneFollowsItsEmitterLessAsItAges)
{
    System& system = Add(GfxElementType::PointParticles, 5, 1000);
    system.SetProperty(System::k3DParticle, true);
    system.SetProperty(Emitter::kIsBind, false);
    system.SetProperty(Emitter::kIsDrag, true);
    system.SetProperty(Emitter::kDragPow, 2.0f);
    Play(*m_pEffect);
    m_pEffect->TickAnimation(250);
    // The effect moves after the first particle was born at x = 0, so whatever x it shows later
    // comes from dragging alone.
    m_pEffect->SetParentMatrix(V3DTranslate(4, 0, 0));

    // The particle follows the 4 units by 1 - age², the age being a fraction of its one second and
    // the power being kDragPow. At 0.5 s it is at 3 and at 0.75 s back at 1.75, although the
    // emitter has stood still in between. Vertex 0 lies one unit left of the centre and one above
    // it.
    for (const float x : {4 * (1 - 0.5f * 0.5f), 4 * (1 - 0.75f * 0.75f)}) {
        m_pEffect->TickAnimation(250);
        const auto vertices = FilledVertices(system, m_rig.viewport);
        EXPECT_THAT(vertices.at(0).pos, IsNear(V3DVECTOR3(x - 1, 1, 0), 0.002f));
    }
}

TEST_F(Particles, AFacingQuadLiesAlongItsMotion)
{
    System& system = Add(GfxElementType::PointParticles, 5, 1000);
    system.SetProperty(System::k3DParticle, true);
    system.SetProperty(System::kFacing, true);
    system.SetProperty(System::kParticleWidth, 2.0f);
    system.SetProperty(System::kParticleHeight, 0.5f);
    system.SetProperty(Emitter::kAccDir, g_vAxisY);
    system.SetProperty(Emitter::kAcc, 32.0f);
    Play(*m_pEffect);
    m_pEffect->TickAnimation(250);

    // After 0.25 s the particle has risen by 32 * 0.25² / 2 = 1. Its width of 2 now lies along the
    // motion, from y = 1 - 2 to y = 1 + 2, and its height of 0.5 lies across it.
    const auto vertices = FilledVertices(system, m_rig.viewport);
    EXPECT_THAT(vertices.at(0).pos, IsNear(V3DVECTOR3(-0.5f, -1, 0), 0.002f));
    EXPECT_THAT(vertices.at(3).pos, IsNear(V3DVECTOR3(0.5f, 3, 0), 0.002f));
}

TEST_F(Particles, ADistantEffectEmitsFewer)
{
    struct Case {
        float distance;
        int due, emitted;
    };
    // The distance is measured from the active camera, so the rig's camera is made active before
    // any effect is ticked.
    m_rig.Device().GetV3DEngine()->SetActiveCamera(&m_rig.camera);
    // At 20 units ten due particles become eight but three stay three; at 50 units ten become
    // three and two become none.
    for (const auto& [distance, due, emitted] : {Case{5, 10, 10}, {20, 3, 3}, {20, 10, 8}, {50, 10, 3}, {50, 2, 0}}) {
        m_pEffect = m_rig.MakeEffect();
        GfxEffectSettings settings = m_pEffect->GetSettings();
        settings.vMins = {-2, 0, 0};
        settings.vMaxs = {2, 0, 0};
        m_pEffect->SetSettings(settings);
        m_pEffect->SetUseLOD(true);
        m_pEffect->SetParentMatrix(V3DTranslate(m_rig.camera.GetPos() + g_vAxisZ * distance));
        // The extra 1 adds a quarter of a particle to the 250 ms tick, which keeps the number due
        // clear of rounding: 10 due needs a rate of 41, which owes 10.25.
        const System& system = Add(GfxElementType::PointParticles, static_cast<float>(4 * due + 1), 1000);
        Play(*m_pEffect);
        m_pEffect->TickAnimation(250);
        EXPECT_EQ(system.GetLiveCount(), emitted) << due << " at " << distance;
    }
}

TEST_F(Particles, EachCanRunThroughTheTextureCellsByItself)
{
    // 4.1 a second owes 1.025 in each tick, so exactly one is born in each and their ages after
    // four ticks are 1000, 750, 500 and 250 ms.
    System& system = Add(GfxElementType::PointParticles, 4.1f, 5000);
    system.SetProperty(System::kUseParUV, true);
    GfxTexAnimation& cells = system.GetTexAnimation();
    cells.iRows = cells.iColumns = 2;
    cells.dwIntervalMs = 250;
    // The layout was changed directly in the struct, so the values derived from it have to be
    // brought up to date.
    cells.UpdateSteps();
    Play(*m_pEffect);
    for (int i = 0; i < 4; ++i)
        m_pEffect->TickAnimation(250);

    const auto vertices = FilledVertices<V3DTLVERTEX>(system, m_rig.viewport);
    std::vector<std::pair<float, float>> topLefts;
    // Each quad has four vertices, and the second of them carries the top left corner of its
    // texture cell.
    for (std::size_t i = 1; i < vertices.size(); i += 4)
        topLefts.emplace_back(vertices[i].u, vertices[i].v);
    // The cell is age / 250 ms modulo 4, counted along the rows: the oldest has wrapped round to
    // cell 0, and the others are in cells 3, 2 and 1.
    EXPECT_EQ(topLefts, (decltype(topLefts){{0, 0}, {0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0}}));
}

TEST_F(Particles, AnEmittersBinaryRecordHas63Bytes)
{
    // Each float is its own place in the record.
    Bytes bytes(63);
    for (int word = 0; word < 15; ++word)
        SetU32At(bytes, 4 * word, std::bit_cast<std::uint32_t>(static_cast<float>(word)));
    // Words 9 and 10, at bytes 36 and 40, hold the colours, so the numbers 9 and 10 are absent
    // from the floats expected below.
    SetU32At(bytes, 36, 0x11223344);
    SetU32At(bytes, 40, 0x55667788);
    // 15 words take 60 bytes and three flags of one byte follow. The middle one stays 0, so a
    // reader that mixed up their order would be noticed.
    bytes[60] = bytes[62] = 1;

    Emitter& emitter = *Add(GfxElementType::PointParticles, 1, 1).GetEmitter();
    MemoryFile file(bytes);
    BinaryReader reader(file, 1);
    emitter.Fields(reader);
    ASSERT_TRUE(reader.Ok());
    const GfxEmitterSettings& s = emitter.GetSettings();
    EXPECT_THAT((std::array{s.fEmissionRate, s.fAngle, s.fSpeed, s.fParAcc, s.vAccDir.x, s.vAccDir.y, s.vAccDir.z,
                            s.fAcc, s.fTTL, s.fScaleMin, s.fScaleMax, s.fRotMin, s.fRotMax}),
                testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14));
    EXPECT_EQ(s.colorMin, 0x11223344u);
    EXPECT_EQ(s.colorMax, 0x55667788u);
    EXPECT_TRUE(s.bSurface && !s.bBind && s.bDrag);
}

TEST_F(Particles, DistortionFillsNoMoreThanFits)
{
    System& system = Add(GfxElementType::PointParticles, 21, 1000);
    // 21 * 0.25 = 5.25 makes five live particles, which need 20 vertices.
    ShowAfter(250);
    GfxWarpVertex inWorld[10];
    GfxWarpVertex2D onScreen[10];
    // The ten places hold two whole quads, so 8 vertices are written and no part of a third.
    EXPECT_EQ(system.FillWarpBuffer(&m_rig.viewport, inWorld), 8);
    EXPECT_EQ(system.FillWarpBuffer2D(&m_rig.viewport, onScreen, 1 / 800.0f, 1 / 600.0f), 8);
}

TEST_F(Particles, EachCarriesItsDummyAndAllIsGivenBack)
{
    System& system = Add(GfxElementType::PointParticles, 5, 1000, {.vPos = {3, 2, 0}});
    // With a single particle, the picture can hold only one copy of the trail, and its right edge
    // can be worked out from particle 0.
    system.SetProperty(System::kQuota, 1);
    system.SetProperty(Emitter::kAccDir, g_vAxisX);
    system.SetProperty(Emitter::kAcc, 8.0f);
    V3DGFXElement& trail = m_rig.AddElement(*m_pEffect, GfxElementType::Trail);
    trail.GetSettings().bIsDummy = true;
    trail.SetProperty(V3DGFXTrail::kSegLife, 1000);
    trail.SetProperty(V3DGFXTrail::kOrgPos1, V3DVECTOR3(0, -1, 0));
    trail.SetProperty(V3DGFXTrail::kOrgPos2, V3DVECTOR3(0, 1, 0));
    // The system refers to the trail as the pattern for what its particles carry, and both
    // elements belong to the same effect.
    system.SetDummyElement(&trail);

    Play(*m_pEffect);
    for (int i = 0; i < 16; ++i)
        m_pEffect->TickAnimation(50);
    ASSERT_EQ(system.GetLiveCount(), 1);
    const gpu::Rect area = BoundsOfPixels(m_rig.ShowEffects({m_pEffect.get()}), kIsDrawn);
    // The trail ends at its particle, whose position is relative to the key point at (3, 2). The
    // upper edge of the trail is one unit above that, at y = 3.
    EXPECT_NEAR(area.right, 400 + (3 + system.GetParticle(0).vPos.x) * kPixelsPerUnit, 4);
    EXPECT_NEAR(area.top, 300 - 3 * kPixelsPerUnit, 2);
    EXPECT_GT(area.Width(), 20);

    // Counted while the effect is still alive, because destroying it has to return the one entry
    // that it holds.
    const auto freeWhilePlaying = Manager().GetParticlePool().GetFreeCount();
    m_pEffect.reset();
    EXPECT_EQ(Manager().GetParticlePool().GetFreeCount(), freeWhilePlaying + 1);
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0);
}

TEST_F(Particles, EachLineOfTheirRecordsComesFromTheVersionThatItsTableSays)
{
    // Degrees in a radian: the records keep angles in radians, the properties give them in
    // degrees.
    constexpr float kDeg = 57.295776f;
    struct Line {
        int since;
        int until;
        std::string text;
        int id;                ///< that the line sets; 0 for none
        GFX_PROPERTY value;    ///< with the line
        GFX_PROPERTY fallback; ///< without it
    };
    // The order is that of the record, since the lines are joined as they stand and compared again
    // after saving. TTL is in seconds in the text but in milliseconds as a property, and colours
    // are written as signed numbers, so -65536 is 0xFFFF0000. The single Scale of version 1 sets
    // both ScaleMin and ScaleMax, which is why these fall back to 1.25 there.
    const Line lines[] = {
        {0, 99, "Quota: 40", 100, 40, -1},
        {0, 99, "ParticleWidth: 0.500000", 101, 0.5f, 1.0f},
        {0, 99, "ParticleHeight: 0.750000", 102, 0.75f, 1.0f},
        {0, 99, "3DParticle: 1", 103, true, false},
        {0, 99, "Facing: 1", 104, true, false},
        {30, 99, "ScaleNoOff: 1", 105, true, false},
        {37, 99, "NoScale: 0", 106, false, false},
        {37, 99, "NoScale: 1", 107, true, false},
        {37, 99, "OrgPt: 0.250000", 108, 0.25f, 0.5f},
        {37, 99, "OrgPt: 0.625000", 109, 0.625f, 0.5f},
        {72, 99, "IsUseParUV: 1", 110, true, false},
        {0, 99, "EmissionRate: 12.000000", 201, 12.0f, 0.0f},
        {0, 99, "Angle: 0.500000", 203, 0.5f * kDeg, 0.0f},
        {0, 99, "Speed: 2.000000", 204, 2.0f, 0.0f},
        {20, 99, "ParAcc: 0.250000", 218, 0.25f, 0.0f},
        {0, 99, "AccDir: 0.000000, 1.000000, 0.000000", 205, V3DVECTOR3(0, 1, 0), V3DVECTOR3(0, 0, -1)},
        {0, 99, "Acc: 1.500000", 206, 1.5f, 0.0f},
        {0, 99, "TTL: 2.500000", 207, 2500.0f, 0.0f},
        {0, 99, "ColorMin: -16711936", 208, 0xFF00FF00u, 0xFFFFFFFFu},
        {0, 99, "ColorMax: -65536", 209, 0xFFFF0000u, 0xFFFFFFFFu},
        {0, 1, "Scale: 1.250000", 0, {}, {}},
        {2, 99, "ScaleMin: 0.500000", 210, 0.5f, 1.25f},
        {2, 99, "ScaleMax: 1.500000", 211, 1.5f, 1.25f},
        {10, 99, "RotMin: 0.100000", 212, 0.1f * kDeg, 0.0f},
        {10, 99, "RotMax: 0.200000", 213, 0.2f * kDeg, 0.0f},
        {0, 99, "IsSurface: 1", 215, true, false},
        {0, 99, "IsBind: 0", 216, false, true},
        {43, 99, "IsDrag: 1", 217, true, false},
        {48, 99, "DragPow: 2.000000", 220, 2.0f, 1.0f},
        {62, 99, "ParIniDir: 0.100000, 0.200000, 0.300000", 224, V3DVECTOR3(0.1f * kDeg, 0.2f * kDeg, 0.3f * kDeg),
         V3DVECTOR3()},
        {70, 99, "IsUseHSVInterp: 1", 228, true, false},
        {0, 99, "AffectorCount: 0", 0, {}, {}},
    };
    for (int version = 1; version <= 73; ++version) {
        effect_fixture::Lines own;
        for (const Line& line : lines) {
            if (line.since <= version && version <= line.until)
                own.push_back(line.text);
        }
        const std::string text = effect_fixture::Text(120, version, own);
        MemoryFile file(text);
        V3DGFXEx effect;
        ASSERT_TRUE(effect.Load(&m_rig.Device(), &file)) << version << "\n" << m_log.Text();
        const V3DGFXElement& system = *effect.GetElement(0);
        for (const Line& line : lines) {
            if (line.id == 0)
                continue;
            // The end of a line's range needs no test here: the only line that ends early is
            // Scale, which has no property of its own and was skipped above.
            const GFX_PROPERTY& expected = line.since <= version ? line.value : line.fallback;
            const GFX_PROPERTY actual = system.GetProperty(line.id);
            EXPECT_EQ(actual.GetType(), expected.GetType()) << version << " " << line.text;
            // Floats and vectors have been through decimal text and a change of unit, so they are
            // compared with a tolerance. Whole numbers, flags and colours have to match exactly.
            if (expected.GetType() == GfxValueType::Vector)
                EXPECT_LT(V3DMagnitude(actual.ToVector() - expected.ToVector()), 1e-4f) << version << " " << line.text;
            else if (expected.GetType() == GfxValueType::Float)
                EXPECT_NEAR(actual.ToFloat(), expected.ToFloat(), 1e-4f) << version << " " << line.text;
            else
                EXPECT_EQ(actual.ToUnsigned(), expected.ToUnsigned()) << version << " " << line.text;
        }
        // Saving in the version just read has to give back the same text, so the writer follows
        // the same table as the reader.
        EXPECT_EQ(ToText(EncodeEffect(effect, Record::Form::Text, version)), text) << version;
    }
}

} // namespace
