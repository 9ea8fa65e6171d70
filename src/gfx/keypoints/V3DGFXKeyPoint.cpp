/*
 * Holds one stretch of an element's time with the controllers that act in it. Loading and saving
 * share one field list, and editing goes through a second list of properties. While the element
 * plays, the controllers change a state that the caller passes in.
 */
#include "gfx/keypoints/V3DGFXKeyPoint.h"

#include "gfx/core/GfxElementType.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/GfxRecord.h"

#include <algorithm>

V3DGFXKeyPoint::V3DGFXKeyPoint(const GFX_KEY_POINT& value, std::uint32_t timeSpanMs, Mode mode)
    : m_value(value), m_dwTimeSpan(timeSpanMs), m_mode(mode)
{
}

V3DGFXKeyPoint::V3DGFXKeyPoint(const V3DGFXKeyPoint& source)
    : V3DObject(source), m_value(source.m_value), m_dwTimeSpan(source.m_dwTimeSpan), m_mode(source.m_mode)
{
    // Controllers are owned through unique_ptr, so a copy needs clones of its own.
    for (const auto& pCtrl : source.m_aCtrls)
        AddCtrl(pCtrl->Clone());
}

V3DGFXKeyPoint& V3DGFXKeyPoint::operator=(const V3DGFXKeyPoint& source)
{
    // The temporary selects the move assignment, so this doesn't call itself. A clone that throws
    // leaves the target unchanged.
    return *this = V3DGFXKeyPoint(source);
}

bool V3DGFXKeyPoint::Load(VFile* pFile, std::uint32_t version)
{
    return RecordReader(*pFile, version).Read(*this);
}

bool V3DGFXKeyPoint::Save(VFile* pFile) const
{
    return RecordWriter(*pFile, kGfxFileVersion).Write(*this);
}

void V3DGFXKeyPoint::Fields(Record& record)
{
    // The order is that of the record, for reading and writing alike, so moving a line changes the
    // file's layout.
    record.Field("InterpolateMode", m_mode);
    record.Line("TimeSpan: %d", m_dwTimeSpan);
    record.Field("Position", m_value.vPos);
    record.Line("Color: %d", m_value.color);
    record.Field("Scale", m_value.fScale);
    record.Field("Direction", m_value.qDir);
    record.Field("Rad_2D", m_value.fRad2D);
    // Only a direction that was just read is normalized; saving leaves the value untouched.
    if (record.IsReading())
        m_value.qDir.Normalize();
    record.Items(m_aCtrls, GfxCountField(record, "CtrlMethodCount", m_aCtrls.size()),
                 [&](std::unique_ptr<V3DGFXKeyPointCtrl>& pCtrl) { V3DGFXKeyPointCtrl::Transfer(record, pCtrl); });
}

void V3DGFXKeyPoint::Properties(GfxPropertyAccess& access)
{
    constexpr std::uint32_t kSpanAfterEndless = 2000;

    access.Field(kPosition, m_value.vPos);
    access.Field(kDirection, m_value.qDir);
    access.Field(kColor, m_value.color);
    access.Field(kScale, m_value.fScale);
    access.Field(kRad2D, m_value.fRad2D);
    // Being endless is a special value of the time span, not a flag. Clearing it can't bring back
    // an earlier span, so 2000 ms is taken.
    if (bool bEndless = m_dwTimeSpan == kEndless; access.Field(kIsEndless, bEndless))
        m_dwTimeSpan = bEndless ? kEndless : kSpanAfterEndless;
    access.Field(kMode, m_mode);
    access.Field(kTimeSpan, m_dwTimeSpan);
}

void V3DGFXKeyPoint::ResetCtrls()
{
    for (const auto& pCtrl : m_aCtrls)
        pCtrl->Reset();
}

void V3DGFXKeyPoint::ProcessCtrls(GFX_CUR_KEY_POINT& state, std::uint32_t elapsedMs)
{
    // Controllers run in the order they were added, and each works on the state the one before it
    // left.
    for (const auto& pCtrl : m_aCtrls) {
        pCtrl->PreProcess(*this);
        pCtrl->Process(state, static_cast<float>(elapsedMs) * kGfxSecondsPerMs);
    }
}

V3DGFXKeyPointCtrl* V3DGFXKeyPoint::FindCtrl(GfxCtrlType type) const
{
    const auto found = std::ranges::find(m_aCtrls, type, &V3DGFXKeyPointCtrl::GetType);
    return found != m_aCtrls.end() ? found->get() : nullptr;
}
