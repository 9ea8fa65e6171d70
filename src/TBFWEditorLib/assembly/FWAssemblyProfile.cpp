/*
 * Keeps one use of an assembly: its identifier, its own values for the outer properties, and a
 * scale. The identifier leads through the cache to the list entry, which supplies default
 * properties, the effect and the formulas. Building an effect applies the formulas with this
 * profile's values, then the scale. Archives and dialogs carry only values in property order, so
 * the defaults must be in place before either is read.
 */
#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"

#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/assembly/FWFormulaList.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/base/SerializeGfxProperty.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "foundation/text/VStringFunctions.h"
#include "gfx/core/V3DGFXEx.h"

#include <cstdint>

namespace {

constexpr float kMinimumScale = 0.001f;
constexpr float kMaximumScale = 10.0f;

} // namespace

std::unique_ptr<FWAssemblyProfile> FWAssemblyProfile::Clone() const
{
    auto pProfile = std::make_unique<FWAssemblyProfile>();
    pProfile->CopyFrom(*this);
    return pProfile;
}

void FWAssemblyProfile::CopyFrom(const FWAssemblyProfile& other)
{
    m_iAssemblyID = other.m_iAssemblyID;
    m_properties.CopyFrom(other.m_properties);
    m_fScale = other.m_fScale;
}

bool FWAssemblyProfile::SetAssemblyID(int id)
{
    if (id == kNoAssembly)
        return false;
    const FWAssemblyCache* const pCache = FWGetAssemblyCache();
    const FWAssemblyInfo* const pInfo = pCache ? pCache->FindInfo(id) : nullptr;
    if (!pInfo)
        return false;
    // Everything that can fail comes before the first assignment, so a false return leaves the
    // profile unchanged. On success the old property values give way to the defaults.
    const std::unique_ptr<FWAssemblyProfile> pDefault = pInfo->CreateProfile();
    if (!pDefault)
        return false;
    m_iAssemblyID = pDefault->m_iAssemblyID;
    m_properties.CopyFrom(pDefault->m_properties);
    m_fScale = 1.0f;
    return true;
}

FWAssemblyInfo* FWAssemblyProfile::FindInfo() const
{
    if (m_iAssemblyID == kNoAssembly)
        return nullptr;
    const FWAssemblyCache* const pCache = FWGetAssemblyCache();
    return pCache ? pCache->FindInfo(m_iAssemblyID) : nullptr;
}

std::unique_ptr<V3DGFXEx> FWAssemblyProfile::CreateAssembly() const
{
    std::unique_ptr<V3DGFXEx> pGfx;
    if (const FWAssemblyInfo* const pInfo = FindInfo()) {
        pGfx = pInfo->CreateAssembly();
        // Formulas are read only once the effect has loaded. An effect they cannot be applied to
        // is dropped, so the caller never gets one with its properties half set.
        const std::unique_ptr<FWFormulaList> pFormulas = pGfx ? pInfo->CreateFormulaList() : nullptr;
        if (pFormulas && pFormulas->Apply(*pGfx, m_properties))
            pGfx->SetScale(m_fScale);
        else
            pGfx.reset();
    }
    if (!pGfx) {
        if (FWLogFile* const pLog = FWGetLog())
            pLog->Log("FWAssemblyProfile::CreateAssembly(), \t\tfailed to create assembly from profile! \t\tthe "
                      "requested AssemblyID is %d",
                      m_iAssemblyID);
    }
    return pGfx;
}

// The figure is stored in the list entry, which all profiles of the assembly share. If the first
// profile counts 500, later ones get 500 too, whatever their own properties or scale.
int FWAssemblyProfile::CountOnce(int (FWAssemblyInfo::*get)() const, void (FWAssemblyInfo::*set)(int),
                                 int (*count)(const V3DGFXEx&)) const
{
    FWAssemblyInfo* const pInfo = FindInfo();
    if (!pInfo)
        return 0;
    if ((pInfo->*get)() != FWAssemblyInfo::kNotCounted)
        return (pInfo->*get)();
    const std::unique_ptr<V3DGFXEx> pGfx = CreateAssembly();
    // A failure is not stored, so the next call tries again.
    if (!pGfx)
        return 0;
    const int figure = count(*pGfx);
    (pInfo->*set)(figure);
    return figure;
}

int FWAssemblyProfile::GetParticleCount() const
{
    return CountOnce(&FWAssemblyInfo::GetParticleCount, &FWAssemblyInfo::SetParticleCount, &GetParticleEstimate);
}

int FWAssemblyProfile::GetSoundCount() const
{
    return CountOnce(&FWAssemblyInfo::GetSoundCount, &FWAssemblyInfo::SetSoundCount, &GetSoundElementCount);
}

void FWAssemblyProfile::Serialize(FWArchive& ar)
{
    // Stored in 16 bits, so identifiers must stay within -32768 to 32767; the ranges of 1000 per
    // kind start at 3000 at most.
    ar.ValueAs<std::int16_t>(m_iAssemblyID);
    if (ar.IsLoading() && m_iAssemblyID != kNoAssembly) {
        const FWAssemblyInfo* const pInfo = FindInfo();
        const std::unique_ptr<FWAssemblyProfile> pDefault = pInfo ? pInfo->CreateProfile() : nullptr;
        // The property values that follow cannot be read without the defaults, which tell their
        // number and kinds, so loading stops here.
        if (!pDefault)
            throw FWExceptionArchive{.m_cause = FWArchiveCause::BadClass};
        m_properties.CopyFrom(pDefault->m_properties);
        m_fScale = 1.0f;
    }
    if (m_iAssemblyID != kNoAssembly) {
        // No count is written. Adding, removing or reordering properties in a settings file
        // therefore changes how existing archives are read.
        for (int i = 0; i < m_properties.GetCount(); ++i)
            SerializeGfxProperty(m_properties.Get(i).Value(), ar);
    }
    // Written even without an assembly: such a record is just the identifier and the scale.
    ar.Value(m_fScale);
}

void FWAssemblyProfile::FillPropertyRows(FWPropertyRows& rows) const
{
    for (int i = 0; i < m_properties.GetCount(); ++i) {
        const FWOutterProperty& property = m_properties.Get(i);
        rows.Add({property.GetValue(), property.GetMinimum(), property.GetMaximum(), VToWString(property.GetName())});
    }
    // The scale goes last, after the properties; ReadPropertyRows relies on this.
    rows.Add({GFX_PROPERTY(m_fScale), GFX_PROPERTY(kMinimumScale), GFX_PROPERTY(kMaximumScale),
              VToWString(Gbk("整体比例"))});
}

void FWAssemblyProfile::ReadPropertyRows(const FWPropertyRows& rows)
{
    // Expects the rows as FillPropertyRows lays them out: with three properties, rows 0 to 2 are
    // theirs and row 3 is the scale.
    for (int i = 0; i < m_properties.GetCount() && i < rows.GetSize(); ++i)
        m_properties.Get(i).SetValue(rows[i].value);
    if (!rows.IsEmpty())
        m_fScale = rows[rows.GetSize() - 1].value.ToFloat();
}
