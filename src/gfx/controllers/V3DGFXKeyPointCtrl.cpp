/*
 * Creates controllers by type and carries them, with type and time window, to and from records.
 * `Transfer` is the one path for both directions: it handles the type first, because the type
 * decides which class reads the rest, then the window, then the keys of the class through the
 * virtual `Fields`. `LoadFromFile` and `SaveToFile` wrap it for a single controller, whereas
 * `Load` and `Save` leave type and window out.
 */
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

#include "gfx/controllers/V3DGFXCtrlAxisRotate.h"
#include "gfx/controllers/V3DGFXCtrlCentrifugal.h"
#include "gfx/controllers/V3DGFXCtrlColorChange.h"
#include "gfx/controllers/V3DGFXCtrlColorTrans.h"
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/controllers/V3DGFXCtrlMove.h"
#include "gfx/controllers/V3DGFXCtrlNoiseColor.h"
#include "gfx/controllers/V3DGFXCtrlNoiseScale.h"
#include "gfx/controllers/V3DGFXCtrlScaleChange.h"
#include "gfx/controllers/V3DGFXCtrlScaleTrans.h"
#include "gfx/controllers/V3DGFXCtrlSelfRotate.h"
#include "gfx/core/GfxElementType.h"

namespace {

constexpr std::uint32_t kFirstVersionWithWindow = 21;
constexpr int kNoEnd = -1;

} // namespace

std::unique_ptr<V3DGFXKeyPointCtrl> CreateKeyPointCtrl(GfxCtrlType type)
{
    switch (type) {
    case GfxCtrlType::Move: return std::make_unique<V3DGFXCtrlMove>();
    case GfxCtrlType::SelfRotate: return std::make_unique<V3DGFXCtrlSelfRotate>();
    case GfxCtrlType::AxisRotate: return std::make_unique<V3DGFXCtrlAxisRotate>();
    case GfxCtrlType::AxisRevolve: return std::make_unique<V3DGFXCtrlAxisRevolve>();
    case GfxCtrlType::Centrifugal: return std::make_unique<V3DGFXCtrlCentrifugal>();
    case GfxCtrlType::ColorChange: return std::make_unique<V3DGFXCtrlColorChange>();
    case GfxCtrlType::ScaleChange: return std::make_unique<V3DGFXCtrlScaleChange>();
    case GfxCtrlType::NoiseColor: return std::make_unique<V3DGFXCtrlNoiseColor>();
    case GfxCtrlType::ColorTrans: return std::make_unique<V3DGFXCtrlColorTrans>();
    case GfxCtrlType::NoiseScale: return std::make_unique<V3DGFXCtrlNoiseScale>();
    case GfxCtrlType::CurveMove: return std::make_unique<V3DGFXCtrlCurveMove>();
    case GfxCtrlType::ScaleTrans: return std::make_unique<V3DGFXCtrlScaleTrans>();
    case GfxCtrlType::NoiseBase: return std::make_unique<V3DGFXCtrlNoiseBase>();
    }
    // A type without a case ends here, and a record that holds it then fails to load, so a new
    // controller class needs its line above.
    return nullptr;
}

std::unique_ptr<V3DGFXKeyPointCtrl> V3DGFXKeyPointCtrl::LoadFromFile(VFile* pFile, std::uint32_t version)
{
    RecordReader reader(*pFile, version);
    std::unique_ptr<V3DGFXKeyPointCtrl> pCtrl;
    Transfer(reader, pCtrl);
    return pCtrl;
}

bool V3DGFXKeyPointCtrl::SaveToFile(VFile* pFile) const
{
    RecordWriter writer(*pFile, kGfxFileVersion);
    // `Transfer` takes a pointer that it may also fill, so it is given a copy of this const
    // object.
    std::unique_ptr<V3DGFXKeyPointCtrl> pCopy = Clone();
    Transfer(writer, pCopy);
    return writer.Ok();
}

void V3DGFXKeyPointCtrl::Transfer(Record& record, std::unique_ptr<V3DGFXKeyPointCtrl>& pCtrl)
{
    // When writing, `pCtrl` must hold a controller. When reading, whatever it held is replaced.
    GfxCtrlType type = record.IsWriting() ? pCtrl->GetType() : GfxCtrlType{};
    record.Field("CtrlType", type);
    if (record.IsReading())
        pCtrl = CreateKeyPointCtrl(type);
    if (record.Check(pCtrl != nullptr, "unknown type of controller"))
        pCtrl->WindowAndFields(record);
    // A record that fails midway leaves a half-filled controller, which is dropped so that the
    // caller gets a whole one or null.
    if (record.IsReading() && !record.Ok())
        pCtrl.reset();
}

void V3DGFXKeyPointCtrl::WindowAndFields(Record& record)
{
    // Older text has no window, and a new controller then keeps its defaults, start 0 and end -1,
    // so it is active from time 0 on.
    if (record.BinaryOrSince(kFirstVersionWithWindow)) {
        record.Field("StartTime", m_fStartTime);
        record.Field("EndTime", m_fEndTime);
    }
    Fields(record);
}

bool V3DGFXKeyPointCtrl::Load(VFile* pFile, std::uint32_t version)
{
    return RecordReader(*pFile, version).Read(*this);
}

bool V3DGFXKeyPointCtrl::Save(VFile* pFile) const
{
    return RecordWriter(*pFile, kGfxFileVersion).Write(*this);
}

void V3DGFXKeyPointCtrl::Properties(GfxPropertyAccess& access)
{
    // The property is in whole milliseconds: 1.2345 s shows as 1234. The member is written only
    // after a set, so merely reading the property does not round it.
    if (int start = GfxTruncate(m_fStartTime * kGfxMsPerSecond); access.Field(kGfxCtrlPropStartTime, start))
        m_fStartTime = static_cast<float>(start) * kGfxSecondsPerMs;

    // A negative end shows as -1 whatever its value, and setting one stores -1.
    int end = m_fEndTime < 0.0f ? kNoEnd : GfxTruncate(m_fEndTime * kGfxMsPerSecond);
    if (access.Field(kGfxCtrlPropEndTime, end))
        m_fEndTime = end < 0 ? kNoEnd : static_cast<float>(end) * kGfxSecondsPerMs;
}
