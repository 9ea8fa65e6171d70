#include "TBFWEditorLib/fireworks/FWFirework.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"

#include <cmath>
#include <limits>

constinit const FWRuntimeClass FWFirework::kRuntimeClass{"FWFirework", nullptr, &FWObject::kRuntimeClass};

namespace {

/// Start times are unsigned: an early start is at 0, and what no start time can hold is the latest one.
std::uint32_t ToStartTime(float ms)
{
    constexpr float kLatest = static_cast<float>(std::numeric_limits<std::uint32_t>::max());
    if (!(ms > 0.0f))
        return 0;
    return ms >= kLatest ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(ms);
}

} // namespace

void FWFirework::Serialize(FWArchive& ar)
{
    FWObject::Serialize(ar);
    ar.Value(m_vOffset.x);
    ar.Value(m_vOffset.y);
    ar.Value(m_vOffset.z);
    ar.Value(m_fDelay);
}

void FWFirework::SetParam(int index, float value)
{
    FW_ASSERT(index >= 0 && index < kParamCount);
    switch (index) {
    case kDelay: m_fDelay = value; break;
    case kOffsetX: m_vOffset.x = value; break;
    case kOffsetY: m_vOffset.y = value; break;
    case kOffsetZ: m_vOffset.z = value; break;
    }
}

void FWFirework::SetVector(int index, const V3DVECTOR3& value)
{
    FW_ASSERT(index == kOffset);
    m_vOffset = value;
}

bool FWFirework::PlaceEffect(V3DGFXEx& effect, const V3DMATRIX4& parent, float fTimeOffset) const
{
    const float delayMs = (m_fDelay + fTimeOffset) * kGfxMsPerSecond;
    for (const auto& pElement : effect.GetElements()) {
        V3DGFXKeyPointSet& track = pElement->GetKeyPointSet();
        track.SetStartTime(ToStartTime(std::trunc(delayMs + static_cast<float>(track.GetStartTime()))));
    }
    return effect.SetParentMatrix(V3DTranslate(m_vOffset.x, m_vOffset.y, m_vOffset.z) * parent);
}
