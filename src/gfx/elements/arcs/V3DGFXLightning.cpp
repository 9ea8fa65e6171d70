/*
 * Grows chains of short arcs from the key point outward and lets those arcs animate and draw
 * themselves. BuildBuffers spreads the starting directions over a sphere, and Regenerate runs
 * Branch once for each of them. Branch walks a chain piece by piece and calls itself for forks,
 * while AddPiece sets up the arc for each step. Ticks and rendering are then passed on to the
 * pieces, which this element owns and replaces at every start.
 */
#include "gfx/elements/arcs/V3DGFXLightning.h"

#include "foundation/math/VScalar.h"
#include "gfx/elements/strips/GfxStripMath.h"
#include "gfx/particles/GfxRandom.h"

namespace {

// Three waves over eight segments move the noise on by 0.375 for each kink when the placement does
// not scale.
constexpr int kSegmentsPerPiece = 8;
constexpr float kWavesPerPiece = 3.0f;
constexpr float kPiecePersistence = 0.8f;

} // namespace

std::span<const V3DGFXLightning::Row> V3DGFXLightning::Rows()
{
    static constexpr Row kTable[] = {
        {"Deviation", kDeviation, "分支偏移角度", &Shape::fDeviation, kGfxDegrees},
        {"StepMin", kStepMin, "最小步长", &Shape::fStepMin},
        {"StepMax", kStepMax, "最大步长", &Shape::fStepMax},
        {"WidthStart", kWidthStart, "闪电起始宽度", &Shape::fWidthStart},
        {"WidthEnd", kWidthEnd, "闪电终止宽度", &Shape::fWidthEnd},
        {"AlphaStart", kAlphaStart, "起始Alpha", &Shape::fAlphaStart},
        {"AlphaEnd", kAlphaEnd, "终止Alpha", &Shape::fAlphaEnd},
        {"StrokeAmp", kStrokeAmp, "闪电振幅", &Shape::fStrokeAmp},
        // The editor offers the counts of a chain first.
        {"MaxSteps", kMaxSteps, "闪电步数", &Shape::iMaxSteps, GfxListedAfter{kDeviation}},
        {"MaxBranches", kMaxBranches, "闪电分支数", &Shape::iMaxBranches, GfxListedAfter{kMaxSteps}},
        {"Interval", kInterval, "时间间隔", &Shape::iInterval},
        {"PerBolts", kPerBolts, "半圈闪电数", &Shape::iPerBolts},
        {"Circles", kCircles, "圈数", &Shape::iCircles},
    };
    return kTable;
}

// The directions are built only while unstarted, so this test must come before the base's Start.
// The pieces are grown anew on every call.
bool V3DGFXLightning::Start()
{
    if (!m_bStarted)
        BuildBuffers();
    V3DGFXElement::Start();
    if (!m_track.GetKeyPoints().empty())
        Regenerate(m_track.GetKeyPoints().front().GetValue().fScale);
    return true;
}

void V3DGFXLightning::Release()
{
    m_aPieces.clear();
    m_aDirections.clear();
    V3DGFXElement::Release();
}

/// The directions lie on great circles through the y axis, which share its two poles.
void V3DGFXLightning::BuildBuffers()
{
    m_aDirections.clear();
    const int perHalf = m_shape.iPerBolts;
    // Counts half of the directions: the first circle gives 2 * perHalf, each further one two
    // fewer. With 3 and 3 that is 7, so 14 directions. Counts that fail leave the list empty, and
    // no pieces grow.
    if (perHalf < 1 || m_shape.iCircles < 1
        || (std::int64_t{perHalf} - 1) * m_shape.iCircles + 1 > GfxStripElement::kMaxPoints / 2)
        return;

    // With one direction per half, a circle holds only the two poles, so further circles would add
    // nothing.
    const int circles = perHalf > 1 ? m_shape.iCircles : 1;
    for (int circle = 0; circle < circles; ++circle) {
        // Each circle covers both sides of the axis, so half a turn is shared out: three circles
        // stand at 0, 60 and 120 degrees.
        const float turn = static_cast<float>(circle) * kPi / static_cast<float>(circles);
        for (int i = 0; i < 2 * perHalf; ++i) {
            const float angle = static_cast<float>(i) * kPi / static_cast<float>(perHalf);
            // i = 0 and i = perHalf are the poles, which only the first circle adds.
            if (circle == 0 || i % perHalf != 0)
                m_aDirections.push_back(GfxTurnAbout({std::sin(angle), std::cos(angle), 0.0f}, g_vAxisY, turn));
        }
    }
}

// Directions grow one after another, so once kMaxPieces is reached the later ones get no chain.
// The pieces start only after they are fully set up, because an arc sizes its arrays at its start.
void V3DGFXLightning::Regenerate(float fScale)
{
    m_aPieces.clear();
    for (const V3DVECTOR3& direction : m_aDirections)
        Branch({g_vOrigin, direction}, fScale);
    for (const auto& pPiece : m_aPieces)
        pPiece->Start();
}

// tip is a copy, so a fork goes on from this spot without moving the chain it left. The chain
// itself runs straight on; the tilt belongs to each drawn piece.
void V3DGFXLightning::Branch(Tip tip, float fScale)
{
    while (tip.iPieces < m_shape.iMaxSteps && m_aPieces.size() < kMaxPieces) {
        const float length = V3DLerp(m_shape.fStepMin, m_shape.fStepMax, GfxRandomUnit()) * fScale;
        AddPiece(tip, length);
        tip.vPos += tip.vDirection * length;
        ++tip.iPieces;

        // iForks counts tries, not successes, and a fork inherits the count. It starts at 1, so a
        // limit of 1 gives no forks. With 2 branches and 8 steps the one try succeeds a quarter of
        // the time.
        if (tip.iForks < m_shape.iMaxBranches) {
            ++tip.iForks;
            if (GfxRandomUnit() < static_cast<float>(m_shape.iMaxBranches) / static_cast<float>(m_shape.iMaxSteps))
                Branch(tip, fScale);
        }
    }
}

void V3DGFXLightning::AddPiece(const Tip& tip, float fLength)
{
    V3DGFXArc& piece = *m_aPieces.emplace_back(std::make_unique<V3DGFXArc>(m_pOwner));
    piece.Init(m_pDevice);
    // The key point never runs out, so a piece lasts until it is replaced or released.
    piece.GetKeyPointSet().AddKeyPoint({GFX_KEY_POINT(), V3DGFXKeyPoint::kEndless});
    piece.GetSettings().bTakeWholeBind = true;
    piece.SetBindElement(this);
    piece.GetNoiseSettings().fPersistence = kPiecePersistence;

    const auto shareOfChain = [&](float atRoot, float atTip) {
        const auto after = [&](int pieces) {
            return V3DLerp(atRoot, atTip, static_cast<float>(pieces) / static_cast<float>(m_shape.iMaxSteps));
        };
        // Each piece starts with the value its predecessor ended with. Widths 0.15 to 0.03 over 4
        // steps give 0.15 to 0.12, then 0.12 to 0.09. iMaxSteps is above zero here, since Branch
        // would not have entered its loop otherwise.
        return GfxArcProfile::Straight(after(tip.iPieces), after(tip.iPieces + 1));
    };

    GfxArcShape& shape = piece.GetShape();
    shape.vStartPos = tip.vPos;
    shape.vEndPos = tip.vPos + tip.vDirection * fLength;
    shape.iSegs = kSegmentsPerPiece;
    shape.iLightNum = 1;
    shape.fWaveLen = fLength / kWavesPerPiece;
    shape.iInterval = m_shape.iInterval;
    shape.width = shareOfChain(m_shape.fWidthStart, m_shape.fWidthEnd);
    shape.alpha = shareOfChain(m_shape.fAlphaStart, m_shape.fAlphaEnd);
    shape.fAmplitude = m_shape.fStrokeAmp;
    shape.fDeviation = m_shape.fDeviation;
}

bool V3DGFXLightning::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs))
        return false;
    for (const auto& pPiece : m_aPieces)
        pPiece->TickAnimation(elapsedMs);
    return true;
}

bool V3DGFXLightning::Render(V3DViewport* pViewport)
{
    if (IsShowing()) {
        for (const auto& pPiece : m_aPieces)
            pPiece->Render(pViewport);
    }
    return true;
}
