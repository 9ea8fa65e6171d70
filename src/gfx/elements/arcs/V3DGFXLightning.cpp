#include "gfx/elements/arcs/V3DGFXLightning.h"

#include "foundation/math/VScalar.h"
#include "foundation/record/Record.h"
#include "gfx/elements/strips/GfxStripMath.h"
#include "gfx/particles/GfxRandom.h"

namespace {

constexpr int kSegmentsPerPiece = 8;
constexpr float kWavesPerPiece = 3.0f;
constexpr float kPiecePersistence = 0.8f;

} // namespace

void V3DGFXLightning::Fields(Record& record)
{
    record.Field("Deviation", m_shape.fDeviation);
    record.Field("StepMin", m_shape.fStepMin);
    record.Field("StepMax", m_shape.fStepMax);
    record.Field("WidthStart", m_shape.fWidthStart);
    record.Field("WidthEnd", m_shape.fWidthEnd);
    record.Field("AlphaStart", m_shape.fAlphaStart);
    record.Field("AlphaEnd", m_shape.fAlphaEnd);
    record.Field("StrokeAmp", m_shape.fStrokeAmp);
    record.Field("MaxSteps", m_shape.iMaxSteps);
    record.Field("MaxBranches", m_shape.iMaxBranches);
    record.Field("Interval", m_shape.iInterval);
    record.Field("PerBolts", m_shape.iPerBolts);
    record.Field("Circles", m_shape.iCircles);
}

void V3DGFXLightning::Properties(GfxPropertyAccess& access)
{
    access.Degrees(kDeviation, m_shape.fDeviation);
    access.Field(kStepMax, m_shape.fStepMax);
    access.Field(kStepMin, m_shape.fStepMin);
    access.Field(kWidthStart, m_shape.fWidthStart);
    access.Field(kWidthEnd, m_shape.fWidthEnd);
    access.Field(kAlphaStart, m_shape.fAlphaStart);
    access.Field(kAlphaEnd, m_shape.fAlphaEnd);
    access.Field(kStrokeAmp, m_shape.fStrokeAmp);
    access.Field(kMaxSteps, m_shape.iMaxSteps);
    access.Field(kMaxBranches, m_shape.iMaxBranches);
    access.Field(kInterval, m_shape.iInterval);
    access.Field(kPerBolts, m_shape.iPerBolts);
    access.Field(kCircles, m_shape.iCircles);
    V3DGFXElement::Properties(access);
}

std::unique_ptr<V3DGFXElement> V3DGFXLightning::Clone(V3DGFXEx* pOwner) const
{
    auto pCopy = std::make_unique<V3DGFXLightning>(pOwner);
    pCopy->CopyFrom(*this);
    pCopy->m_shape = m_shape;
    return pCopy;
}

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
    if (perHalf < 1 || m_shape.iCircles < 1
        || (std::int64_t{perHalf} - 1) * m_shape.iCircles + 1 > GfxStripElement::kMaxPoints / 2)
        return;

    const int circles = perHalf > 1 ? m_shape.iCircles : 1;
    for (int circle = 0; circle < circles; ++circle) {
        const float turn = static_cast<float>(circle) * kPi / static_cast<float>(circles);
        for (int i = 0; i < 2 * perHalf; ++i) {
            const float angle = static_cast<float>(i) * kPi / static_cast<float>(perHalf);
            if (circle == 0 || i % perHalf != 0)
                m_aDirections.push_back(GfxTurnAbout({std::sin(angle), std::cos(angle), 0.0f}, g_vAxisY, turn));
        }
    }
}

void V3DGFXLightning::Regenerate(float fScale)
{
    m_aPieces.clear();
    for (const V3DVECTOR3& direction : m_aDirections)
        Branch({g_vOrigin, direction}, fScale);
    for (const auto& pPiece : m_aPieces)
        pPiece->Start();
}

void V3DGFXLightning::Branch(Tip tip, float fScale)
{
    while (tip.iPieces < m_shape.iMaxSteps && m_aPieces.size() < kMaxPieces) {
        const float length = V3DLerp(m_shape.fStepMin, m_shape.fStepMax, GfxRandomUnit()) * fScale;
        AddPiece(tip, length);
        tip.vPos += tip.vDirection * length;
        ++tip.iPieces;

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
    piece.GetKeyPointSet().AddKeyPoint({GFX_KEY_POINT(), V3DGFXKeyPoint::kEndless});
    piece.GetSettings().bTakeWholeBind = true;
    piece.SetBindElement(this);
    piece.GetNoiseSettings().fPersistence = kPiecePersistence;

    const auto shareOfChain = [&](float atRoot, float atTip) {
        const auto after = [&](int pieces) {
            return V3DLerp(atRoot, atTip, static_cast<float>(pieces) / static_cast<float>(m_shape.iMaxSteps));
        };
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
