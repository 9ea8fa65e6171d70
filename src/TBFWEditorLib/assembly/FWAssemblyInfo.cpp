/*
 * Turns one entry of the assembly list into fresh objects: the effect from its .gfx file, the
 * profile and the formulas from its .ini file. Both paths are built from the data root and the
 * base name. A path that cannot be built and a file that does not load end the same way, in a log
 * line and null, and the caller owns what is returned.
 */
#include "TBFWEditorLib/assembly/FWAssemblyInfo.h"

#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"
#include "TBFWEditorLib/assembly/FWFormulaList.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "foundation/file/VScriptFile.h"
#include "gfx/core/V3DGFXEx.h"

namespace {

template <class... Arguments>
void Log(const char* szFormat, Arguments... arguments)
{
    if (FWLogFile* const pLog = FWGetLog())
        pLog->Log(szFormat, arguments...);
}

/// Opens an assembly's settings file and lets `read` take its part of it.
template <class Reader>
bool ReadSettings(const std::optional<VString>& path, Reader read)
{
    // The script lives only for this call, so `read` must take what it needs before returning. It
    // runs only once the file is open.
    VScriptFile script;
    return path && script.Open(path->View()) && read(script);
}

} // namespace

std::optional<VString> FWAssemblyInfo::GetFilePath(const char* szFormat) const
{
    const int ID = GetID();
    // The identifier plays no part in the path; an assembly must merely have been given one before
    // its files are asked for.
    FW_ASSERT(ID != -1);
    // The name comes from the list, whose row may leave it out: such an assembly has no files.
    if (m_strFileName.IsEmpty())
        return std::nullopt;
    // The format must hold exactly two %s, root first: base name "a" gives root\gfx\烟花\a.ini for
    // the settings.
    return VString::Formatted(szFormat, FWGetDataRoot().c_str(), m_strFileName.c_str());
}

std::unique_ptr<V3DGFXEx> FWAssemblyInfo::CreateAssembly() const
{
    const std::optional<VString> path = GetFilePath(Gbk("%s\\gfx\\烟花\\%s.gfx"));
    auto pGfx = std::make_unique<V3DGFXEx>();
    if (!path || !pGfx->LoadFromFile(m_pDevice, *path)) {
        Log("FWAssemblyInfo::CreateAssembly(), unable to load gfx [%s] from file!", GetName().c_str());
        return nullptr;
    }
    return pGfx;
}

std::unique_ptr<FWAssemblyProfile> FWAssemblyInfo::CreateProfile() const
{
    auto pProfile = std::make_unique<FWAssemblyProfile>();
    if (!ReadSettings(GetSettingsPath(), [&](VScriptFile& script) { return pProfile->LoadOutterProperties(script); })) {
        Log("FWAssemblyInfo::CreateProfile(), unable to load profile [%s] from file!", GetName().c_str());
        return nullptr;
    }
    // Set here because the identifier comes from the list entry; it lets the profile find this
    // entry again.
    pProfile->SetID(GetID());
    return pProfile;
}

std::unique_ptr<FWFormulaList> FWAssemblyInfo::CreateFormulaList() const
{
    auto pFormulas = std::make_unique<FWFormulaList>();
    if (!ReadSettings(GetSettingsPath(), [&](VScriptFile& script) { return pFormulas->Load(script); })) {
        Log("FWAssemblyInfo::CreateFormulaList(), unable to load formulaList [%s] from file.", GetName().c_str());
        return nullptr;
    }
    return pFormulas;
}

std::optional<VString> FWAssemblyInfo::GetSettingsPath() const
{
    return GetFilePath(Gbk("%s\\gfx\\烟花\\%s.ini"));
}
