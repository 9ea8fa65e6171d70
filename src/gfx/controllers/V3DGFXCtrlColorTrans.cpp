/*
 * Keeps a table of 128 colours for each target, so that a tick has only to locate its target and
 * read one entry. The tables derive from `m_colors`, so the constructor, a read and a set property
 * each rebuild them. Spans are held in milliseconds, whatever unit the record has.
 */
#include "gfx/controllers/V3DGFXCtrlColorTrans.h"

namespace {

/// Before it there is one target, whose span is in seconds.
constexpr std::uint32_t kFirstVersionWithCount = 11;
constexpr std::uint32_t kFirstVersionWithRealSpans = 12;

void SpanField(Record& record, float& fSpanMs)
{
    if (record.BinaryOrSince(kFirstVersionWithRealSpans)) {
        record.Field("TimeSpan", fSpanMs);
        return;
    }
    // Text before version 11 counts whole seconds and version 11 whole milliseconds: a span of 2
    // becomes 2000 in the one and 2 in the other.
    const float unitMs = record.Since(kFirstVersionWithCount) ? 1.0f : kGfxMsPerSecond;
    if (int span = GfxTruncate(fSpanMs / unitMs); record.Field("TimeSpan", span) && record.IsReading())
        fSpanMs = static_cast<float>(span) * unitMs;
}

} // namespace

V3DGFXCtrlColorTrans::V3DGFXCtrlColorTrans() : V3DGFXKeyPointCtrl(GfxCtrlType::ColorTrans)
{
    BuildRamps();
}

void V3DGFXCtrlColorTrans::Fields(Record& record)
{
    const auto targetFields = [&record](auto& target) {
        record.Line("Color: %d", target.value);
        SpanField(record, target.fSpanMs);
    };

    record.Line("Color: %d", m_colors.initial);
    if (record.BinaryOrSince(kFirstVersionWithCount))
        m_colors.TargetFields(record, targetFields);
    else
        targetFields(m_colors.aTargets.front());
    if (record.IsReading())
        BuildRamps();
}

void V3DGFXCtrlColorTrans::Properties(GfxPropertyAccess& access)
{
    m_colors.Properties(access);
    if (access.WasSet())
        BuildRamps();
    V3DGFXKeyPointCtrl::Properties(access);
}

void V3DGFXCtrlColorTrans::BuildRamps()
{
    m_aRamps.resize(static_cast<std::size_t>(m_colors.iCount));
    for (int i = 0; i < m_colors.iCount; ++i) {
        // Entry 0 is the colour before the target and entry 127 the target itself, hence the `<=`.
        for (int entry = 0; entry <= kLastRampEntry; ++entry) {
            m_aRamps[i][entry] = GfxLerpColor(m_colors.ValueBefore(i), m_colors.aTargets[i].value,
                                              static_cast<float>(entry) / kLastRampEntry);
        }
    }
}

void V3DGFXCtrlColorTrans::Apply(GFX_CUR_KEY_POINT& state, float)
{
    // Half way, 0.5 * 127 is cut to entry 63. When no target is found, the last entry of the last
    // ramp holds; with no ramps the colour is left alone.
    if (const auto at = m_colors.Locate(state.fTime))
        state.color = m_aRamps[at->index][std::clamp(GfxTruncate(at->fraction * kLastRampEntry), 0, kLastRampEntry)];
    else if (!m_aRamps.empty())
        state.color = m_aRamps.back().back();
}
